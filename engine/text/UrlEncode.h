#pragma once
// Percent-encoding in two strengths.
#include <string>
#include <string_view>

namespace engine::text {

// Only what an address cannot carry: space, control bytes and non-ASCII bytes (as their UTF-8 bytes).
// Everything else, '&', '#', '%' included, stays as it is: the request layer sends addresses this way.
std::string escapeAddress(std::string_view text);
// A value placed in a query: everything but RFC 3986's unreserved characters is percent-encoded.
std::string escapeQueryValue(std::string_view text);

}  // namespace engine::text
