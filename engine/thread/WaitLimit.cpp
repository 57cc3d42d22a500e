#include "engine/thread/WaitLimit.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<long long> limitMs{-1};
}  // namespace

std::optional<std::chrono::milliseconds> WaitLimit::current() {
    long long ms = limitMs.load();
    if (ms < 0) return std::nullopt;
    return std::chrono::milliseconds(ms);
}

void WaitLimit::set(std::optional<std::chrono::milliseconds> limit) { limitMs.store(limit ? limit->count() : -1); }

}  // namespace engine
