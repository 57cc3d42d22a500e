#pragma once
// The object store's header signature, shared by the client and the test store:
//   Authorization: "OSS " + access key id + ":" + base64(HMAC-SHA1(secret, string to sign))
//   string to sign = VERB \n Content-MD5 \n Content-Type \n Date \n x-oss-* headers (lower-cased, sorted,
//                    "name:value\n" each) + "/" + bucket + "/" + key
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "engine/web/HttpTypes.h"

namespace engine {

struct ObjectStoreCredentials {
    std::string accessKeyId;
    std::string accessKeySecret;
    std::string securityToken;  // empty for long-term keys
};

inline constexpr std::string_view kSecurityTokenHeader = "x-oss-security-token";
inline constexpr std::string_view kRequestIdHeader = "x-oss-request-id";

std::string objectStoreStringToSign(std::string_view verb, std::string_view contentMd5, std::string_view contentType,
                                    std::string_view date, const HttpHeaders& headers, std::string_view resource);
// base64(HMAC-SHA1(secret, stringToSign))
std::string objectStoreSignature(std::string_view secret, std::string_view stringToSign);

// RFC 1123 date in GMT, e.g. "Sun, 22 Nov 2015 08:16:38 GMT".
std::string httpDate(std::time_t utcSeconds);
std::optional<std::time_t> parseHttpDate(std::string_view text);

// base64 of the MD5 digest, the form of a Content-MD5 header.
std::string contentMd5(std::string_view bytes);
// The same for a file read in pieces; none when it cannot be read.
std::optional<std::string> contentMd5OfFile(const std::string& path);

}  // namespace engine
