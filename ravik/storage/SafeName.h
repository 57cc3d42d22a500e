#pragma once
// File names built from outside text (resource names, server descriptors) must be one plain path component:
// non-empty, at most 255 bytes, not "." or "..", free of '/', '\', NUL and control characters.
#include <string_view>

namespace ravik {

bool IsSafeFileComponent(std::string_view text);

}  // namespace ravik
