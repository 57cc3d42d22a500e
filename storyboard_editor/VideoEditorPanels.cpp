// The component types of the editor's other tabs: stickers and expressions, fore- and backgrounds, camera moves,
// the action picker and its lists, props and purchase.
#include "engine/core/ComponentRegistry.h"
#include "storyboard_editor/ActionIDTag.h"
#include "storyboard_editor/ActionLists.h"
#include "storyboard_editor/BackdropPanel.h"
#include "storyboard_editor/CameraMovePanel.h"
#include "storyboard_editor/PropPanel.h"
#include "storyboard_editor/PurchasePanel.h"
#include "storyboard_editor/StickerPanel.h"
#include "storyboard_editor/VideoEditor.h"

namespace avm {

void registerEditorPanelComponents() {
    auto& registry = engine::ComponentRegistry::instance();
    registry.add<StickerPanel>("StickerPanel");
    registry.add<BackdropPanel>("BackdropPanel");
    registry.add<CameraMovePanel>("CameraMovePanel");
    registry.add<ActionIDTag>("ActionIDTag");
    registry.add<ActionIDTagData>("ActionIDTagData");
    registry.add<ActionLists>("ActionLists");
    registry.add<PropPanel>("PropPanel");
    registry.add<PurchasePanel>("PurchasePanel");
}

}  // namespace avm
