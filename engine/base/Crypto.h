#pragma once
// Digests and encodings over OpenSSL: MD5 (hex and raw), HMAC-SHA1, base64.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

Bytes md5Raw(std::string_view data);
// Lower-case hex, 32 characters.
std::string md5Hex(std::string_view data);
Bytes hmacSha1(std::string_view key, std::string_view data);
std::string toHex(const Bytes& bytes);
std::string base64Encode(std::string_view data);
inline std::string base64Encode(const Bytes& data) {
    return base64Encode(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}
// None when the text is not valid base64.
std::optional<Bytes> base64Decode(std::string_view text);

}  // namespace engine
