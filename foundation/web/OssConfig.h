#pragma once
// The object-store configuration that the storyboard and the showcase scenes fetch at set-up: the client's bucket
// and endpoint, and the second resource site.
#include "engine/time/Routine.h"

namespace avm {

// The request as a routine for the caller to start; an unreadable reply is logged and changes nothing.
engine::Routine fetchOssConfig();

}  // namespace avm
