#include "engine/text/Utf16.h"

namespace engine::text {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length in bytes of the UTF-8 sequence starting with `lead` (1 for a stray byte, kept as one unit).
size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF7) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Calls visit(bytes, units) for each character in order.
template <class Visit>
void forEachChar(std::string_view utf8, Visit&& visit) {
    size_t i = 0;
    while (i < utf8.size()) {
        size_t n = sequenceLength(static_cast<unsigned char>(utf8[i]));
        if (i + n > utf8.size()) n = utf8.size() - i;
        if (!visit(utf8.substr(i, n), n == 4 ? size_t{2} : size_t{1})) return;
        i += n;
    }
}

}  // namespace

size_t utf16Length(std::string_view utf8) {
    size_t units = 0;
    forEachChar(utf8, [&](std::string_view, size_t u) { units += u; return true; });
    return units;
}

std::string utf16Substring(std::string_view utf8, size_t start, size_t count) {
    std::string out;
    size_t pos = 0;
    size_t end = start + count < start ? SIZE_MAX : start + count;
    forEachChar(utf8, [&](std::string_view bytes, size_t u) {
        if (pos >= end) return false;
        if (u == 2 && (pos + 1 == start || pos + 1 == end)) {
            out += kReplacement;  // only one half of the pair lies inside the range
        } else if (pos >= start) {
            out += bytes;
        }
        pos += u;
        return true;
    });
    return out;
}

std::string utf16Prefix(std::string_view utf8, size_t units) { return utf16Substring(utf8, 0, units); }

}  // namespace engine::text
