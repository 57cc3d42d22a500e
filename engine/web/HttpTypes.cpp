/*
 * Turns methods into their wire names and looks up headers regardless of case.
 */
#include "engine/web/HttpTypes.h"

#include <strings.h>

namespace engine {

const char* toString(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get: return "GET";
        case HttpMethod::Post: return "POST";
        case HttpMethod::Put: return "PUT";
        case HttpMethod::Head: return "HEAD";
    }
    return "GET";
}

std::optional<std::string> findHeader(const HttpHeaders& headers, std::string_view name) {
    // Comparing sizes first keeps "Content" from matching "Content-Type" and bounds the
    // comparison, as a string_view need not end in a null.
    for (const auto& [key, value] : headers)
        if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) return value;
    return std::nullopt;
}

}  // namespace engine
