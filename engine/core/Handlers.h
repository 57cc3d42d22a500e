#pragma once
// Delivering an event to the handlers of one object: its enabled behaviours, when the object is active, that
// implement the handler interface H. A handler that throws is logged; the others still run.
#include <vector>

#include "engine/base/GuardedCall.h"
#include "engine/core/GameObject.h"

namespace engine {

template <class H>
std::vector<H*> handlersOn(const GameObject& go) {
    std::vector<H*> out;
    for (auto& behaviour : go.GetComponents<Behaviour>())
        if (auto* b = behaviour.tryGet(); b && b->isActiveAndEnabled())
            if (auto* h = dynamic_cast<H*>(b)) out.push_back(h);
    return out;
}

// The nearest object, from `from` up to the root, with a handler of kind H; null when none has one.
template <class H>
GameObject* nearestHandler(GameObject* from) {
    for (GameObject* go = from; go; go = go->parent())
        if (!handlersOn<H>(*go).empty()) return go;
    return nullptr;
}

template <class H, class Call>
void sendToHandlers(const GameObject& go, Call call) {
    for (H* handler : handlersOn<H>(go)) guardedCall([&] { call(*handler); });
}

}  // namespace engine
