// The voice panel: holding the record button, the record sub-panel's confirm and cancel, the delete buttons and
// applying an audio address to the current shot.
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/common/Singleton.h"
#include "storyboard/PlotDirector.h"
#include "storyboard_editor/BottomSheet.h"
#include "storyboard_editor/DubSelect.h"
#include "storyboard_editor/EditorScene.h"
#include "storyboard_editor/PlotData.h"
#include "storyboard_editor/RecordVoice.h"
#include "storyboard_editor/VideoEditor.h"

namespace avm {

using editor::part;
using editor::show;

namespace {

// Records a voice clip while a button is held and ties it, or an uploaded audio address, to the
// current shot. Pressing the button raises isVoice; voiceStep then starts the shared RecordVoice
// once and counts m_voiceTime down until release or timeout. Opening the record sub-panel saves
// the shot's address and clip in LasteVioce and clip, so that cancelling can go back to them.
// setAudio writes an address into the shot and sends it to the PlotDirector.
engine::Ref<RecordVoice> recorder() { return Singleton<RecordVoice>::Instance(); }

}  // namespace

// One time step of a held recording; it has to run repeatedly, because the countdown subtracts the
// frame's delta time. It returns false before touching the countdown when the frame's first role
// has no action or there is no recorder.
bool VideoEditor::voiceStep() {
    const PlotFrame* frame = currentActionFrame();
    if (!frame || frame->m_roles.empty() || frame->m_roles[0].action().empty()) {
        display_Warning("请先选择一个动作");
        return false;
    }
    auto rec = recorder();
    if (!rec) return false;
    // A one-shot latch: clearing it keeps the following steps from calling StartRecord again.
    // resetVoice2 sets it once more for the next take.
    if (rec->isStart) {
        rec->isStart = false;
        rec->StartRecord();
        rec->m_curObj = m_curObj;
        editor::setText(VeiceText, "松开完成配音");
        show(m_playVoice, false);
    }
    m_voiceTime -= engine::Time::deltaTime();
    // The bar empties between 15 and 0.5 seconds: at 15 the fill is 14.5 / 14.5 = 1, at 7.75 it is
    // 0.5, and at 0.5 it is 0, half a second before the recording stops.
    if (auto fill = part(m_RecordPanel, "VoiceBut/Process_Image"))
        if (auto image = fill->GetComponent<engine::Image>()) image->setFillAmount((m_voiceTime - 0.5f) / 14.5f);
    if (m_voiceTime <= 0) {
        isVoice = false;
        rec->Stop();
        editor::setText(VeiceText, "试听");
        show(m_playVoice, true);
        show(SideImage, false);
    }
    return true;
}

// Recording does not begin here: StartRecord waits for voiceStep, which first checks that the shot
// has an action.
void VideoEditor::onclick_VoiceDown() {
    isVoice = true;
    show(SideImage, true);
    show(_VoiceSaveBut, true);
}

void VideoEditor::onclick_VoiceUp() {
    auto rec = recorder();
    // m_canVoice decides whether the take counts. If set, the recording is stopped and kept, and
    // the flag has to be set again for a later take; otherwise resetVoice throws the take away.
    if (rec && rec->m_canVoice) {
        isVoice = false;
        rec->Stop();
        rec->m_canVoice = false;
    } else {
        resetVoice();
    }
    show(SideImage, false);
}

// Returns recorder, bar and countdown to their start together: a fill of 1 matches an m_voiceTime
// of 15.
void VideoEditor::resetVoice2() {
    isVoice = false;
    if (auto rec = recorder()) {
        rec->isStart = true;
        rec->setRecording({});
    }
    show(m_playVoice, false);
    if (auto fill = part(m_RecordPanel, "VoiceBut/Process_Image"))
        if (auto image = fill->GetComponent<engine::Image>()) image->setFillAmount(1);
    m_voiceTime = 15;
    editor::setText(VeiceText, "长按添加配音");
}

void VideoEditor::resetVoice() {
    resetVoice2();
    editor::setText(part(m_ViocePanel, "RecordPanelBut/Text"), "语音配音");
    show(_VoiceSaveBut, true);
    DeletViceButSet(0);
}

// Type 0 hides both delete buttons, 1 shows both with the first child of DeletVoiceBut, and 2
// shows DeletVoiceBut alone with its second child. Other values change nothing.
void VideoEditor::DeletViceButSet(int type) {
    switch (type) {
        case 0:
            show(DeletVoiceBut, false);
            show(DeletVoiceBut2, false);
            break;
        case 1:
            show(DeletVoiceBut, true);
            show(editor::childAt(DeletVoiceBut, 0), true);
            show(editor::childAt(DeletVoiceBut, 1), false);
            show(DeletVoiceBut2, true);
            break;
        case 2:
            show(DeletVoiceBut, true);
            show(editor::childAt(DeletVoiceBut, 0), false);
            show(editor::childAt(DeletVoiceBut, 1), true);
            show(DeletVoiceBut2, false);
            break;
        default: break;
    }
}

void VideoEditor::onclick_playVoice() {
    if (auto rec = recorder()) rec->Play();
}

void VideoEditor::onclick_deleteVoiceData() {
    if (auto* frame = currentActionFrame()) frame->m_audio.clear();
    resetVoice();
    if (!editor::textOf(lines).empty()) resetDub();
}

void VideoEditor::ShowVoicePanel() {
    auto d = Singleton<PlotDirector>::Instance();
    if (d && d->m_businessType == "5") {
        auto entry = part(m_ViocePanel, "DubPanelBut");
        editor::setColour(entry, {1, 1, 1, 80 / 255.0f});
        editor::setColour(part(entry, "Text"), {202 / 255.0f, 202 / 255.0f, 202 / 255.0f, 120 / 255.0f});
    }
    show(m_ViocePanel, true);
}

void VideoEditor::CloseVoicePanel() { show(m_ViocePanel, false); }

void VideoEditor::ShowRecordPanel() {
    ScreenAdapter::showTabBar(false);
    MsgMgr::Statistics("unity_add_dubbing");
    PlotDirector::SetEditCompleteDisplay("1102", "0", "");
    editor::setText(RecordLine, editor::textOf(lines));
    show(m_RecordPanel, true);
    show(m_DubPanel, false);
    const PlotFrame* frame = currentActionFrame();
    // Snapshot for cancelling, taken before a new take can replace the recording. A missing frame
    // is saved as an empty address.
    LasteVioce = frame ? frame->m_audio : std::string();
    auto rec = recorder();
    clip = rec ? rec->recording() : engine::Ref<engine::AudioClip>{};
    if (!clip) {
        show(_VoiceSaveBut, true);
    } else {
        show(_VoiceSaveBut, false);
        show(m_playVoice, true);
        editor::setText(VeiceText, "试听");
    }
}

void VideoEditor::ClosVoicePanel() {
    show(m_RecordPanel, false);
    show(m_DubPanel, false);
    setAudio(LasteVioce);
    if (!clip) {
        onclick_deleteVoiceData();
    } else if (auto rec = recorder()) {
        rec->setRecording(clip);
        if (auto button = part(rec->m_curObj, "VideoButton"))
            if (auto data = button->GetComponent<PlotData>()) data->_audioClip = clip;
        show(m_playVoice, true);
        editor::setText(VeiceText, "试听");
    }
    CloseLinesSonPanel();
}

void VideoEditor::ClosVoiceSonPanel() {
    if (!editor::textOf(lines).empty()) resetDub();
    show(m_RecordPanel, false);
    auto rec = recorder();
    if (rec && rec->recording()) {
        editor::setText(part(m_ViocePanel, "RecordPanelBut/Text"), "重配");
        DeletViceButSet(1);
    } else {
        DeletViceButSet(0);
        resetVoice();
    }
    LasteVioce.clear();
    CloseLinesSonPanel();
}

void VideoEditor::CloseLinesSonPanel() {
    setDoneButton();
    ScreenAdapter::showTabBar(true);
}

void VideoEditor::setAudio(const std::string& AudioPath) {
    auto d = Singleton<PlotDirector>::Instance();
    if (!d) return;
    // Without a played frame nothing is stored, yet the music command still goes out. m_data
    // receives a copy of the frame, so it has to be assigned after m_audio to carry the new
    // address.
    if (auto frame = playedFrame()) {
        frame->m_audio = AudioPath;
        if (auto data = actionData(m_curObj)) data->m_data = *frame;
    }
    CmdU2MSetPlotFrameCurMusic cmd;
    cmd.music = AudioPath;
    cmd.loop = false;
    d->SetPlotFrameMusicCur(&cmd);
}

void VideoEditor::voiceUploaded(const std::string& ossUrl) {
    show(_waitUpPanel, false);
    show(m_playVoice, true);
    show(_VoiceSaveBut, false);
    editor::setText(VeiceText, "试听");
    setAudio(ossUrl);
}

}  // namespace avm
