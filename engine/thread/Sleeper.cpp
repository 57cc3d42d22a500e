#include "engine/thread/Sleeper.h"

#include <atomic>
#include <thread>

namespace engine {

namespace {
RealSleeper realSleeper;
std::atomic<Sleeper*> installed{nullptr};
}  // namespace

Sleeper& Sleeper::current() {
    Sleeper* s = installed.load(std::memory_order_acquire);
    return s ? *s : realSleeper;
}

bool Sleeper::replaced() { return installed.load(std::memory_order_acquire) != nullptr; }

void Sleeper::set(Sleeper* sleeper) { installed.store(sleeper, std::memory_order_release); }

void RealSleeper::sleepFor(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

}  // namespace engine
