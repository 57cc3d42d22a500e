#pragma once
// Callbacks run when its object is selected or clicked, set by code or a scene.
#include "engine/core/Behaviour.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/EventList.h"
#include "engine/ui/SelectHandlers.h"

namespace engine {

class EventTrigger : public Behaviour, public ISelectHandler, public IPointerClickHandler {
public:
    EventList<> onSelect;
    EventList<PointerEventData&> onPointerClick;

    void OnSelect() override {
        if (isActiveAndEnabled()) onSelect.Invoke();
    }
    void OnPointerClick(PointerEventData& data) override {
        if (isActiveAndEnabled()) onPointerClick.Invoke(data);
    }
};

}  // namespace engine
