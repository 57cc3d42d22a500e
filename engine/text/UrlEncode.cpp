#include "engine/text/UrlEncode.h"

namespace engine::text {
namespace {

template <class Keep>
std::string escape(std::string_view text, Keep keep) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (keep(u)) {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

}  // namespace

std::string escapeAddress(std::string_view text) {
    return escape(text, [](unsigned char u) { return u > 0x20 && u < 0x7F; });
}

std::string escapeQueryValue(std::string_view text) {
    return escape(text, [](unsigned char u) {
        return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' || u == '.' ||
               u == '_' || u == '~';
    });
}

}  // namespace engine::text
