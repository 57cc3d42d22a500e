/*
 * Stores the selection and tells the old and new objects about a change.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/SelectHandlers.h"
#include "engine/ui/UiEvents.h"

namespace engine {

EventSystem& EventSystem::current() { return Engine::current().service<EventSystem>(); }

void EventSystem::SetSelectedGameObject(Ref<GameObject> object) {
    if (object.tryGet() == selected_.tryGet()) return;
    Ref<GameObject> old = selected_;
    // Stored before either message goes out, so handlers that ask for the selection already see
    // the new object, even in OnDeselect.
    selected_ = object;
    if (auto* o = old.tryGet())
        ui::send<IDeselectHandler>(*o, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (auto* n = object.tryGet())
        ui::send<ISelectHandler>(*n, [](ISelectHandler& h) { h.OnSelect(); });
}

}  // namespace engine
