#pragma once
// One rule for every file name that is built from outside text (host commands, web API replies, the resource
// server's manifest): the text must be a single path component that cannot leave the folder it is joined to.
#include <string_view>

namespace avm {

// True for a non-empty text of at most 255 bytes that is not "." or ".." and holds no '/', '\\', NUL or
// other control character.
bool safeFileComponent(std::string_view text);

}  // namespace avm
