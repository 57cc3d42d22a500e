#pragma once
// Delivering an event to the handlers of one UI object (see engine/core/Handlers.h).
#include "engine/core/Handlers.h"

namespace engine::ui {

using engine::handlersOn;

template <class H, class Call>
void send(const GameObject& go, Call call) {
    sendToHandlers<H>(go, call);
}

}  // namespace engine::ui
