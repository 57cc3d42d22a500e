#pragma once
// Delivering an event to the handlers of one UI object: its enabled behaviours, when the object is active,
// that implement the handler interface. A handler that throws is logged; the others still run.
#include <vector>

#include "engine/base/GuardedCall.h"
#include "engine/core/GameObject.h"

namespace engine::ui {

template <class H>
std::vector<H*> handlersOn(const GameObject& go) {
    std::vector<H*> out;
    for (auto& behaviour : go.GetComponents<Behaviour>())
        if (auto* b = behaviour.tryGet(); b && b->isActiveAndEnabled())
            if (auto* h = dynamic_cast<H*>(b)) out.push_back(h);
    return out;
}

template <class H, class Call>
void send(const GameObject& go, Call call) {
    for (H* handler : handlersOn<H>(go)) guardedCall([&] { call(*handler); });
}

}  // namespace engine::ui
