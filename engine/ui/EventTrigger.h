/*
 * Passes the select and pointer calls its object receives on to listener lists, so behaviour can
 * be attached without writing a handler class. Calls that arrive while the component is disabled
 * or inactive are dropped, not queued.
 */
#pragma once
// Callbacks run when its object is selected, pressed, released or clicked, set by code or a scene.
#include "engine/core/Behaviour.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/EventList.h"
#include "engine/ui/SelectHandlers.h"

namespace engine {

class EventTrigger : public Behaviour,
                     public ISelectHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    EventList<> onSelect;
    // Pointer listeners get the event data by reference, so a change made by one is seen by the
    // next.
    EventList<PointerEventData&> onPointerDown;
    EventList<PointerEventData&> onPointerUp;
    EventList<PointerEventData&> onPointerClick;

    void OnSelect() override {
        if (isActiveAndEnabled()) onSelect.Invoke();
    }
    void OnPointerDown(PointerEventData& data) override {
        if (isActiveAndEnabled()) onPointerDown.Invoke(data);
    }
    void OnPointerUp(PointerEventData& data) override {
        if (isActiveAndEnabled()) onPointerUp.Invoke(data);
    }
    void OnPointerClick(PointerEventData& data) override {
        if (isActiveAndEnabled()) onPointerClick.Invoke(data);
    }
};

}  // namespace engine
