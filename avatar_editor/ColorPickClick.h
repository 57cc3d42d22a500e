#pragma once
// A touch area of the colour picker (its square or its hue bar): every press and drag step on it stores the
// pointer's position in the area's own coordinates (origin at the centre) and raises Click with this component.
//
// Scene fields: "Click": { "target": path of the object with the ColorPick, "method": "OnStaurationClick" or
// "OnHueClick" }.
#include "engine/base/Vector3.h"
#include "engine/core/Behaviour.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/EventList.h"

namespace avm {

class ColorPickClick : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IDragHandler {
public:
    engine::EventList<ColorPickClick&> Click;
    engine::Vector3 ClickPoint{};

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;

    void readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) override;

private:
    void Pointer(engine::Vector2 screenPosition);
};

}  // namespace avm
