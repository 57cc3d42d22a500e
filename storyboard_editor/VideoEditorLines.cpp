// Lines of an action shot and the narration of a narration shot: the two editors, the lines task's options and
// the sensitive-word check that every typed text goes through.
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/text/UrlEncode.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"
#include "foundation/web/GlobalIP.h"
#include "storyboard/PlotDirector.h"
#include "storyboard/TheatreInfo.h"
#include "storyboard_editor/BottomSheet.h"
#include "storyboard_editor/EditorScene.h"
#include "storyboard_editor/EditorWeb.h"
#include "storyboard/PlotData.h"
#include "storyboard_editor/VideoEditor.h"

namespace avm {

using editor::childAt;
using editor::part;
using editor::show;

namespace {

constexpr const char* kLineTaskItem = "Prefab/New_UI/LineTaskSelect";

// The inner record. The reply nests JSON as text: data.result is itself a JSON string that has to
// be parsed a second time to reach the message.
struct SensitivewdMesData {
    std::string message;
};
AVM_RECORD(SensitivewdMesData, message)

struct SensitivewdMesData2 {
    std::string result;
    int badCount = 0;
};
AVM_RECORD(SensitivewdMesData2, result, badCount)

struct SensitivewdMes {
    // data is optional so that a reply without it can still be read and then rejected by
    // checkedText. The code field is parsed but not consulted there.
    std::string code;
    std::string message;
    std::optional<SensitivewdMesData2> data;
};
AVM_RECORD(SensitivewdMes, code, message, data)

// The checked text and its count, or none when the reply holds no readable result.
std::optional<std::pair<std::string, int>> checkedText(const std::string& reply) {
    // Two parses in a row: if data.result holds a message of "hello" and badCount is 1, the
    // outcome is the pair "hello" and 1. A missing part or a parse error gives none, which callers
    // treat as no change.
    try {
        auto mes = JsonTool::Deserialize<SensitivewdMes>(reply);
        if (!mes || !mes->data) return std::nullopt;
        auto result = JsonTool::Deserialize<SensitivewdMesData>(mes->data->result);
        if (!result) return std::nullopt;
        return std::make_pair(result->message, mes->data->badCount);
    } catch (const std::exception& e) {
        engine::Log::warning(std::string("sensitive-word reply: ") + e.what());
        return std::nullopt;
    }
}

engine::Ref<PlotDirector> director() { return Singleton<PlotDirector>::Instance(); }

std::string modelName() {
    auto info = Singleton<TheatreInfo>::Instance();
    return info ? info->modelName : std::string();
}

// Writes to the director's subtitle, not to the editor's own label; an empty text hides the
// subtitle object as well.
void showSubtitleOverlay(const std::string& text) {
    auto d = director();
    if (!d) return;
    editor::setText(d->m_lines, text);
    show(d->linesObj, !text.empty());
}

// An option's face, its line text and its chosen mark.
void paintOption(const engine::Ref<engine::GameObject>& option, bool chosen) {
    // The parts are found by child position: the line text is child 1, 0, 0 of the option.
    // InitLinesTaskItemButton and AddTaskLines walk the same path, so a change to the prefab's
    // order affects all three.
    auto button = childAt(option, 1);
    auto face = childAt(button, 0);
    editor::setColour(face, editor::htmlColour(chosen ? "#FFE720" : "#3D434A"));
    editor::setColour(childAt(face, 0), editor::htmlColour(chosen ? "#000000" : "#FFFFFF"));
    show(childAt(childAt(button, 1), 1), chosen);
}

}  // namespace

engine::Ref<engine::InputField> VideoEditor::linesInput() const {
    auto field = part(m_curLinesObj, "LinesPanel/InputField");
    return field ? field->GetComponent<engine::InputField>() : engine::Ref<engine::InputField>{};
}

engine::Ref<engine::InputField> VideoEditor::narratorInput() const {
    return m_inputText ? m_inputText->GetComponent<engine::InputField>() : engine::Ref<engine::InputField>{};
}

// Only the first role counts: if it has an empty action the button is sent "0", even when a second
// role has one. Without a current shot the button is enabled.
void VideoEditor::setDoneButton() {
    const PlotFrame* frame = currentActionFrame();
    const bool enable = !frame || frame->m_roles.empty() || !frame->m_roles[0].action().empty();
    PlotDirector::SetEditCompleteDisplay("1102", enable ? "1" : "0", "确定");
}

// Lines the shot already has win over the recommendation, which is offered only when the label is
// empty. The recommendation is merely put in the field; it reaches the shot when the user commits.
void VideoEditor::fillLinesInput() {
    auto field = linesInput();
    if (!field) return;
    const std::string current = editor::textOf(lines);
    if (!current.empty() || editorLists.linesRecommend.empty()) {
        field->setText(current);
        field->ActivateInputField();
        return;
    }
    field->setText(editorLists.linesRecommend);
    field->ActivateInputField();
    // The caret goes to the end a frame later, so that the recommendation can be continued.
    engine::Ref<engine::InputField> later = field;
    // The field is passed as a parameter, not captured: the lambda object is gone once this
    // statement ends, while a coroutine's parameters live on in its frame across the wait.
    StartCoroutine([](engine::Ref<engine::InputField> f) -> engine::Routine {
        co_await engine::NextFrame{};
        if (f) f->MoveTextEnd(false);
    }(later), "MoveInputFieldText");
}

// Opens in one of two states. With task lines the options come first and the input field is left
// unfilled until CloseLinesTaskPanel switches to typing; without them the field is filled at once.
void VideoEditor::onclick_addLines() {
    MsgMgr::Statistics("unity_add_lines");
    show(m_uisceneObj, false);
    show(m_curLinesObj, true);
    PlotDirector::SetEditCompleteDisplay("1102", "0", "");
    if (!editorLists.m_linesStringList.empty()) {
        show(childAt(m_curLinesObj, 1), true);
        auto third = childAt(m_curLinesObj, 2);
        show(third, true);
        show(childAt(third, 0), false);
        show(childAt(third, 1), true);
    } else {
        show(childAt(m_curLinesObj, 1), false);
        show(childAt(m_curLinesObj, 2), false);
        fillLinesInput();
    }
    ScreenAdapter::showTabBar(false);
}

void VideoEditor::CloseLinesTaskPanel() {
    show(childAt(m_curLinesObj, 1), false);
    auto third = childAt(m_curLinesObj, 2);
    show(third, true);
    show(childAt(third, 0), true);
    show(childAt(third, 1), false);
    fillLinesInput();
}

// Nothing is written to the shot. Text left in the field does no harm, since fillLinesInput
// overwrites it from the label or the recommendation at the next opening.
void VideoEditor::onclick_cancelLines() {
    show(m_curLinesObj, false);
    show(m_uisceneObj, true);
    setDoneButton();
    ScreenAdapter::showTabBar(true);
}

// Sends the text to the sensitive-word service and applies the text that comes back, not the typed
// one. Until the reply arrives the shot is unchanged and the panel stays open.
void VideoEditor::sendLinesCheck(const std::string& text, bool narration) {
    // One check at a time: its reply belongs to the shot it was asked for.
    if (linesCheck_) {
        engine::Log::info("敏感词检测中，忽略重复提交");
        return;
    }
    auto ip = Singleton<GlobalIP>::Instance();
    if (!ip) return;
    // Set only once the address is known: a return after this point without a request would leave
    // the check pending and block later ones. The shot is noted because the selection can change
    // before the reply.
    linesCheck_ = LinesCheck{m_curObj, narration};
    // The JSON is built first and escaped afterwards, so quotes, ampersands or spaces in the text
    // neither break the JSON nor cut the query short.
    const std::string wd = engine::text::escapeQueryValue(nlohmann::json{{"message", text}}.dump());
    auto request = engine::WebRequest::get(ip->sensitivewd + wd);
    request.header("Content-Type", "application/json;charset=utf-8");
    engine::Ref<VideoEditor> self(*this);
    StartCoroutine(editor::requestText(
        std::move(request),
        [self](const std::string& reply) {
            if (!self || !self->linesCheck_) return;
            // Copied and released before the reply is examined, so that an unreadable or dropped
            // reply still lets the next check start.
            auto target = *self->linesCheck_;
            self->linesCheck_.reset();
            auto checked = checkedText(reply);
            if (!checked) return;
            if (target.shot != self->m_curObj) {
                engine::Log::warning("sensitive-word reply for a shot that is no longer current: dropped");
                return;
            }
            if (target.narration) {
                show(self->m_uisceneObj, true);
                // The text is stored in the shot's narration frame before playbackNarrator starts
                // on that shot's button.
                self->PangBaiBtnFun(checked->first, checked->second);
                show(self->m_narratorObj, false);
                self->playbackNarrator(part(self->m_curObj, "RoundLayer"));
                return;
            }
            auto d = director();
            if (!d) return;
            CmdU2MSubtitles cmd;
            cmd.actor = modelName();
            cmd.subtitles = checked->first;
            cmd.badCount = checked->second;
            // The director's frame is changed first; SetBigJson then works from that edit, so the
            // two must stay in this order.
            d->setCurFrameActorSubtitles(&cmd);
            self->SetBigJson();
            self->showLinesResult(checked->first);
            self->ShowVoicePanel();
        },
        [self] {
            // A failed request must release the check too, or sendLinesCheck would ignore every
            // later submission.
            if (self) self->linesCheck_.reset();
        }));
}

// Common end of checked lines and task lines. The label written here is also the source for
// MakeVoice and for the next fillLinesInput, so it has to match what the director was given.
void VideoEditor::showLinesResult(const std::string& text) {
    show(m_curLinesObj, false);
    show(m_uisceneObj, true);
    setDoneButton();
    editor::setText(lines, text);
    showSubtitleOverlay(text);
}

// Typed text goes through the check and is applied when the reply comes. An empty field means the
// lines are removed, which needs no check and is done right here.
void VideoEditor::onclick_commitLines() {
    ScreenAdapter::showTabBar(true);
    auto field = linesInput();
    const std::string typed = field ? field->text() : std::string();
    if (!typed.empty()) {
        sendLinesCheck(typed, false);
        return;
    }
    auto d = director();
    if (!d) return;
    CmdU2MSubtitles cmd;
    cmd.actor = modelName();
    d->setCurFrameActorSubtitles(&cmd);
    auto data = actionData(m_curObj);
    // The director's frame now has no subtitles; it is read back so that the shot's own copy
    // agrees with it.
    if (auto frame = playedFrame(); frame && data) data->m_data = *frame;
    show(m_curLinesObj, false);
    show(m_uisceneObj, true);
    editor::setText(lines, "");
    showSubtitleOverlay("");
    // With its lines removed and no action on its first role, the shot is marked as unmodified
    // again. If that role has an action, the mark read back from the director stays.
    if (data && !data->m_data.m_roles.empty() && data->m_data.m_roles[0].action().empty())
        data->m_data._isData = "未修改";
    CloseVoicePanel();
}

// ---- the lines task ----

void VideoEditor::InitLinesTaskItemButton(const std::vector<std::string>& taskLines) {
    // The use label starts faint, at an alpha of 50/255 or about 0.2, and turns opaque when an
    // option is clicked.
    editor::setColour(lineTaskUseLabel, {1, 1, 1, 50 / 255.0f});
    for (size_t i = 0; i < taskLines.size(); ++i) {
        auto option = editor::instantiate(kLineTaskItem, linesTaskContent);
        if (!option) return;
        // Labels count from 1: the option at index 0 reads "选项1".
        editor::setText(childAt(option, 0), "选项" + std::to_string(i + 1));
        editor::setText(childAt(childAt(childAt(option, 1), 0), 0), taskLines[i]);
        engine::Ref<engine::GameObject> self = option;
        editor::onClick(childAt(option, 1), [this, self] {
            editor::setColour(lineTaskUseLabel, {1, 1, 1, 1});
            // The repaint must come before lastLinesTaskBut is moved, because it uses that field
            // to clear the previous option. In the other order the old option would stay marked as
            // chosen.
            SetLinesTaskButType(self, 1);
            lastLinesTaskBut = self;
        });
        linesTaskObjs.push_back(option);
    }
}

// A type other than 0 makes the option the chosen one and clears the previous one; 0 only clears
// the given option. Clicking the chosen option again clears and repaints it, so it stays chosen.
void VideoEditor::SetLinesTaskButType(const engine::Ref<engine::GameObject>& lineObj, int type) {
    if (!lineObj) return;
    if (type != 0) {
        if (lastLinesTaskBut) paintOption(lastLinesTaskBut, false);
        paintOption(lineObj, true);
    } else {
        paintOption(lineObj, false);
    }
}

void VideoEditor::ResetLinesTaskBut() {
    if (!lastLinesTaskBut) return;
    paintOption(lastLinesTaskBut, false);
    editor::setColour(lineTaskUseLabel, {1, 1, 1, 50 / 255.0f});
}

// Applies the chosen option at once. A task line is not typed by the user, so it skips
// sendLinesCheck and then follows the same steps as a checked line.
void VideoEditor::AddTaskLines() {
    if (!lastLinesTaskBut) return;
    ScreenAdapter::showTabBar(true);
    const std::string line = editor::textOf(editor::textAt(childAt(childAt(childAt(lastLinesTaskBut, 1), 0), 0)));
    auto d = director();
    if (!d) return;
    CmdU2MSubtitles cmd;
    cmd.actor = modelName();
    cmd.subtitles = line;
    d->setCurFrameActorSubtitles(&cmd);
    SetBigJson();
    showLinesResult(line);
    ShowVoicePanel();
}

// ---- narration ----

void VideoEditor::AddPlotForNarrator() {
    updateActionTagLine(m_curObj, 2);
    show(m_uisceneObj, false);
    show(m_narratorObj, true);
    if (auto field = narratorInput()) {
        auto data = narratorData(m_curObj);
        // The editor opens with the narration stored on the shot, so committing without typing
        // submits the same text again.
        field->setText(data ? data->m_data.m_speakAside : std::string());
        field->ActivateInputField();
    }
}

// A narration shot without text is deleted, not kept empty. Otherwise the panel stays open until
// the check replies, and the reply handler closes it.
void VideoEditor::CommitNarrator() {
    auto field = narratorInput();
    const std::string text = field ? field->text() : std::string();
    if (text.empty()) {
        show(m_uisceneObj, true);
        show(m_narratorObj, false);
        DeleteObj();
    } else {
        sendLinesCheck(text, true);
    }
}

// The variant for closeEditorsForExport: it applies the text without a check and with a count of
// 0, so the shot is up to date when it returns instead of after a reply. The argument only selects
// the overload.
void VideoEditor::CommitNarrator(int) {
    auto field = narratorInput();
    const std::string text = field ? field->text() : std::string();
    if (text.empty()) {
        show(m_uisceneObj, true);
        show(m_narratorObj, false);
        DeleteObj();
        return;
    }
    show(m_uisceneObj, true);
    PangBaiBtnFun(text, 0);
    show(m_narratorObj, false);
    playbackNarrator(part(m_curObj, "RoundLayer"));
}

// Writes the narration into the director's frame and copies that frame back to the shot. The aside
// mode is set before its text, and if either step is refused the shot's data stays as it was.
void VideoEditor::PangBaiBtnFun(const std::string& txt, int badCount) {
    auto d = director();
    if (!d) return;
    CmdU2MSetSpeakAsideMode mode;
    mode.b = true;
    CmdU2MSetSpeakAside aside;
    aside.speakAside = txt;
    aside.badCount = badCount;
    if (!d->SetSpeakAsideMode(&mode) || !d->SetSpeakAside(&aside)) return;
    auto frame = playedFrame();
    if (!frame) return;
    frame->_isData = txt.empty() ? "未修改" : "已修改";
    // Emptied before the frame is stored, so the shot's narration data carries no audio address.
    frame->m_audio.clear();
    if (auto data = narratorData(m_curObj)) data->m_data = *frame;
    if (d->m_curFrame) d->m_curFrame->_isData = "已修改";
}

void VideoEditor::CancelNarrator() {
    show(m_uisceneObj, true);
    show(m_narratorObj, false);
    auto data = narratorData(m_curObj);
    // Typed text is dropped. A new shot cancelled before its first commit has no stored narration
    // and is removed, while one that already holds text survives with that text.
    if (data && data->m_data.m_speakAside.empty()) DeleteObj();
}

std::string VideoEditor::linesText() const { return lines ? lines->text() : std::string(); }

void VideoEditor::closeEditorsForExport() {
    // Whether the panel is open has to be tested before it is hidden below. Unlike the narration,
    // text still in the lines editor is not applied; its panel is just closed.
    if (m_narratorObj && m_narratorObj->activeSelf()) CommitNarrator(1);
    show(m_narratorObj, false);
    show(m_curLinesObj, false);
}

}  // namespace avm
