#pragma once
// Base of every host command record. A command record is a plain struct whose fields are the JSON keys of the
// command body, declared with AVM_RECORD.
#include "engine/json/Record.h"

namespace avm {

struct CmdU2MBase {};
AVM_RECORD(CmdU2MBase)

// A command record that no handler takes (kept for hosts that send it).
struct CmdU2MStaticCamera : CmdU2MBase {
    int frame = 0;
    float x = 0, y = 0, z = 0, rx = 0, ry = 0, rz = 0;
};
AVM_RECORD(CmdU2MStaticCamera, frame, x, y, z, rx, ry, rz)

}  // namespace avm
