/*
 * Supplies UTC ticks and the local offset either from the operating system or from simulated real
 * time counted from a chosen start.
 */
#include "engine/time/WallClock.h"

#include <chrono>
#include <ctime>

#include "engine/time/SimClock.h"

namespace engine {

std::int64_t SystemWallClock::unixTicks() const {
    auto d = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(d).count() / 100;
}

int SystemWallClock::utcOffsetMinutes() const {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is in seconds east of UTC, so 19,800 becomes 330 minutes.
    return static_cast<int>(local.tm_gmtoff / 60);
}

// The offset of 480 minutes makes the start instant 04:34:56 UTC.
SimWallClock::SimWallClock(const SimClock& clock)
    : clock_(clock), startTicks_(DateTime::fromLocal(2024, 1, 29, 12, 34, 56, 0, 8 * 60).unixTicks) {}

std::int64_t SimWallClock::unixTicks() const { return startTicks_ + (clock_.realNs() - startRealNs_) / 100; }

void SimWallClock::setUnixTicks(std::int64_t ticks) {
    startTicks_ = ticks;
    // Moving the base along with the start keeps real time that has already passed from being
    // added to the new instant.
    startRealNs_ = clock_.realNs();
}

}  // namespace engine
