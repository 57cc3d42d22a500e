// The director's side of the storyboard editor: the host commands it hands over to the editor, and the helpers
// the editor calls (preview end, upload id, done button).
#include "engine/core/Engine.h"
#include "engine/text/DateFormat.h"
#include "engine/time/Random.h"
#include "engine/time/WallClock.h"
#include "foundation/bridge/CmdFuncInfo.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"
#include "foundation/messages/MessageRecords.h"
#include "storyboard/PlotDirector.h"
#include "storyboard/StoryboardEditorPort.h"
#include "storyboard/TheatreInfo.h"

namespace avm {

namespace {
// Asked anew on each call rather than kept, and it may be null. With no editor attached, the host
// commands below do nothing and still return true.
StoryboardEditorHooks* editor() { return StoryboardEditorPort::current().editor(); }
}  // namespace

bool PlotDirector::AddPlotForVideo1(const CmdU2MAddPlotForVideo1*) {
    if (auto* e = editor()) e->AddPlotForVideo1();
    return true;
}

bool PlotDirector::AddPlotForVideo2(const CmdU2MAddPlotForVideo2*) {
    if (auto* e = editor()) e->AddPlotForVideo2();
    return true;
}

bool PlotDirector::ShowVideoBarPanelDeficiency(const CmdU2MShowVideoBarPanelDeficiency*) {
    if (auto* e = editor()) e->display_Pop();
    return true;
}

bool PlotDirector::ToAddLines(const CmdU2MToAddLines*) {
    if (auto* e = editor()) e->ToAddLines();
    return true;
}

bool PlotDirector::PutOSSUrl(const CmdU2MPutOSSUrl* record) {
    const auto& cmd = requireRecord(record);
    // The address and id are stored before the editor is called, so they are kept even when no
    // editor is attached.
    ossUrl = cmd.ossUrl;
    ossUUID = cmd.UUID;
    if (auto* e = editor()) {
        // A voice answer hands over the address alone. Otherwise the id goes with it, so the
        // receiver can tell which upload is meant.
        if (isVoiceFunType) e->voiceUploaded(cmd.ossUrl);
        else e->GetResult(cmd.UUID, cmd.ossUrl);
    }
    return true;
}

void PlotDirector::StopPreview() { preview = false; }

// Joins user id, time text and a random number without separators. Two ids with the same time text
// differ only in the random part, so a clash is unlikely but possible. Without TheatreInfo the
// user part is empty.
std::string PlotDirector::getUUID() const {
    auto info = Singleton<TheatreInfo>::Instance();
    const auto now = engine::Engine::current().wallClock().now();
    return (info ? info->userID : std::string()) + engine::text::formatCompactMillis(now) +
           std::to_string(engine::Random::Range(0, 9999));
}

void PlotDirector::SetEditCompleteDisplay(const std::string& id, const std::string& enable,
                                          const std::string& content) {
    BusinessData message;
    message.id = id;
    // The content comes first here, the reverse of the parameter order. Both are strings, so a
    // swap would still compile.
    message.data = BusinessData_data{content, enable};
    MsgMgr::SendMsg(JsonTool::Serialize(message));
}

}  // namespace avm
