// Commands of the export, the reset and the dialogs, whose handlers are not built yet: each is registered so
// that the host gets its command-done answer, logs that it is not available and fails.
#include "engine/base/Log.h"
#include "storyboard/PlotDirector.h"

namespace avm {

namespace {
bool notBuilt(const char* command) {
    engine::Log::warning(std::string(command) + ": not available in this build");
    return false;
}
}  // namespace

bool PlotDirector::ExportVideo(const CmdU2MExportVideo*) { return notBuilt("ExportVideo"); }
bool PlotDirector::CompleteScript(const CmdU2MCompleteScript*) { return notBuilt("CompleteScript"); }
bool PlotDirector::ResetAll(const CmdU2MResetAll*) { return notBuilt("ResetAll"); }
bool PlotDirector::CheckWakeup(const CmdU2MCheckWakeup*) { return notBuilt("CheckWakeup"); }
bool PlotDirector::ShowVideoBarPanel(const CmdU2MShowVideoBarPanel*) { return notBuilt("ShowVideoBarPanel"); }
bool PlotDirector::NotAddLines(const CmdU2MNotAddLines*) { return notBuilt("NotAddLines"); }
bool PlotDirector::InitUnityIm(const CmdU2MInitUnityIm*) { return notBuilt("InitUnityIm"); }
bool PlotDirector::AddUnityImMsg(const CmdU2MAddUnityImMsg*) { return notBuilt("AddUnityImMsg"); }

}  // namespace avm
