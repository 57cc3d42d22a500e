/*
 * Passes pointer presses and drags on one area to a ColorPick. Both handlers go through Pointer,
 * which converts the screen position, stores it in ClickPoint and then raises Click; the listener
 * attached by readFields reads ClickPoint from the sender, so it must be stored first.
 */
#include "avatar_editor/ColorPickClick.h"

#include <string>

#include <nlohmann/json.hpp>

#include "avatar_editor/ColorPick.h"
#include "engine/core/GameObject.h"
#include "engine/input/PointerEventData.h"
#include "engine/resources/NodeTree.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace avm {

void ColorPickClick::OnPointerDown(engine::PointerEventData& data) { Pointer(data.position); }

void ColorPickClick::OnDrag(engine::PointerEventData& data) { Pointer(data.position); }

void ColorPickClick::Pointer(engine::Vector2 screenPosition) {
    if (auto rect = gameObject().GetComponent<engine::RectTransform>()) {
        const engine::Vector2 local = engine::RectTransformUtility::ScreenPointToLocalPoint(*rect, screenPosition);
        ClickPoint = {local.x, local.y, 0};
    }
    Click.Invoke(*this);
}

void ColorPickClick::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) {
    // An area without a "Click" object is accepted and simply gets no listener.
    auto it = fields.find("Click");
    if (it == fields.end() || !it->is_object()) return;
    auto target = context.resolve(it->value("target", std::string()));
    const std::string method = it->value("method", std::string());
    engine::Ref<ColorPick> picker = target->GetComponent<ColorPick>();
    // A wrong target or method name stops the loading with an error instead of leaving an area
    // that ignores touches.
    if (!picker) throw engine::NodeTreeError("the colour picker's touch area names an object without a ColorPick");
    if (method == "OnStaurationClick") {
        // The picker may be destroyed before this area, so the captured reference is tested at
        // each event.
        Click.AddListener([picker](ColorPickClick& sender) {
            if (picker) picker->OnStaurationClick(sender);
        });
    } else if (method == "OnHueClick") {
        Click.AddListener([picker](ColorPickClick& sender) {
            if (picker) picker->OnHueClick(sender);
        });
    } else {
        throw engine::NodeTreeError("unknown colour picker listener \"" + method + "\"");
    }
}

}  // namespace avm
