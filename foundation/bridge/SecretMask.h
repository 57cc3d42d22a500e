#pragma once
// Host texts are logged, but the secrets in them are not: the value of every JSON key whose name contains
// "token" (any letter case) becomes "***", also inside a string value that is itself a JSON text (the
// storyboard's carried data). A `carryData` that is not JSON is masked whole, and so is a body that is not JSON
// but mentions a token.
#include <string>
#include <string_view>

namespace avm {

// A command text "Name:{...}" with its body masked.
std::string maskCommandText(std::string_view text);
// A JSON text masked as above.
std::string maskJsonSecrets(std::string_view json);

}  // namespace avm
