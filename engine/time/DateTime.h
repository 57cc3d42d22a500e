#pragma once
// A calendar date-time with 100 ns ticks, as the wall clock reports it (local time with its UTC offset).
#include <cstdint>

namespace engine {

struct DateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    std::int64_t ticksOfSecond = 0;   // 0..9,999,999 (100 ns units)
    int utcOffsetMinutes = 0;
    std::int64_t unixTicks = 0;       // 100 ns since 1970-01-01 00:00 UTC

    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    // Ticks since 0001-01-01 of the local time.
    static constexpr std::int64_t kEpochTicks = 621'355'968'000'000'000;

    // Breaks a UTC instant into local fields for the offset.
    static DateTime fromUnixTicks(std::int64_t unixTicks, int utcOffsetMinutes);
    // Local fields to a UTC instant (inverse of fromUnixTicks).
    static DateTime fromLocal(int year, int month, int day, int hour, int minute, int second,
                              std::int64_t ticksOfSecond, int utcOffsetMinutes);

    int millisecond() const { return static_cast<int>(ticksOfSecond / 10'000); }
    std::int64_t localTicks() const {
        return unixTicks + static_cast<std::int64_t>(utcOffsetMinutes) * 60 * kTicksPerSecond + kEpochTicks;
    }
    double unixSeconds() const { return static_cast<double>(unixTicks) / kTicksPerSecond; }
};

}  // namespace engine
