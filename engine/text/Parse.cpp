#include "engine/text/Parse.h"

#include <charconv>
#include <system_error>

#include "engine/text/StringUtil.h"

namespace engine::text {
namespace {

// from_chars accepts neither a leading '+' nor white space; both are allowed here.
std::string_view prepare(std::string_view text, bool& negativeSignOnly) {
    text = trim(text);
    negativeSignOnly = false;
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) negativeSignOnly = true;
    }
    return text;
}

template <class T>
std::optional<T> parseNumber(std::string_view text) {
    bool bad = false;
    text = prepare(text, bad);
    if (bad || text.empty()) return std::nullopt;
    T value{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

template <class T>
T orThrow(std::optional<T> value, std::string_view text, const char* kind) {
    if (!value) throw ParseError(std::string("not ") + kind + ": '" + std::string(text) + "'");
    return *value;
}

}  // namespace

std::optional<int32_t> tryParseInt32(std::string_view text) { return parseNumber<int32_t>(text); }
std::optional<int64_t> tryParseInt64(std::string_view text) { return parseNumber<int64_t>(text); }
std::optional<float> tryParseFloat(std::string_view text) { return parseNumber<float>(text); }
std::optional<double> tryParseDouble(std::string_view text) { return parseNumber<double>(text); }

std::optional<bool> tryParseBool(std::string_view text) {
    text = trim(text);
    if (iequals(text, "true")) return true;
    if (iequals(text, "false")) return false;
    return std::nullopt;
}

int32_t parseInt32(std::string_view text) { return orThrow(tryParseInt32(text), text, "an integer"); }
int64_t parseInt64(std::string_view text) { return orThrow(tryParseInt64(text), text, "an integer"); }
float parseFloat(std::string_view text) { return orThrow(tryParseFloat(text), text, "a number"); }
double parseDouble(std::string_view text) { return orThrow(tryParseDouble(text), text, "a number"); }
bool parseBool(std::string_view text) { return orThrow(tryParseBool(text), text, "a boolean"); }

}  // namespace engine::text
