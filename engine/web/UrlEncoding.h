#pragma once
// Percent-encoding for addresses.
#include <string>
#include <string_view>

namespace engine {

// Escapes only the bytes an address cannot carry: blanks, control bytes and non-ASCII (as UTF-8 bytes).
// Everything else, including '&', '#', '?', '%', stays as the caller wrote it.
std::string encodeAddress(std::string_view url);

// RFC 3986 for one query value: unreserved characters (A-Z a-z 0-9 - . _ ~) kept, every other byte
// percent-encoded, so outside text can never add parameters or cut the query short.
std::string escapeQueryValue(std::string_view value);

// "%41" → "A"; malformed escapes stay as written.
std::string percentDecode(std::string_view text);

}  // namespace engine
