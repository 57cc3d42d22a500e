#pragma once
// Date and time texts. A DateTimeParts is a broken-down local (or UTC) time with 100 ns ticks inside the second
// and the offset from UTC it was taken in; the wall clock supplies it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::text {

struct DateTimeParts {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int ticks = 0;              // 0 .. 9'999'999, units of 100 ns
    int utcOffsetMinutes = 0;   // +480 for UTC+08:00
};

// Broken-down time of `unixTicks` (100 ns units since 1970-01-01 UTC) seen at the given UTC offset.
DateTimeParts fromUnixTicks(int64_t unixTicks, int utcOffsetMinutes);
int64_t toUnixTicks(const DateTimeParts& parts);

// "yyyy/MM/dd HH:mm:ss.ffff": the fraction is cut, not rounded.
std::string formatTrace(const DateTimeParts& t);
// "yyyyMMdd"
std::string formatDate8(const DateTimeParts& t);
// "yyyyMMddHHmmssfff"
std::string formatCompactMillis(const DateTimeParts& t);
// ISO form "2024-01-29T12:34:56.1234567+08:00" with trailing fraction zeros dropped (no fraction when zero).
std::string formatIso(const DateTimeParts& t);
std::optional<DateTimeParts> parseIso(std::string_view text);

// "{0:N0}": rounded to a whole number (halves away from zero) with ',' between thousands.
std::string formatN0(double value);

}  // namespace engine::text
