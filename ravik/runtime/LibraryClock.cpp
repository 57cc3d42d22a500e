#include "ravik/runtime/LibraryClock.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace ravik {

namespace {
SystemLibraryClock systemClock;
std::atomic<LibraryClock*> installed{nullptr};
const auto processStart = std::chrono::steady_clock::now();

double secondsSinceStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
}
}  // namespace

LibraryClock& LibraryClock::Current() {
    LibraryClock* c = installed.load(std::memory_order_acquire);
    return c ? *c : systemClock;
}

void LibraryClock::Set(LibraryClock* clock) { installed.store(clock, std::memory_order_release); }

int64_t SystemLibraryClock::LocalMillisecondsSinceEpoch() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    auto utcMs = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    return utcMs + static_cast<int64_t>(local.tm_gmtoff) * 1000;
}

int64_t SystemLibraryClock::MonotonicMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double SystemLibraryClock::EngineSeconds() { return secondsSinceStart(); }
double SystemLibraryClock::RealtimeSinceStartup() { return secondsSinceStart(); }

}  // namespace ravik
