#pragma once
// Culture-invariant number and boolean parsing. White space around the text is allowed, a sign is allowed,
// integers reject fractions ("1.5"), out-of-range values fail. `tryParse…` return nothing on failure; the
// plain forms throw engine::text::ParseError.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::text {

class ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::optional<int32_t> tryParseInt32(std::string_view text);
std::optional<int64_t> tryParseInt64(std::string_view text);
std::optional<float> tryParseFloat(std::string_view text);
std::optional<double> tryParseDouble(std::string_view text);
// "true" / "false" in any letter case.
std::optional<bool> tryParseBool(std::string_view text);

int32_t parseInt32(std::string_view text);
int64_t parseInt64(std::string_view text);
float parseFloat(std::string_view text);
double parseDouble(std::string_view text);
bool parseBool(std::string_view text);

}  // namespace engine::text
