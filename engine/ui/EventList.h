#pragma once
// The listener list of a widget event (button click, slider value, input change, scroll change).
// Invoke() runs the listeners present when it began: a listener that changes the list (even the list of
// its own widget) affects the next Invoke only. A listener that throws is logged and the others still run.
#include <exception>
#include <functional>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

template <typename... Args>
class EventList {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t GetListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const std::vector<Listener> snapshot = listeners_;
        for (const auto& listener : snapshot) {
            try {
                listener(args...);
            } catch (const std::exception& e) {
                Log::exception(e.what());
            }
        }
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
