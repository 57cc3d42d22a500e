#pragma once
// File steps of the resource pool. Stored texts are written to a temporary name and renamed, so a file is
// either the old one or the new one, never half written.
#include <optional>
#include <string>
#include <string_view>

namespace avm::PoolFiles {

bool exists(const std::string& path);
bool isDirectory(const std::string& path);
// Creates the folder and its parents; true when it exists afterwards.
bool createDirectory(const std::string& path);
// The text of the file without a leading UTF-8 byte-order mark; none when it cannot be read.
std::optional<std::string> readText(const std::string& path);
// Writes `text` (after a UTF-8 byte-order mark when asked) to path + ".tmp" and renames it over `path`.
// Throws std::runtime_error with the reason when that fails, leaving `path` as it was.
void writeTextAtomic(const std::string& path, std::string_view text, bool withBom);
// Moves `from` to `to`, replacing `to`; false when that fails.
bool moveReplace(const std::string& from, const std::string& to);
// True when nothing is left at `path`.
bool removeFile(const std::string& path);
std::string_view stripBom(std::string_view text);

}  // namespace avm::PoolFiles
