#pragma once
// Stored files are replaced whole: written to "<path>.tmp", flushed, then renamed over the old one, so a crash
// leaves either the old or the new contents, never a half-written file.
#include <cstdint>
#include <span>
#include <string>

namespace ravik {

// False (with errorText filled) when the file could not be written; the old file is then unchanged.
bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes, std::string& errorText);

}  // namespace ravik
