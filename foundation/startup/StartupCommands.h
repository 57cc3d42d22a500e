#pragma once
// The host commands of the start controller. None carries fields.
#include "engine/json/Record.h"
#include "foundation/bridge/CmdU2MBase.h"

namespace avm {

struct CmdU2MSwitchSceneA : CmdU2MBase {};
AVM_RECORD(CmdU2MSwitchSceneA)
struct CmdU2MSwitchSceneB : CmdU2MBase {};
AVM_RECORD(CmdU2MSwitchSceneB)
struct CmdU2MSwitchSceneC : CmdU2MBase {};
AVM_RECORD(CmdU2MSwitchSceneC)
struct CmdU2MSwitchSceneD : CmdU2MBase {};
AVM_RECORD(CmdU2MSwitchSceneD)
struct CmdU2MNotifyVersionSyncCompleted : CmdU2MBase {};
AVM_RECORD(CmdU2MNotifyVersionSyncCompleted)

}  // namespace avm
