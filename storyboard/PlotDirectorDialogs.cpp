// Small host-facing duties of the director: the submit bar and its question about a storyboard without
// lines, the record of the action used, the hint bubble, the wake-up check, and the commands it passes on to
// the editor and to the chat overlay.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/text/Parse.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/bridge/CmdFuncInfo.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"
#include "foundation/messages/MessageRecords.h"
#include "foundation/web/CallServer.h"
#include "foundation/web/GlobalIP.h"
#include "storyboard/IMMgr.h"
#include "storyboard/PlotDirector.h"
#include "storyboard/StoryboardEditorPort.h"
#include "storyboard/StoryboardMessages.h"

namespace avm {

namespace {

// The port is asked anew on each call, and callers test the pointer, so a director without an
// editor still handles its commands.
StoryboardEditorHooks* editor() { return StoryboardEditorPort::current().editor(); }

// The record of the action used: the id is written as a JSON number, so only a decimal id is sent.
struct ActionRecordBody {
    int relationType = 10;
    std::int64_t relationId = 0;
    int source = 4;
};
AVM_RECORD(ActionRecordBody, relationType, relationId, source)

}  // namespace

bool PlotDirector::CheckWakeup(const CmdU2MCheckWakeup*) {
    MsgMgr::SendMsg(JsonTool::Serialize(ExportData4{}));
    return true;
}

// With lines present the bar opens at once. With no editor or no lines, the host gets a question
// instead, and its two buttons carry the names of the handlers NotAddLines and ToAddLines, through
// which the answer comes back. Renaming either handler means changing the matching string here.
bool PlotDirector::ShowVideoBarPanel(const CmdU2MShowVideoBarPanel*) {
    auto* e = editor();
    if (e && !e->linesText().empty()) {
        ShowVideoBarPanel();
        return true;
    }
    Android_Tips tips;
    tips.tips_title = "提示";
    tips.tips_content = "还没有添加台词,是否确定提交?";
    tips.tips_leftBtn = "确定";
    tips.tips_leftBtnFunction = "NotAddLines";
    tips.tips_rightBtn = "添加台词";
    tips.tips_rightBtnFunction = "ToAddLines";
    MsgMgr::SendMsg("9010", tips);
    return true;
}

// Shared end of both submit paths. The panel steps come first, so the early returns further down
// skip only the usage record, never the bar itself.
void PlotDirector::ShowVideoBarPanel() {
    auto* e = editor();
    if (e) e->CloseEvery();
    if (VideoBarPanel) VideoBarPanel->SetActive(true);
    SetEditCompleteDisplay("1102", "0", "");
    // Scales the screen height to a width of 1080 units: a 1440 x 2560 screen gives 2560 * 1080 /
    // 1440 = 1920. The casts keep the division from truncating.
    if (e && (m_businessType == "4" || m_businessType == "5"))
        e->SetWindowHeight(static_cast<float>(engine::Screen::height()) * 1080.0f /
                           static_cast<float>(engine::Screen::width()));
    auto ip = Singleton<GlobalIP>::Instance();
    if (!ip || ip->saveUserUnityRecord.empty() || !e) return;
    auto action = e->currentShotAction();
    if (action.empty()) return;
    // Keeps what stands before the first underscore, so "1234_5" becomes "1234". Without an
    // underscore, find returns npos and the whole string stays.
    action = action.substr(0, action.find('_'));
    auto id = engine::text::tryParseInt64(action);
    if (!id) {
        engine::Log::warning("saveUserUnityRecord: action id \"" + action + "\" is not a number; not sent");
        return;
    }
    StartCoroutine(CallServer::TokenPostWebDataRequest(JsonTool::Serialize(ActionRecordBody{10, *id, 4}),
                                                       ip->saveUserUnityRecord, [](const std::string&) {}));
}

// Calls the overload without a parameter, because the command overload would find no lines and ask
// the same question again.
bool PlotDirector::NotAddLines(const CmdU2MNotAddLines*) {
    ShowVideoBarPanel();
    return true;
}

bool PlotDirector::ToAddLines(const CmdU2MToAddLines*) {
    if (auto* e = editor()) e->click_lines();
    return true;
}

bool PlotDirector::ShowVideoBarPanelDeficiency(const CmdU2MShowVideoBarPanelDeficiency*) {
    if (auto* e = editor()) e->display_Pop();
    return true;
}

bool PlotDirector::AddPlotForVideo1(const CmdU2MAddPlotForVideo1*) {
    if (auto* e = editor()) e->AddPlotForVideo1();
    return true;
}

bool PlotDirector::AddPlotForVideo2(const CmdU2MAddPlotForVideo2*) {
    if (auto* e = editor()) e->AddPlotForVideo2();
    return true;
}

bool PlotDirector::InitUnityIm(const CmdU2MInitUnityIm* cmd) {
    const auto& c = requireRecord(cmd);
    engine::Log::info("麦克风状态:" + c.microphoneType);
    engine::Log::info("扬声器状态" + c.volumeType);
    engine::Log::info("IM历史消息" + c.history);
    if (auto overlay = Singleton<IMMgr>::Instance()) overlay->Init(c.microphoneType, c.volumeType, c.history);
    return true;
}

bool PlotDirector::AddUnityImMsg(const CmdU2MAddUnityImMsg*) {
    if (auto overlay = Singleton<IMMgr>::Instance()) overlay->AddIMMsg();
    return true;
}

// Empty text hides both bubbles and also clears the label and the stored picture address, so that
// ShowpiaHintTips cannot send those of an earlier hint.
void PlotDirector::SetPiaTips(const std::string& piaText, const std::string& headUrl) {
    const bool show = !piaText.empty();
    if (piaHintTips) piaHintTips->SetActive(show);
    if (piaHintTips2) piaHintTips2->SetActive(show);
    if (piaHintTipsText) piaHintTipsText->setText(piaText);
    piaHintHeadUrl = show ? headUrl : std::string();
    if (!show || !piaHintTips || piaHintTips->transform().childCount() == 0) return;
    // Each full 22 text units add a step, up to six. With 50 units a is 2, giving y = 1150 and
    // height 350; the cap gives 1250 and 550. The position moves by half of the growth in height,
    // so with a centred pivot the lower edge stays where it is.
    const int a = std::min(textUnits(piaText) / 22, 6);
    if (auto rect = piaHintTips->transform().GetChild(0).gameObject().GetComponent<engine::RectTransform>()) {
        rect->setAnchoredPosition({0, 1100.0f + 25.0f * a});
        rect->setSizeDelta({1029, 250.0f + 50.0f * a});
    }
}

// Reads the text back from the label, so the message holds what is on display; without a label it
// sends an empty text.
void PlotDirector::ShowpiaHintTips() {
    PiaHintMsg hint{piaHintTipsText ? piaHintTipsText->text() : std::string(), piaHintHeadUrl};
    MsgMgr::SendMsg("9001", hint);
}

}  // namespace avm
