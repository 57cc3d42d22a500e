// The showcase's AI-chat preview (typed-out bubble, speaking rhythm, voices) and its video export.
#include <nlohmann/json.hpp>

#include "avatar/AvatarModel.h"
#include "avatar/AvatarRecords.h"
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/camera/Camera.h"
#include "engine/fs/Paths.h"
#include "engine/image/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/recorder/Recorder.h"
#include "engine/recorder/RecorderInputs.h"
#include "engine/time/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavReader.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/AssetStore.h"
#include "engine/resources/Resources.h"
#include "engine/core/Engine.h"
#include "engine/text/Parse.h"
#include "engine/text/Utf16.h"
#include "engine/ui/Text.h"
#include "engine/web/WebOperation.h"
#include "engine/web/WebRequest.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "showcase/SceneCMainGame.h"

namespace avm {

namespace {

// Plays one line of an AI chat as a preview, loads clips and voices ahead of it, and records the
// scene to a video file. AiPreview sets off the action, bubble, rhythm and sound, then returns
// while coroutines and timers carry on; AiPrestrain fills AllAudioClip and allAnimationClip_
// beforehand, so that lines can start without a download. The names below identify those timers
// and coroutines, so starting and stopping must use the same one. For video, StartAiVideo has to
// come before ExportAiVideo, and both clean up through endRecording.
constexpr const char* kTypewriter = "typewriter";
constexpr const char* kRhythm = "speakingRhythm";
constexpr const char* kPrestrainCheck = "prestrainCheck";

// The text is expected on the bubble's first child. A missing bubble, or one without children,
// gives an empty reference, which callers test.
engine::Ref<engine::Text> bubbleText(const engine::Ref<engine::GameObject>& bubble) {
    if (!bubble || bubble->transform().childCount() == 0) return {};
    return bubble->transform().GetChild(0).gameObject().GetComponent<engine::Text>();
}

// The voice at `url`, or nothing when it cannot be fetched or read.
engine::Ref<engine::AudioClip> readVoice(engine::Engine& engine, const engine::WebResult& result,
                                         const std::string& url) {
    if (!result.succeeded()) {
        engine::Log::warning("voice download failed: " + url + " " + result.error);
        return {};
    }
    auto clip = engine::readWav(result.body, url);
    // A sound of zero length is treated like an unreadable one, so callers never receive a clip
    // with nothing to play.
    if (!clip || clip->length() <= 0) {
        engine::Log::warning("voice is not a readable sound: " + url);
        return {};
    }
    // The asset store takes ownership of the clip and the caller gets a reference to it.
    return engine.assets().add(std::move(clip));
}

}  // namespace

// Voices and the sound effect share one source on the main camera object, added on first use, so a
// later call takes the source over from an earlier one.
void SceneCMainGame::playOnCameraSource(engine::Ref<engine::AudioClip> clip) {
    if (!mainCameraObject || !clip) return;
    auto source = mainCameraObject->GetComponent<engine::AudioSource>();
    if (!source) source = mainCameraObject->AddComponent<engine::AudioSource>();
    source->setClip({});
    source->setClip(clip);
    source->Play();
}

bool SceneCMainGame::AiPreview(const CmdU2MAiPreview* record) {
    const auto& cmd = requireRecord(record);
    SceneCRole& role = *currentRole();
    // 1. action
    if (!cmd.aiActionId.empty()) {
        playOn(role, cmd.aiActionId, {cmd.positionX, cmd.positionY, cmd.positionZ}, {0, cmd.rotationY, 0});
    } else if (businessType2 != "30" && main.model) {
        // Without an action the model is only turned to the requested angle, except when
        // businessType2 is "30", where it keeps its rotation.
        main.model->transform().setLocalEulerAngles({0, cmd.rotationY, 0});
    }
    // 2. expression
    emojiOn(role, cmd.aiEmojiId);
    // 3. camera move, with the planes enlarged for it
    if (!cmd.cameraType.empty()) {
        // The factor 1.3 matches the one SetPreview uses for a moving camera. It is applied to the
        // stored unscaled size, so repeated previews do not enlarge the plane further.
        PlayCameraAnim(cmd.cameraType);
        setPlaneScale(ScenePlane, sceneImageWidth * 1.3f, sceneImageHeight * 1.3f);
        setPlaneScale(ScenePlaneGif, 0.648f, 1.152f);
        setPlaneScale(SceneVideoPlane, 0.648f, 1.152f);
    }
    // 4. bubble
    if (cmd.chatContent.empty()) {
        if (ChatContent) ChatContent->SetActive(false);
    } else {
        if (ChatContent) ChatContent->SetActive(true);
        // Stopped before chatContent is replaced: the coroutine reads that member at each step but
        // measured its length at the start, so old length and new text would mix.
        StopCoroutine(kTypewriter);
        chatContent = cmd.chatContent;
        if (cmd.chatContentRoleType == 2 || cmd.chatContentRoleType == 1) {
            // The speaker's name is kept apart from the typed text, so it stands complete from the
            // first step and its markup is not cut in the middle.
            startText = cmd.chatContentRoleType == 2
                            ? "<color=#FB4E4A><size=32>" + cmd.chatContentTaName + ":</size></color>\n"
                            : "<color=#DEC480><size=32>我:</size></color>\n";
            texIndex = 0;
            StartCoroutine(typewriter(), kTypewriter);
        } else if (auto text = bubbleText(ChatContent)) {
            // Other role types get the whole text at once, without a name line.
            text->setText(cmd.chatContent);
        }
    }
    // 5. speaking rhythm: one rhythm at a time
    CancelInvoke(kRhythm);
    if (cmd.contentTime.empty()) {
        texChatContentRoleType = 0;
    } else {
        // Milliseconds become seconds. "3500" gives 3.5, and with one taken off per tick
        // speakingRhythm speaks at 0, 1, 2 and 3 s; the tick at 4 s finds -0.5 and ends the timer.
        texChatContentRoleType = engine::text::parseFloat(cmd.contentTime) / 1000.0f;
        InvokeRepeating(kRhythm, 0.0f, 1.0f);
    }
    // 6. voice
    if (!cmd.avatarAiChatRecordId.empty() && AllAudioClip.count(cmd.avatarAiChatRecordId) &&
        AllAudioClip[cmd.avatarAiChatRecordId]) {
        // A voice loaded ahead is preferred. The address is used only when no clip is stored under
        // the record id, which is also the case after a failed preload.
        playOnCameraSource(AllAudioClip[cmd.avatarAiChatRecordId]);
    } else if (!cmd.audioChatUrl.empty()) {
        StartCoroutine(playVoiceFrom(cmd.audioChatUrl));
    }
    // 7. sound effect
    if (!cmd.soundEffect.empty()) playOnCameraSource(engine::Resources::Load<engine::AudioClip>("audio/dialogue"));
    return true;
}

engine::Routine SceneCMainGame::typewriter() {
    auto text = bubbleText(ChatContent);
    // Counted in UTF-16 units, the same measure utf16Prefix cuts by. A byte count would be larger
    // for Chinese text and keep the loop running past the end.
    const size_t length = engine::text::utf16Length(chatContent);
    for (;;) {
        ++texIndex;
        co_await engine::seconds(0.08);
        // Five units appear one by one from 0.08 s to about 0.4 s; the sixth step finds 6 > 5,
        // writes the full text and ends. An empty text ends at the first step.
        if (static_cast<size_t>(texIndex) > length) {
            if (text) text->setText(startText + chatContent);
            co_return;
        }
        if (text) text->setText(startText + engine::text::utf16Prefix(chatContent, static_cast<size_t>(texIndex)));
    }
}

void SceneCMainGame::speakingRhythm() {
    if (texChatContentRoleType <= 0) {
        // The timer repeats until cancelled, so it has to stop itself once the time is used up.
        CancelInvoke(kRhythm);
        return;
    }
    if (auto avatar = BackAvatarModel()) avatar->Speak();
    texChatContentRoleType -= 1;
}

// The address is taken by value because the coroutine continues after the caller's record may be
// gone.
engine::Routine SceneCMainGame::playVoiceFrom(std::string url) {
    auto op = engine::WebRequest(engine::HttpMethod::Get, url).send();
    co_await op;
    playOnCameraSource(readVoice(gameObject().engine(), op->result(), url));
}

// Message "1304" reports that preloading has ended: animations are waited for first, then voices.
// Unreadable or empty lists do not fail the command; they just leave nothing to wait for.
bool SceneCMainGame::AiPrestrain(const CmdU2MAiPrestrain* record) {
    const auto& cmd = requireRecord(record);
    auto actions = JsonTool::Deserialize<std::vector<AiChatRecord>>(cmd.aiActionJson);
    // A new prestrain replaces the one before: its loader and its check stop.
    const std::uint64_t serial = ++prestrainSerial_;
    StopCoroutine("voiceLoader");
    CancelInvoke(kPrestrainCheck);
    // Cleared first, so that a count left by an interrupted loader cannot hold back the message
    // for this request.
    loadAudioNumber = 0;
    if (!cmd.audioJson.empty()) {
        auto voices = JsonTool::Deserialize<std::vector<AIAudioJson>>(cmd.audioJson);
        if (voices) {
            // The count must be set before the loader starts, since the loader counts it down.
            loadAudioNumber = static_cast<int>(voices->size());
            StartCoroutine(voiceLoader(std::move(*voices), serial), "voiceLoader");
        }
    }
    bool asked = false;
    auto pool = Singleton<PoolManger>::Instance();
    engine::Ref<SceneCMainGame> self(*this);
    if (actions && pool) {
        for (const auto& action : *actions) {
            if (action.actionId.empty()) continue;
            // Clips are loaded for the gender of main, whichever role is current.
            const std::string key = clipKey(main, action.actionId);
            if (allAnimationClip_.count(key) && allAnimationClip_[key]) continue;
            pool->LoadAnim(
                key,
                [self, key](const std::string&, engine::Ref<engine::AnimationClip> clip) {
                    if (self && clip) self->allAnimationClip_[key] = clip;
                },
                "");
            asked = true;
        }
    }
    // The pool may become idle after a newer request has begun. The serial then differs and this
    // older check sends nothing.
    auto check = [self, serial] {
        if (!self || self->prestrainSerial_ != serial) return;
        if (self->loadAudioNumber <= 0) MsgMgr::SendMsg("1304", "");
        else self->InvokeRepeating(kPrestrainCheck, 0.5f, 1.0f);
    };
    // With no clip requested there is nothing to wait for in the pool, so the voices are checked
    // at once.
    if (asked) whenPoolIdle(check);
    else check();
    return true;
}

void SceneCMainGame::prestrainCheck() {
    // Polled once a second while voices are outstanding. The timer is cancelled before the
    // message, so it goes out once per request.
    if (loadAudioNumber > 0) return;
    CancelInvoke(kPrestrainCheck);
    MsgMgr::SendMsg("1304", "");
}

engine::Routine SceneCMainGame::voiceLoader(std::vector<AIAudioJson> voices, std::uint64_t serial) {
    // Voices load one after another. The list is the coroutine's own copy and stays valid across
    // each wait.
    for (const auto& voice : voices) {
        auto op = engine::WebRequest(engine::HttpMethod::Get, voice.voiceUrl).send();
        co_await op;
        // Tested after the wait, since a newer request may have reset loadAudioNumber meanwhile.
        // Counting down here would then shorten the new request's count.
        if (prestrainSerial_ != serial) co_return;
        // A voice that did not come is not kept, so a line falls back to its own address; it still counts.
        if (auto clip = readVoice(gameObject().engine(), op->result(), voice.voiceUrl))
            AllAudioClip[std::to_string(voice.avatarAiChatRecordId)] = clip;
        --loadAudioNumber;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Video export: the UI camera's picture and the listener's mix into an MP4 of 1080 x 1920 at 30 fps.

bool SceneCMainGame::StartAiVideo(const CmdU2MEmpty*) {
    // A second start is refused and leaves the running recording untouched.
    if (m_videoRecorder && m_videoRecorder->isRecording()) {
        engine::Log::warning("StartAiVideo: a recording is already running");
        return false;
    }
    auto& engine = gameObject().engine();
    if (!m_audioListener && mainCameraObject) {
        m_audioListener = mainCameraObject->GetComponent<engine::AudioListener>();
        if (!m_audioListener) m_audioListener = mainCameraObject->AddComponent<engine::AudioListener>();
    }
    engine::RecorderSettings settings;
    const auto folder = std::filesystem::path(engine.paths().persistentDataPath()) / "AiVideo";
    std::error_code ec;
    // The error_code form does not throw when the folder cannot be made; only the start of the
    // recorder below decides success.
    std::filesystem::create_directories(folder, ec);
    // Named by engine time in milliseconds: 12.5 s gives AiVideo_12500.mp4.
    settings.path = (folder / ("AiVideo_" + std::to_string(static_cast<long long>(engine::Time::time() * 1000)) + ".mp4"))
                        .string();
    if (m_audioListener) {
        // The file takes over the listener's own rate and channel count, so the audio input
        // delivers samples in the format the recorder was started with.
        settings.audioSampleRate = m_audioListener->outputSampleRate;
        settings.audioChannels = m_audioListener->outputChannels;
    }
    m_videoRecorder = makeRecorder();
    // start returns an error or nothing. It runs before the camera is redirected, and on failure
    // endRecording drops the recorder again.
    if (auto error = m_videoRecorder->start(settings)) {
        engine::Log::error("StartAiVideo error msg->" + *error);
        endRecording();
        return false;
    }
    // The main camera draws into RawImage, which the UI shows full screen while the video is recorded; that
    // picture is what the UI camera sees of the scene, so it is the one recorded.
    if (!RawImage)
        RawImage = engine.assets().add(
            std::make_unique<engine::RenderTexture>(settings.width, settings.height, 24, "RawImage"));
    if (RawImageObj) {
        RawImageObj->SetActive(true);
        if (auto image = RawImageObj->GetComponent<engine::RawImage>()) image->setTexture(RawImage);
    }
    auto camera = mainCameraObject ? mainCameraObject->GetComponent<engine::Camera>() : engine::Ref<engine::Camera>{};
    // The camera has to draw into the texture before the inputs begin to take pictures from it.
    if (camera) camera->setTargetTexture(RawImage);
    m_cameraInput = std::make_unique<engine::CameraInput>(engine, *m_videoRecorder, camera, RawImage);
    if (m_audioListener) m_audioInput = std::make_unique<engine::AudioInput>(engine, *m_videoRecorder, *m_audioListener);
    return true;
}

void SceneCMainGame::endRecording() {
    // The inputs were handed the recorder when they were made, so they are released before it.
    m_audioInput.reset();
    m_cameraInput.reset();
    m_videoRecorder.reset();
    // The camera goes back to the screen and the overlays are hidden, whatever the outcome.
    if (mainCameraObject)
        if (auto camera = mainCameraObject->GetComponent<engine::Camera>()) camera->setTargetTexture({});
    if (RawImageObj) RawImageObj->SetActive(false);
    if (ChatContent) ChatContent->SetActive(false);
}

bool SceneCMainGame::ExportAiVideo(const CmdU2MEmpty*) {
    if (!m_videoRecorder) {
        // Even without a recording the camera and overlays are put back, so this command can also
        // be used to leave the recording view.
        endRecording();
        engine::Log::error("StopExportVideo error msg->finish without start");
        return false;
    }
    // The inputs go first, so that no further picture or sound is delivered while the file is
    // being completed.
    m_audioInput.reset();
    m_cameraInput.reset();
    auto finish = m_videoRecorder->finish();
    const auto error = finish->wait();
    // Copied out before endRecording releases the recorder.
    const std::string path = finish->path();
    endRecording();
    // Looked at only after endRecording, so the screen is restored on failure too. The path is
    // sent as "1306" on success alone.
    if (error) {
        engine::Log::error("StopExportVideo error msg->" + *error);
        return false;
    }
    MsgMgr::SendMsg("1306", path);
    engine::Log::info(path);
    return true;
}

// Defined here, where the recorder headers are included, because destroying a unique_ptr needs the
// complete type.
SceneCMainGame::~SceneCMainGame() = default;

}  // namespace avm
