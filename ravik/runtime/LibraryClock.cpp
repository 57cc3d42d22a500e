/*
 * Serves the four time readings from the running engine, or from the machine's clocks when no
 * engine values are known. On the main thread an EngineLibraryClock method refreshes the whole
 * mirror and returns its own field; on another thread it returns what the mirror holds. Time seen
 * by other threads therefore advances only when the main thread reads this clock. A clock
 * installed through Set takes the place of all this for callers of Current.
 */
#include "ravik/runtime/LibraryClock.h"

#include <atomic>
#include <chrono>
#include <ctime>

#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "ravik/runtime/Config.h"

namespace ravik {

namespace {
SystemLibraryClock systemClock;
EngineLibraryClock engineClock;

// What the main thread last read from the engine, for the library's other threads.
struct Mirror {
    // Stored last in a refresh, so a thread that sees it true finds all four values filled. The
    // values are separate atomics and do not form one consistent snapshot.
    std::atomic<bool> valid{false};
    std::atomic<int64_t> localMs{0};
    std::atomic<int64_t> monotonicMs{0};
    std::atomic<double> engineSeconds{0.0};
    std::atomic<double> realtime{0.0};
} mirror;

// True on the library's main thread while an engine runs: then the engine may be read, and the mirror is refreshed.
bool refreshFromEngine() {
    if (!Config::IsMainThread() || !engine::Engine::hasCurrent()) return false;
    auto& e = engine::Engine::current();
    const auto& wall = e.wallClock();
    // There are 10,000 ticks to a millisecond, and the zone offset is in minutes: 50,000 ticks at
    // offset 60 give 5 + 3,600,000 = 3,600,005.
    mirror.localMs.store(wall.unixTicks() / 10'000 + int64_t(wall.utcOffsetMinutes()) * 60'000);
    mirror.monotonicMs.store(e.monotonicNs() / 1'000'000);
    mirror.engineSeconds.store(engine::Time::timeAsDouble());
    mirror.realtime.store(engine::Time::realtimeSinceStartupAsDouble());
    mirror.valid.store(true);
    return true;
}
std::atomic<LibraryClock*> installed{nullptr};
// Taken when the statics are initialised, not at the first reading; both second counts of the
// system clock run from here.
const auto processStart = std::chrono::steady_clock::now();

double secondsSinceStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
}
}  // namespace

LibraryClock& LibraryClock::Current() {
    // Acquire pairs with the release in Set, so a thread that gets the pointer also sees the
    // clock's contents as written before Set. A null pointer selects engineClock, which falls back
    // to the machine's clocks by itself.
    LibraryClock* c = installed.load(std::memory_order_acquire);
    return c ? *c : static_cast<LibraryClock&>(engineClock);
}

void LibraryClock::Set(LibraryClock* clock) { installed.store(clock, std::memory_order_release); }

// Only the flag is cleared. A later reading on the main thread with an engine running fills the
// mirror and makes it valid again.
void EngineLibraryClock::Forget() { mirror.valid.store(false); }

int64_t EngineLibraryClock::LocalMillisecondsSinceEpoch() {
    // The refresh has to be the left operand: with the flag tested first, the main thread would
    // skip the refresh and return an old value.
    if (refreshFromEngine() || mirror.valid.load()) return mirror.localMs.load();
    return systemClock.LocalMillisecondsSinceEpoch();
}

int64_t EngineLibraryClock::MonotonicMilliseconds() {
    if (refreshFromEngine() || mirror.valid.load()) return mirror.monotonicMs.load();
    return systemClock.MonotonicMilliseconds();
}

double EngineLibraryClock::EngineSeconds() {
    if (refreshFromEngine() || mirror.valid.load()) return mirror.engineSeconds.load();
    return systemClock.EngineSeconds();
}

double EngineLibraryClock::RealtimeSinceStartup() {
    if (refreshFromEngine() || mirror.valid.load()) return mirror.realtime.load();
    return systemClock.RealtimeSinceStartup();
}

int64_t SystemLibraryClock::LocalMillisecondsSinceEpoch() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    auto utcMs = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    // tm_gmtoff is in seconds east of UTC, daylight saving included, so an offset of 3600 adds
    // 3,600,000 ms.
    return utcMs + static_cast<int64_t>(local.tm_gmtoff) * 1000;
}

int64_t SystemLibraryClock::MonotonicMilliseconds() {
    // The steady clock's starting point is arbitrary, so only differences between readings mean
    // anything.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double SystemLibraryClock::EngineSeconds() { return secondsSinceStart(); }
double SystemLibraryClock::RealtimeSinceStartup() { return secondsSinceStart(); }

}  // namespace ravik
