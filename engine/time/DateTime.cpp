#include "engine/time/DateTime.h"

namespace engine {
namespace {

// Days since 1970-01-01 <-> civil date (proleptic Gregorian).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

DateTime DateTime::fromUnixTicks(std::int64_t unixTicks, int utcOffsetMinutes) {
    DateTime dt;
    dt.unixTicks = unixTicks;
    dt.utcOffsetMinutes = utcOffsetMinutes;
    std::int64_t local = unixTicks + static_cast<std::int64_t>(utcOffsetMinutes) * 60 * kTicksPerSecond;
    std::int64_t secs = floorDiv(local, kTicksPerSecond);
    dt.ticksOfSecond = local - secs * kTicksPerSecond;
    std::int64_t days = floorDiv(secs, 86400);
    std::int64_t sod = secs - days * 86400;
    civilFromDays(days, dt.year, dt.month, dt.day);
    dt.hour = static_cast<int>(sod / 3600);
    dt.minute = static_cast<int>(sod / 60 % 60);
    dt.second = static_cast<int>(sod % 60);
    return dt;
}

DateTime DateTime::fromLocal(int year, int month, int day, int hour, int minute, int second,
                             std::int64_t ticksOfSecond, int utcOffsetMinutes) {
    std::int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    std::int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second - static_cast<std::int64_t>(utcOffsetMinutes) * 60;
    return fromUnixTicks(secs * kTicksPerSecond + ticksOfSecond, utcOffsetMinutes);
}

}  // namespace engine
