#pragma once
// The UI's current selected object, one per engine. A tap selects the tapped object before its click
// listeners run, so a click handler can read which control was pressed:
//
//   auto pressed = EventSystem::current().currentSelectedGameObject();
//
// Changing the selection tells the old object's IDeselectHandler components, then the new one's
// ISelectHandler components.
#include "engine/core/Ref.h"

namespace engine {

class Engine;
class GameObject;

class EventSystem {
public:
    explicit EventSystem(Engine&) {}
    // The event system of the current engine.
    static EventSystem& current();

    Ref<GameObject> currentSelectedGameObject() const { return selected_; }
    // Selecting the object already selected changes nothing; none clears the selection.
    void SetSelectedGameObject(Ref<GameObject> object);

private:
    Ref<GameObject> selected_;
};

}  // namespace engine
