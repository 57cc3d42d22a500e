// The dub sub-panel: a synthetic voice speaks the current shot's lines; its address becomes the shot's audio.
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/web/WebOperation.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"
#include "foundation/web/GlobalIP.h"
#include "foundation/web/UserToken.h"
#include "storyboard/PlotDirector.h"
#include "storyboard_editor/BottomSheet.h"
#include "storyboard_editor/DubSelect.h"
#include "storyboard_editor/EditorScene.h"
#include "storyboard_editor/EditorWeb.h"
#include "storyboard_editor/VideoEditor.h"

namespace avm {

using editor::part;
using editor::show;

namespace {

// The synthesis reply. onDubReply accepts it only when code is the text "200" and data, the
// address of the finished audio, is not empty; anything else takes the failure path.
struct RoleMesData {
    std::string code;
    std::string message;
    std::string data;
};
AVM_RECORD(RoleMesData, code, message, data)

void sheetState(int state) {
    if (auto drag = Singleton<DragCanvas>::Instance()) drag->SetCanvasV2(state);
}

// Downloads the WAV at the address; the callback gets the clip, and nothing is called on a failure (logged).
engine::Routine loadAudio(std::string path, std::function<void(engine::Ref<engine::AudioClip>)> done) {
    auto op = engine::WebRequest::get(path).toAudio(engine::AudioType::Wav).send();
    co_await op;
    auto clip = op->result().succeeded() ? op->result().audio.as<engine::AudioClip>() : engine::Ref<engine::AudioClip>{};
    if (!clip) {
        engine::Log::error("dub audio: " + op->result().text());
        co_return;
    }
    clip->setIs3D(true);
    if (done) done(clip);
}

}  // namespace

// The player sits on the dub panel and is added on first use, so callers need to test only for a
// missing panel. The clip it holds doubles as the record of whether a dub is loaded.
engine::Ref<engine::AudioSource> VideoEditor::dubPlayer() const {
    if (!m_DubPanel) return {};
    auto source = m_DubPanel->GetComponent<engine::AudioSource>();
    return source ? source : m_DubPanel->AddComponent<engine::AudioSource>();
}

void VideoEditor::ShowDubPanel() {
    auto d = Singleton<PlotDirector>::Instance();
    if (d && d->m_businessType == "5") {
        display_Warning("当前不支持声优选择");
        return;
    }
    sheetState(4);
    ScreenAdapter::showTabBar(false);
    MsgMgr::Statistics("unity_add_aidubbing");
    PlotDirector::SetEditCompleteDisplay("1102", "0", "");
    show(m_RecordPanel, false);
    show(m_DubPanel, true);
    const PlotFrame* frame = currentActionFrame();
    // The address and the clip held at opening are remembered together, because a synthesis
    // replaces both. ClosDubPanel puts them back from here, so both must be taken before MakeVoice
    // can run.
    LasteVioce = frame ? frame->m_audio : std::string();
    auto player = dubPlayer();
    clip = player ? player->clip() : engine::Ref<engine::AudioClip>{};
    show(_DubSaveBut, !clip);
}

// Leaves the panel without keeping what was made in it: the address remembered by ShowDubPanel
// goes back through setAudio, whereas ClosDubSonPanel is the exit that keeps the new voice.
void VideoEditor::ClosDubPanel() {
    show(m_RecordPanel, false);
    show(m_DubPanel, false);
    setAudio(LasteVioce);
    if (!clip) {
        onclick_deleteVoiceData();
    } else {
        // The player may by now hold the clip of a newer synthesis, so it gets back the one it had
        // when the panel opened.
        if (auto player = dubPlayer()) player->setClip(clip);
        if (auto list = Singleton<DubSelect>::Instance()) list->ResetItem();
    }
    CloseLinesSonPanel();
    sheetState(3);
}

// Keeps the dub. LasteVioce is emptied because the earlier address is no longer wanted.
void VideoEditor::ClosDubSonPanel() {
    resetVoice();
    editor::setText(part(m_ViocePanel, "DubPanelBut/Text"), "重选");
    show(m_DubPanel, false);
    LasteVioce.clear();
    if (auto list = Singleton<DubSelect>::Instance()) {
        // clipGameObj is the item MakeVoice noted when it sent the request, so a voice merely
        // tapped afterwards is not taken for the one that was synthesised.
        list->MakeObj = list->clipGameObj;
        list->ResetItem();
    }
    DeletViceButSet(2);
    CloseLinesSonPanel();
    sheetState(3);
}

// Sends the shown lines to the synthesis service. isCallServer is the gate that lets one request
// run at a time: it closes here and opens again in onDubReply, onDubFailed or resetDub.
void VideoEditor::MakeVoice() {
    const std::string text = editor::textOf(lines);
    if (text.empty()) {
        display_Warning("请先添加台词");
        return;
    }
    if (!isCallServer) return;
    auto list = Singleton<DubSelect>::Instance();
    auto ip = Singleton<GlobalIP>::Instance();
    if (!list || !ip) return;
    // The gate closes only after the list and the addresses were found. Closing it earlier would
    // leave it shut on those returns, with no reply coming to open it.
    isCallServer = false;
    show(m_DubMaking, true);
    editor::setText(m_DubText, "制作中");
    list->clipGameObj = list->TempItem;
    engine::Log::info("这个是声音类型" + list->DubType);
    nlohmann::ordered_json body;
    body["content"] = text;
    // The service gets the voice id as a number: a DubType of "12" is sent as 12, and text that
    // does not start with a number becomes 0.
    body["virtualDubId"] = std::atoi(list->DubType.c_str());
    auto request = engine::WebRequest::post(ip->roleEmojiUrl).body(body.dump());
    request.header("Content-Type", "application/json");
    request.header("kp-token", CurrentUserToken());
    const unsigned serial = ++dubSerial_;
    engine::Ref<VideoEditor> self(*this);
    StartCoroutine(editor::requestText(
        std::move(request), [self, serial](const std::string& reply) { if (self) self->onDubReply(reply, serial); },
        [self, serial] { if (self) self->onDubFailed(serial); }));
}

// Ends a synthesis that failed in transport or came back with an unusable reply; onDubReply calls
// it too. It opens the gate again so that the user can retry.
void VideoEditor::onDubFailed(unsigned serial) {
    if (serial != dubSerial_) return;
    dubSerial_ = 0;
    isCallServer = true;
    show(m_DubMaking, false);
    editor::setText(m_DubText, "立即生成");
    display_Warning("生成失败");
}

void VideoEditor::onDubReply(const std::string& reply, unsigned serial) {
    // A synthesis for a shot left since (resetDub) is dropped.
    if (serial != dubSerial_) {
        engine::Log::info("dub reply for an earlier shot: dropped");
        return;
    }
    // Stays empty when the text cannot be parsed, so a malformed reply and a refused one end in
    // the same failure branch below.
    std::optional<RoleMesData> mes;
    try {
        mes = JsonTool::Deserialize<RoleMesData>(reply);
    } catch (const std::exception& e) {
        engine::Log::warning(std::string("dub reply: ") + e.what());
    }
    if (!mes || mes->code != "200" || mes->data.empty()) {
        onDubFailed(serial);
        return;
    }
    dubSerial_ = 0;
    isCallServer = true;
    dubPath = mes->data;
    m_Dubing = true;
    // The result is applied in a later step instead of here. m_Dubing is tested again inside
    // because resetDub can withdraw the step before it runs.
    action = [this] {
        if (!m_Dubing) return;
        // The shot gets the address at once, before the download; the clip fetched below serves
        // the audition in this panel.
        setAudio(dubPath);
        engine::Ref<VideoEditor> me(*this);
        StartCoroutine(loadAudio(dubPath, [me](engine::Ref<engine::AudioClip> loaded) {
            if (!me) return;
            if (auto player = me->dubPlayer()) {
                player->setClip({});
                player->setClip(loaded);
            }
            show(me->m_DubAudition, true);
            show(me->m_DubMaking, false);
            editor::setText(me->m_DubText, "试听");
            show(me->_DubSaveBut, false);
        }));
        m_Dubing = false;
    };
}

void VideoEditor::resetDub() {
    show(m_DubAudition, false);
    show(m_DubMaking, false);
    if (auto list = Singleton<DubSelect>::Instance()) list->ResetFirstItem();
    editor::setText(m_DubText, "立即生成");
    if (auto player = dubPlayer()) player->setClip({});
    editor::setText(part(m_ViocePanel, "DubPanelBut/Text"), "虚拟声优");
    show(_DubSaveBut, true);
    DeletViceButSet(0);
    // A synthesis still under way belongs to the shot being left.
    if (dubSerial_ != 0) {
        // A reply that is ignored returns before it touches isCallServer, so the gate has to be
        // opened here or MakeVoice would keep returning early.
        dubSerial_ = 0;
        isCallServer = true;
    }
    // A synthesis may have finished with its step still waiting. Without these two lines that step
    // would hand the old shot's address to setAudio after the selection has moved on.
    m_Dubing = false;
    action = nullptr;
}

void VideoEditor::resetDubVoice() {
    show(m_DubAudition, false);
    dubPath.clear();
    editor::setText(m_DubText, "立即生成");
}

void VideoEditor::playDubVoice() {
    if (dubPath.empty()) {
        engine::Log::info("没有音频");
        return;
    }
    if (auto player = dubPlayer()) player->Play();
}

}  // namespace avm
