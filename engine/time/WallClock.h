#pragma once
// Wall clock (calendar time), injectable: the app uses the system clock; the engine's default follows the
// simulated clock from a settable start instant and UTC offset, so tests get fixed dates.
//
//   DateTime now = engine.wallClock().now();           // local fields, 100 ns ticks
//   double unix = engine.wallClock().unixSeconds();    // UTC seconds since 1970
#include <cstdint>

#include "engine/time/DateTime.h"

namespace engine {

class SimClock;

class WallClock {
public:
    virtual ~WallClock() = default;
    // 100 ns ticks since 1970-01-01 00:00 UTC.
    virtual std::int64_t unixTicks() const = 0;
    virtual int utcOffsetMinutes() const = 0;

    DateTime now() const { return DateTime::fromUnixTicks(unixTicks(), utcOffsetMinutes()); }
    double unixSeconds() const { return static_cast<double>(unixTicks()) / DateTime::kTicksPerSecond; }
};

class SystemWallClock : public WallClock {
public:
    std::int64_t unixTicks() const override;
    int utcOffsetMinutes() const override;
};

class SimWallClock : public WallClock {
public:
    // Starts at 2024-01-29 12:34:56 UTC+8 unless set.
    explicit SimWallClock(const SimClock& clock);

    std::int64_t unixTicks() const override;
    int utcOffsetMinutes() const override { return offsetMinutes_; }
    // The instant "now" (simulated real time goes on from here).
    void setUnixTicks(std::int64_t ticks);
    void setLocal(const DateTime& local) { setUnixTicks(local.unixTicks); }
    void setUtcOffsetMinutes(int minutes) { offsetMinutes_ = minutes; }

private:
    const SimClock& clock_;
    std::int64_t startTicks_;
    std::int64_t startRealNs_ = 0;
    int offsetMinutes_ = 8 * 60;
};

}  // namespace engine
