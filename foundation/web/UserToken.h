#pragma once
// The user token that token requests send in "kp-token": the resource pool's Token, read when a request is
// sent (empty until a scene's set-up command has set it).
#include <string>

namespace avm {

std::string CurrentUserToken();

}  // namespace avm
