/*
 * Puts the avatar editor's component classes into the engine's shared ComponentRegistry, each
 * under the text name by which a scene description asks for it.
 */
#include "avatar_editor/AvatarEditorComponents.h"

#include "avatar_editor/ActionPanelView.h"
#include "avatar_editor/AvatarCanvasDirector.h"
#include "avatar_editor/ClothingPanelView.h"
#include "avatar_editor/ColorPick.h"
#include "avatar_editor/ColorPickClick.h"
#include "avatar_editor/SettingClothingColorPanelView.h"
#include "avatar_editor/ScrollViewOnDrag.h"
#include "avatar_editor/ScrollViewOnDrag2.h"
#include "avatar_editor/SettingClothingColorPanelView2.h"
#include "avatar_editor/ShopPanelView.h"
#include "engine/core/ComponentRegistry.h"

namespace avm {

void registerAvatarEditorComponents() {
    auto& registry = engine::ComponentRegistry::instance();
    // The name is a plain string that the compiler does not tie to the class beside it. If a class
    // is renamed, its string must still match the scene descriptions, and a new component needs
    // its own line here.
    registry.add<ClothingPanelView>("ClothingPanelView");
    registry.add<ScrollViewOnDrag>("ScrollViewOnDrag");
    registry.add<ScrollViewOnDrag2>("ScrollViewOnDrag2");
    registry.add<SettingClothingColorPanelView>("SettingClothingColorPanelView");
    registry.add<SettingClothingColorPanelView2>("SettingClothingColorPanelView2");
    registry.add<ColorPick>("ColorPick");
    registry.add<ColorPickClick>("ColorPickClick");
    registry.add<ActionPanelView>("ActionPanelView");
    registry.add<ShopPanelView>("ShopPanelView");
    registry.add<AvatarCanvasDirector>("AvatarCanvasDirector");
}

}  // namespace avm
