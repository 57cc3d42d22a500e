/*
 * Sends each line to standard error and then to the registered sinks, under one mutex that also
 * guards the sink list and the stderr switch. The lock is held while sinks run, so a sink must not
 * log, or add or drop a subscription, from inside its write.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogSink*> sinks;
    bool stderrEnabled = true;
};

// The function-local static is built on first use, so logging works even during the static
// initialisation of other source files.
LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

const char* toString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "info";
}

void Log::write(LogLevel level, std::string_view text) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.stderrEnabled) {
        // The explicit length is needed because a string_view need not end in a NUL.
        std::fprintf(stderr, "[%s] %.*s\n", toString(level), static_cast<int>(text.size()), text.data());
    }
    for (LogSink* sink : s.sinks) sink->write(level, text);
}

Log::Subscription Log::addSink(LogSink& sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Only the address is stored, so the sink must outlive its subscription.
    s.sinks.push_back(&sink);
    return Subscription(&sink);
}

Log::Subscription& Log::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // The sink held so far moves into old, whose destructor unregisters it at the end of this
        // block.
        Subscription old(std::move(*this));
        sink_ = std::exchange(other.sink_, nullptr);
    }
    return *this;
}

Log::Subscription::~Subscription() {
    // A default-made or moved-from token holds null and has nothing to unregister.
    if (!sink_) return;
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(std::remove(s.sinks.begin(), s.sinks.end(), sink_), s.sinks.end());
}

void Log::setStderrEnabled(bool enabled) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.stderrEnabled = enabled;
}

}  // namespace engine
