#pragma once
// Small text helpers on UTF-8 bytes. Letter case is ASCII only, which is what names and keys use.
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

// White space and control characters (bytes up to 0x20 and 0x7F) at both ends.
std::string_view trim(std::string_view text);
bool iequals(std::string_view a, std::string_view b);
bool icontains(std::string_view text, std::string_view part);
std::string toLower(std::string_view text);
bool startsWith(std::string_view text, std::string_view prefix);
bool endsWith(std::string_view text, std::string_view suffix);
std::vector<std::string_view> split(std::string_view text, char separator);
// Every occurrence of `from` replaced by `to`.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

// The UTF-8 byte-order mark: read helpers strip it, a few stored files are written with it.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
std::string_view stripBom(std::string_view text);
std::string withBom(std::string_view text);

}  // namespace engine::text
