/*
 * Converts text to and from percent-encoded form, byte by byte. Both encoders share appendEscaped
 * and differ only in which bytes they let through; decoding accepts an escape with two hex digits
 * in either case.
 */
#include "engine/web/UrlEncoding.h"

namespace engine {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Writes the high four bits, then the low four: 0x20 gives "%20" and 0xC3 gives "%C3".
void appendEscaped(std::string& out, unsigned char c) {
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string encodeAddress(std::string_view url) {
    std::string out;
    out.reserve(url.size());
    for (unsigned char c : url) {
        // '%' (0x25) lies in the kept range, so an address that already holds "%20" is not escaped
        // twice.
        if (c <= 0x20 || c >= 0x7F)
            appendEscaped(out, c);
        else
            out += static_cast<char>(c);
    }
    return out;
}

std::string escapeQueryValue(std::string_view value) {
    std::string out;
    // Worst case: each byte becomes three characters.
    out.reserve(value.size() * 3);
    for (unsigned char c : value) {
        if (isUnreserved(c))
            out += static_cast<char>(c);
        else
            appendEscaped(out, c);
    }
    return out;
}

std::string percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so a trailing "%4" is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                // Decoded output is not scanned again: "%2541" becomes "%41", not "A".
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace engine
