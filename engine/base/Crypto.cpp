/*
 * Wraps OpenSSL's digest and base64 block routines so that they take string views and return owned
 * results. The digests throw EngineError when OpenSSL reports failure, whereas base64Decode
 * answers bad text with an empty optional.
 */
#include "engine/base/Crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <memory>

#include "engine/base/Errors.h"

namespace engine {

Bytes md5Raw(std::string_view data) {
    // The buffer starts at the largest digest size OpenSSL can write and is cut to the reported
    // length, 16 bytes for MD5.
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int len = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &len, EVP_md5(), nullptr) != 1)
        throw EngineError("md5 digest failed");
    out.resize(len);
    return out;
}

std::string md5Hex(std::string_view data) { return toHex(md5Raw(data)); }

Bytes hmacSha1(std::string_view key, std::string_view data) {
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int len = 0;
    if (!HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
              data.size(), out.data(), &len))
        throw EngineError("hmac-sha1 failed");
    // SHA-1 leaves 20 bytes here.
    out.resize(len);
    return out;
}

std::string toHex(const Bytes& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string s;
    s.reserve(bytes.size() * 2);
    for (auto b : bytes) {
        // The high half of the byte comes first, so 0x3f becomes "3f".
        s.push_back(kDigits[b >> 4]);
        s.push_back(kDigits[b & 15]);
    }
    return s;
}

std::string base64Encode(std::string_view data) {
    // Four characters for each started group of three bytes: 4 bytes of input need 8 characters.
    // The routine also writes a closing NUL, which falls on the string's own terminator.
    std::string out(4 * ((data.size() + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::optional<Bytes> base64Decode(std::string_view text) {
    // Base64 text comes in groups of four, so text whose '=' padding was stripped is refused
    // unless its length still fits.
    if (text.size() % 4 != 0) return std::nullopt;
    Bytes out(3 * text.size() / 4);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock keeps the padding bytes as zeros; drop them.
    size_t pad = 0;
    if (!text.empty() && text.back() == '=') ++pad;
    if (text.size() > 1 && text[text.size() - 2] == '=') ++pad;
    // "TQ==" decodes to n = 3 with pad = 2, which leaves the single byte 'M'.
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

}  // namespace engine
