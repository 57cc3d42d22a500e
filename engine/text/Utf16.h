#pragma once
// Text lengths and cuts in UTF-16 code units, the unit the host's texts are measured in (a CJK character is
// one unit, a character outside the basic plane two). Storage stays UTF-8. A cut that splits a surrogate pair
// shows the lone half as U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::text {

size_t utf16Length(std::string_view utf8);
// The first `units` code units.
std::string utf16Prefix(std::string_view utf8, size_t units);
// `count` code units from unit `start` (clamped to the text).
std::string utf16Substring(std::string_view utf8, size_t start, size_t count);

}  // namespace engine::text
