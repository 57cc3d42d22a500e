/*
 * Ties the face editor's panel classes to the engine by adding them to the shared
 * ComponentRegistry, with a string equal to the class name as the key. A scene node tree finds a
 * class by that string, so a renamed class needs its key and the scene data changed together.
 */
#include "avatar_editor_face/FaceEditorComponents.h"

#include "avatar_editor_face/EmojiSetPanelView.h"
#include "avatar_editor_face/FaceDetailPanels.h"
#include "avatar_editor_face/FacePanelView.h"
#include "avatar_editor_face/HairPanelView.h"
#include "engine/core/ComponentRegistry.h"

namespace avm {

void registerFaceEditorComponents() {
    auto& registry = engine::ComponentRegistry::instance();
    registry.add<FacePanelView>("FacePanelView");
    registry.add<FeaturePanelView>("FeaturePanelView");
    registry.add<NosePanelView>("NosePanelView");
    registry.add<MouthPanelView>("MouthPanelView");
    registry.add<EyePanelView>("EyePanelView");
    registry.add<PupilsPanelView>("PupilsPanelView");
    registry.add<EyebrowPanelView>("EyebrowPanelView");
    registry.add<MakeupPanelView>("MakeupPanelView");
    registry.add<HairPanelView>("HairPanelView");
    registry.add<EmojiSetPanelView>("EmojiSetPanelView");
}

}  // namespace avm
