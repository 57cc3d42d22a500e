#pragma once
// Date and time texts of the wall clock's DateTime.
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/DateTime.h"

namespace engine::text {

// "yyyy/MM/dd HH:mm:ss.ffff": the fraction is cut, not rounded.
std::string formatTrace(const DateTime& t);
// "yyyyMMdd"
std::string formatDate8(const DateTime& t);
// "yyyyMMddHHmmssfff"
std::string formatCompactMillis(const DateTime& t);
// ISO form "2024-01-29T12:34:56.1234567+08:00" with trailing fraction zeros dropped (no fraction when zero).
std::string formatIso(const DateTime& t);
// The ISO form back ("Z" or no offset read as UTC).
std::optional<DateTime> parseIso(std::string_view text);

// "{0:N0}": rounded to a whole number (halves away from zero) with ',' between thousands.
std::string formatN0(double value);

}  // namespace engine::text
