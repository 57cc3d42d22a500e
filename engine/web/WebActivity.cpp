#include "engine/web/WebActivity.h"

#include "engine/core/Engine.h"

namespace engine {

WebActivity::WebActivity(Engine& engine)
    : engine_(engine), probe_(engine.addBusyProbe([count = count_] { return *count > 0; })) {}

WebActivity::~WebActivity() { engine_.removeBusyProbe(probe_); }

WebActivity::Token WebActivity::begin() {
    ++*count_;
    // The counter outlives the engine if a request does.
    return Token(nullptr, [count = count_](void*) { --*count; });
}

}  // namespace engine
