/*
 * Records the microphone into a clip held by an AudioSource, trims it, saves it as a WAV file and
 * tells the host where it lies. StartRecord begins a capture; Stop ends it and hands over to
 * ProcessVoiceData, which cuts, saves and then calls updateOSS_Voice. The clip on the AudioSource
 * is the state these steps share, and Play uses it too. The length comes from the editor's
 * m_voiceTime, which is read as the seconds left of the limit, not the seconds spoken.
 */
#include "storyboard_editor/RecordVoice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Microphone.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/resources/AssetStore.h"
#include "engine/fs/Paths.h"
#include "engine/text/FloatText.h"
#include "engine/time/Time.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"
#include "foundation/messages/MessageRecords.h"
#include "storyboard/PlotDirector.h"
#include "storyboard/StoryboardMessages.h"
#include "storyboard/TheatreInfo.h"
#include "storyboard_editor/EditorScene.h"
#include "storyboard_editor/PlotData.h"
#include "storyboard_editor/VideoEditor.h"

namespace avm {

namespace {

// A full capture is 11000 * 15 = 165000 samples per channel. CutBlankSection divides by kSeconds
// to get the rate back, so captures must be started with this same length.
constexpr int kRate = 11000;
constexpr int kSeconds = 15;

void sendEmpty(const char* id) {
    Msg msg;
    msg.id = id;
    msg.data = "";
    MsgMgr::SendMsg(JsonTool::Serialize(msg));
}

// Writes the low byte first, as WAV requires: 11000 is 0x2AF8, so four bytes come out as F8 2A 00
// 00.
void putLE(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

void RecordVoice::Start() {
    goAudioSource = gameObject().GetComponent<engine::AudioSource>();
    isStart = true;
}

// Looks the source up again when the cached Ref is empty and adds one as a last resort, so setting
// a clip does not depend on Start having run.
engine::Ref<engine::AudioSource> RecordVoice::player() {
    if (!goAudioSource) goAudioSource = gameObject().GetComponent<engine::AudioSource>();
    if (!goAudioSource) goAudioSource = gameObject().AddComponent<engine::AudioSource>();
    return goAudioSource;
}

// Unlike player(), this does not create a source; without one there is simply no recording.
engine::Ref<engine::AudioClip> RecordVoice::recording() const {
    return goAudioSource ? goAudioSource->clip() : engine::Ref<engine::AudioClip>{};
}

void RecordVoice::setRecording(engine::Ref<engine::AudioClip> clip) {
    if (auto p = player()) p->setClip(std::move(clip));
}

void RecordVoice::StartRecord() {
    auto& mic = engine::Microphone::current();
    auto editor = Singleton<VideoEditor>::Instance();
    if (mic.devices().empty()) {
        if (editor) {
            editor->display_Warning("未检测到麦克风");
            editor->resetVoice();
        }
        m_canVoice = false;
        return;
    }
    // Ends any capture still running before a new one begins.
    mic.End("");
    startRecVoice();
    if (!recording()) {
        // The device did not start: this hold records nothing; its release returns the panel to its empty state.
        m_canVoice = false;
        if (editor) editor->display_Warning("录音异常,请重试!");
        return;
    }
    // Sent only once a clip exists, so a failed start is not announced to the host.
    sendEmpty("2001");
}

// Raises m_canVoice before the outcome is known; StartRecord lowers it again when no clip came
// back.
void RecordVoice::startRecVoice() {
    m_canVoice = true;
    setRecording(engine::Microphone::current().Start("", false, kSeconds, kRate));
}

void RecordVoice::Stop() {
    // Sent ahead of the checks, so the host hears of the release even when no capture was running.
    sendEmpty("2002");
    auto& mic = engine::Microphone::current();
    if (mic.devices().empty() || !mic.IsRecording("")) return;
    mic.End("");
    isStart = true;
    if (!recording()) {
        if (auto editor = Singleton<VideoEditor>::Instance()) {
            editor->display_Warning("录音异常,请重试!");
            editor->resetVoice();
        }
        return;
    }
    ProcessVoiceData();
}

engine::Ref<engine::AudioClip> RecordVoice::CutBlankSection(const engine::Ref<engine::AudioClip>& clip, float time) {
    if (!clip || time < 0) return clip;
    // With 11.4 seconds left, 3.6 were used, which rounds up to 4: 4 * 11000 = 44000 samples are
    // kept per channel. Rounding up keeps the end of the speech at the cost of up to a second of
    // extra sound.
    const int rate = clip->samples() / kSeconds;
    const int keep = rate * static_cast<int>(std::ceil(kSeconds - time));
    std::vector<float> samples(static_cast<size_t>(keep) * clip->channels());
    clip->GetData(samples, 0);
    auto cut = engine::AudioClip::Create(clip->name(), keep, clip->channels(), rate, false);
    cut->SetData(samples, 0);
    // The new clip is handed to the asset store, which returns the Ref that callers hold.
    return engine::Engine::current().assets().add(std::move(cut));
}

void RecordVoice::ProcessVoiceData() {
    auto editor = Singleton<VideoEditor>::Instance();
    auto d = Singleton<PlotDirector>::Instance();
    if (!editor) return;
    // The capture is remembered before setRecording replaces it, since it has to be destroyed
    // afterwards.
    auto capture = recording();
    auto cut = CutBlankSection(capture, editor->m_voiceTime);
    setRecording(cut);
    // The source already points to the cut here. The comparison matters because CutBlankSection
    // returns the capture itself for a negative time, and destroying that would lose the
    // recording.
    if (cut != capture) engine::Destroy(capture);  // the 15-second capture is not kept beside its cut
    // A hold that ran past the limit lasted 15 seconds, not more.
    if (d && d->m_curFrame)
        d->m_curFrame->recordTime = static_cast<int>(std::ceil(kSeconds - std::max(0.0f, editor->m_voiceTime)));
    const std::string name = "RecVoice" + engine::text::formatFloat(engine::Time::time());
    // A missing clip yields an empty path and so takes the same failure route as a failed write.
    const std::string path = cut ? SaveWav::SaveVoiceFile(name, *cut) : std::string();
    if (path.empty()) {
        editor->display_Warning("录音保存失败");
        editor->resetVoice();
        return;
    }
    // Must be set before updateOSS_Voice, which takes the path from here.
    m_filePath = path;
    if (auto button = editor::part(m_curObj, "VideoButton"))
        if (auto data = button->GetComponent<PlotData>()) data->_audioClip = cut;
    updateOSS_Voice();
}

// Passes the file's path, not its bytes. The waiting panel and isVoiceFunType are set before the
// message goes out, so they are in place for whatever answers it.
void RecordVoice::updateOSS_Voice() {
    auto editor = Singleton<VideoEditor>::Instance();
    auto d = Singleton<PlotDirector>::Instance();
    if (editor) {
        editor::show(editor->_waitUpPanel, true);
        editor::setText(editor->VeiceText, "生成中");
    }
    auto info = Singleton<TheatreInfo>::Instance();
    ExportData message;
    message.data.functionType = "600";
    message.data.relationId = info ? info->theatreID : std::string();
    message.data.ossFilePath = m_filePath;
    message.data.UUID = d ? d->getUUID() : std::string();
    if (d) d->isVoiceFunType = true;
    MsgMgr::SendMsg(JsonTool::Serialize(message));
}

// p can be used after the check because a recording exists only on a source that player() has
// found or made.
void RecordVoice::Play() {
    auto p = player();
    if (!recording()) {
        if (auto editor = Singleton<VideoEditor>::Instance()) editor->display_Warning("未找到录音文件");
        return;
    }
    p->Play();
}

std::string SaveWav::wavBytes(const engine::AudioClip& clip) {
    const auto& samples = clip.data();
    const std::uint32_t dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    const std::uint32_t channels = static_cast<std::uint32_t>(clip.channels());
    const std::uint32_t rate = static_cast<std::uint32_t>(clip.frequency());
    std::string out;
    out.reserve(HEADER_SIZE + dataSize);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36 plus the data. For 44000
    // mono samples the data is 88000 bytes and this field 88036.
    putLE(out, 36 + dataSize, 4);
    out += "WAVEfmt ";
    putLE(out, 16, 4);
    putLE(out, 1, 2);
    putLE(out, channels, 2);
    putLE(out, rate, 4);
    // Bytes per second, then bytes per sample frame: 22000 and 2 for mono at 11000.
    putLE(out, rate * channels * 2, 4);
    putLE(out, channels * 2, 2);
    putLE(out, 16, 2);
    out += "data";
    putLE(out, dataSize, 4);
    for (float v : samples) {
        // Clamping comes first because a value beyond the 16-bit range has no defined conversion.
        // 0.5 becomes 16383, -1 becomes -32767.
        const auto value = static_cast<std::int16_t>(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        putLE(out, static_cast<std::uint16_t>(value), 2);
    }
    return out;
}

std::string SaveWav::SaveVoiceFile(std::string fileName, const engine::AudioClip& clip) {
    // Only this copy is lowered for the test, so "Take.WAV" keeps its name and "take" becomes
    // "take.wav".
    std::string lower = fileName;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!lower.ends_with(".wav")) fileName += ".wav";
    const std::filesystem::path path =
        std::filesystem::path(engine::Engine::current().paths().persistentDataPath()) / fileName;
    // With an error code nothing is thrown here; a folder that could not be made shows up as a
    // failed write below.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    const std::string bytes = wavBytes(clip);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so the stream is tested only afterwards; a full disk may not
        // show before that.
        out.close();
        if (out) {
            engine::Log::info("录音文件：" + fileName + " 路径：" + path.string());
            return path.string();
        }
    }
    if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);  // no partial file stays
    engine::Log::error("录音文件写入失败：" + path.string());
    return {};
}

}  // namespace avm
