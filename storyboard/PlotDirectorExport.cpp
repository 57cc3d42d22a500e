// The export: the submit's preparation, recording while the storyboard plays once, finishing the file, the
// upload credentials, the upload (by the host for the room mode, into the object store otherwise), the host's
// upload answer and the export layout.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/AudioListener.h"
#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/text/DateFormat.h"
#include "engine/time/Random.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/web/WebActivity.h"
#include "foundation/bridge/CmdFuncInfo.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"
#include "foundation/web/CallServer.h"
#include "foundation/web/Config.h"
#include "foundation/web/GlobalIP.h"
#include "foundation/web/PutObjectSample.h"
#include "storyboard/CommitRoleInfo.h"
#include "storyboard/PlotDirector.h"
#include "storyboard/StoryboardEditorPort.h"
#include "storyboard/StoryboardMessages.h"
#include "storyboard/TheatreInfo.h"

namespace avm {

namespace {

constexpr const char* kPreparing = "动画生成准备中\n请勿离开";
constexpr const char* kUploadProblem = "上传出现了问题,重新尝试一下吧~";
constexpr const char* kFileLost = "文件丢失,请重新制作";

// May be null; the code below tests it at each use and has a fallback for a missing editor.
StoryboardEditorHooks* editor() { return StoryboardEditorPort::current().editor(); }

engine::Ref<TheatreInfo> theatre() { return Singleton<TheatreInfo>::Instance(); }

void setActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

engine::RectTransform* rectOf(engine::GameObject& object) {
    return object.GetComponent<engine::RectTransform>().tryGet();
}

// The export cover up and the submit bar's panel hidden, with the first tip.
void showExportCover(PlotDirector& d) {
    setActive(d.m_ExportUI, true);
    // The parent of VideoBarPanel is hidden, not the panel itself, so whatever else sits under
    // that parent disappears with it.
    if (d.VideoBarPanel && d.VideoBarPanel->transform().parent())
        d.VideoBarPanel->transform().parent()->gameObject().SetActive(false);
    d.setExportTips(kPreparing);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Submit and start of the export.

bool PlotDirector::CompleteScript(const CmdU2MCompleteScript*) {
    // The cover goes up inside the command itself, before the coroutine starts its waits.
    // BeginVideo raises it again after the editors have been closed.
    showExportCover(*this);
    StartCoroutine(BeginVideo(), "BeginVideo");
    return true;
}

// Runs the submit in steps: close the editors, raise the cover, let time and one more frame pass,
// then commit. The pause gives the cover a chance to be drawn before CommitScript loads the
// storyboard in a single call.
engine::Routine PlotDirector::BeginVideo() {
    if (auto* e = editor()) e->closeEditorsForExport();
    showExportCover(*this);
    co_await engine::seconds(0.2);
    co_await engine::NextFrame{};
    CommitScript();
}

// The editor's script commit: the scene stops, the edited shots become the storyboard, and it is exported. An
// export that is refused takes the cover down again, so that the user can go on editing.
void PlotDirector::CommitScript() {
    if (m_cameraInputing) {
        // A second submit while an export runs: that export keeps its storyboard and its cover.
        engine::Log::warning("CompleteScript: an export is running");
        return;
    }
    // ExportVideo refuses while m_playing is set, so any running preview or playback has to end
    // here first. The flag is cleared before StopScene, so code reached from there already sees
    // the playback as ended.
    preview = false;
    if (m_playing) {
        m_playing = false;
        StopScene();
    }
    // Starts as true so that, with no editor or no shots from it, the storyboard already held in
    // m_curPlot is exported.
    bool loaded = true;
    if (auto* e = editor()) {
        if (auto shots = e->getAllPlotData()) {
            CmdU2MCreatePlotJson load;
            load.data = JsonTool::Serialize(RoleData{*shots});
            loaded = CreatePlotJson(&load);
        }
    }
    // The short circuit matters: after a failed load ExportVideo is not called, so an earlier
    // storyboard is not exported in place of the edited one.
    if (!loaded || !ExportVideo()) exportRefused();
}

// Undoes showExportCover. No recording flag needs resetting here, because ExportVideo clears
// m_cameraInputing itself when PlayCurPlot refuses.
void PlotDirector::exportRefused() {
    engine::Log::warning("ExportVideo refused: the cover is taken down");
    setActive(m_ExportUI, false);
    ShowVideoBarPanel();
}

bool PlotDirector::ExportVideo(const CmdU2MExportVideo*) { return ExportVideo(); }

// Starts the export only if no export runs, nothing plays and a storyboard is loaded. The numbered
// log lines mark the checks passed: a log that stops at ExportVideo2 means m_curPlot was empty. A
// false result leaves the tip text changed, so the caller has to deal with the cover.
bool PlotDirector::ExportVideo() {
    setExportTips("正在生成第1段动画\n请勿离开");
    if (m_cameraInputing) return false;
    engine::Log::info("ExportVideo1");
    if (m_playing) return false;
    engine::Log::info("ExportVideo2");
    if (!m_curPlot) return false;
    engine::Log::info("ExportVideo3");
    // Set before PlayCurPlot, so code reached from the playback's start already sees an export. If
    // playback refuses, it must be cleared again, or every later export would be turned away as a
    // second one.
    m_cameraInputing = true;
    if (!PlayCurPlot(0)) {
        m_cameraInputing = false;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Recording.

void PlotDirector::StartExportVideo() {
    setActive(m_ExportUI, true);
    // The export layout is applied before the camera input exists, so the first recorded picture
    // already has it.
    SetFramesAdapt();
    auto& engine = gameObject().engine();
    // The listener is looked up once and then kept. One is added only if the scene camera has
    // none. Without a camera and a listener the recorder gets no audio input and keeps its default
    // audio settings.
    if (!m_audioListener && m_sceneCamera) {
        m_audioListener = m_sceneCamera->gameObject().GetComponent<engine::AudioListener>();
        if (!m_audioListener) m_audioListener = m_sceneCamera->gameObject().AddComponent<engine::AudioListener>();
    }
    engine::RecorderSettings settings;
    const auto folder = std::filesystem::path(engine.paths().persistentDataPath()) / "ExportVideo";
    // The error_code form reports a failure without throwing, and a folder that already exists is
    // no error.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Milliseconds in the name keep successive exports apart: 1700000000.25 seconds gives
    // Plot_1700000000250.mp4.
    const auto stamp = static_cast<long long>(std::llround(engine.wallClock().unixSeconds() * 1000));
    settings.path = (folder / ("Plot_" + std::to_string(stamp) + ".mp4")).string();
    if (m_audioListener) {
        settings.audioSampleRate = m_audioListener->outputSampleRate;
        settings.audioChannels = m_audioListener->outputChannels;
    }
    // A set recorderFactory replaces the MP4 recorder. It must return a recorder, because the
    // result is used at once without a test.
    m_videoRecorder = recorderFactory ? recorderFactory() : engine::Recorder::createMp4();
    if (auto error = m_videoRecorder->start(settings)) {
        // Playback goes on; the end of the storyboard reports the failure.
        engine::Log::error("StartExportVideo error msg->" + *error);
        // An empty m_videoRecorder is how StopExportVideo learns that recording never began.
        // m_cameraInputing stays true on purpose: were it cleared here, StopExportVideo would
        // return at its first line and the failure would not be shown.
        m_videoRecorder.reset();
        return;
    }
    // The camera input keeps one target for the whole recording and hands each picture over without a copy.
    if (m_sceneCamera) m_cameraInput = std::make_unique<engine::CameraInput>(engine, *m_videoRecorder, m_sceneCamera);
    if (m_audioListener)
        m_audioInput = std::make_unique<engine::AudioInput>(engine, *m_videoRecorder, *m_audioListener);
}

// Both inputs were built on a reference to the recorder, so they have to go before the recorder is
// released.
void PlotDirector::closeRecordingInputs() {
    m_audioInput.reset();
    m_cameraInput.reset();
}

// Ends the recording and leads on to the upload or to the message about the lost file. It waits
// for the frame's end, drops the inputs, finishes the file and only then releases the recorder.
// Called without an export, it does nothing.
engine::Routine PlotDirector::StopExportVideo() {
    if (!m_cameraInputing) co_return;
    // The step that ends the storyboard closes the last recorded frame: its picture and sound are taken in
    // this frame's rendering, so the file holds every frame that was played.
    co_await engine::EndOfFrame{};
    // Dropped after the frame's end, so the last picture is included, and before finish, so no
    // picture or sound reaches a recorder that is closing its file.
    closeRecordingInputs();
    std::shared_ptr<engine::RecorderFinish> finish;
    if (m_videoRecorder) finish = m_videoRecorder->finish();
    if (finish) {
        // A simulated clock waits for the file as it waits for the web: its time limits must not run out
        // while the encoder catches up.
        auto outsideWork = gameObject().engine().service<engine::WebActivity>().begin();
        co_await finish;
    }
    m_videoRecorder.reset();
    // Cleared only once the file is complete. Until then CommitScript and ExportVideo turn a new
    // export away, which protects the recorder and inputs still in use.
    m_cameraInputing = false;
    // An empty string means success. A null finish gets its own text, so a recorder that never
    // started is not mistaken for a finished file.
    const std::string error = !finish ? "finish without start" : finish->error().value_or("");
    if (!error.empty()) {
        // Nothing to upload: the cover offers the re-upload button, which says that the file is lost.
        engine::Log::error("StopExportVideo error msg->" + error);
        // With the path cleared, UploadAgain stops at its empty test. Left in place, the path of
        // an earlier export could be uploaded as if it were this one.
        if (auto info = theatre()) info->fileUrl.clear();
        showUploadButton(kFileLost, [this] { UploadAgain(); });
        co_return;
    }
    if (auto info = theatre()) info->fileUrl = finish->path();
    PreparationPutOss();
}

// ---------------------------------------------------------------------------------------------------------
// Credentials and upload.

void PlotDirector::PreparationPutOss() {
    auto ip = Singleton<GlobalIP>::Instance();
    if (!ip) return;
    // The request may outlive the director. The callbacks hold this reference and test it before
    // use, instead of capturing a bare this.
    engine::Ref<PlotDirector> self(*this);
    StartCoroutine(CallServer::TokenPostWebDataRequestSupportFailure(
        ip->getUploadAccessKeyForMobile, "",
        [self](const std::string& reply) {
            if (self) self->onUploadAccess(reply);
        },
        [self] {
            if (self) self->ShowUploadBut();
        }));
}

void PlotDirector::onUploadAccess(const std::string& reply) {
    std::optional<GetUploadAccessKeyForMobileMsg> access;
    try {
        access = JsonTool::Deserialize<GetUploadAccessKeyForMobileMsg>(reply);
    } catch (const std::exception&) {
        access.reset();  // the reply holds the credentials: it is not logged
    }
    // Three cases end the same way: a reply that could not be read, a code other than the text 200
    // (a missing code counts as empty), and a reply without data. Each shows the re-upload button,
    // and the finished file stays available.
    if (!access || access->code.value_or("") != "200" || !access->data) {
        engine::Log::warning("getUploadAccessKeyForMobile: no credentials in the reply (code " +
                             (access ? access->code.value_or("null") : std::string("unreadable")) + ")");
        ShowUploadBut();
        return;
    }
    // The credentials must be in Config before CreateOssClient is called, since it takes no
    // arguments. The upload coroutine starts last, when the client has been created.
    Config::AccessKeySecret = access->data->accessKeySecret;
    Config::AccessKeyId = access->data->accessKeyId;
    Config::SecurityToken = access->data->securityToken;
    PutObjectSample::CreateOssClient();
    auto info = theatre();
    StartCoroutine(OnReplay(info ? info->fileUrl : std::string()), "OnReplay");
}

void PlotDirector::ShowUploadBut() { showUploadButton(kUploadProblem, [this] { UploadAgain(); }); }

// Shows the tip, the cover and a button with exactly one action. Without a button the tip and
// cover still appear.
void PlotDirector::showUploadButton(const std::string& tips, std::function<void()> action) {
    setExportTips(tips);
    setActive(m_ExportUI, true);
    if (!UploadAgainButton) return;
    // Earlier listeners are removed first. Otherwise each failed attempt would add another, and
    // one press would start several uploads.
    UploadAgainButton->onClick.RemoveAllListeners();
    UploadAgainButton->onClick.AddListener(std::move(action));
    UploadAgainButton->gameObject().SetActive(true);
}

void PlotDirector::UploadAgain() {
    if (UploadAgainButton) {
        // The button goes away before the new attempt begins, so a second press cannot start a
        // parallel upload. ShowUploadBut brings it back if this attempt fails too.
        UploadAgainButton->gameObject().SetActive(false);
        UploadAgainButton->onClick.RemoveAllListeners();
    }
    auto info = theatre();
    // A retry needs the recorded file. If the path is empty or names no regular file, the button
    // stays hidden, since another press could not succeed either.
    if (!info || info->fileUrl.empty() || !std::filesystem::is_regular_file(info->fileUrl)) {
        setExportTips(kFileLost);
        return;
    }
    PreparationPutOss();
}

// Delivers the finished file in one of two ways, chosen by m_businessType. For type 1 the host
// gets the local path and uploads it itself. For 3, 4 and 5 the file is put into the object store
// here, and the host is told the resulting address. The path is taken by value because the
// coroutine goes on after its caller's argument is gone.
engine::Routine PlotDirector::OnReplay(std::string path) {
    engine::Log::info("触发导出视频回调");
    setExportTips("正在上传动画");
    // Lets the new tip be drawn before the upload work starts.
    co_await engine::seconds(0.1);
    auto info = theatre();
    if (info) info->fileUrl = path;
    const std::string width = std::to_string(engine::Screen::width());
    const std::string height = std::to_string(engine::Screen::height());
    if (m_businessType == "1") {
        ExportData message;
        message.data.functionType = "200";
        if (info) message.data.relationId = info->theatreID;
        message.data.ossFilePath = path;
        message.data.UUID = getUUID();
        message.data.screenWidth = width;
        message.data.screenHeight = height;
        // Noted before the message is sent, so an answer arriving during SendMsg already finds its
        // upload. The value false marks it as a video, not a voice.
        rememberUpload(*message.data.UUID, false);
        const std::string json = JsonTool::Serialize(message);
        MsgMgr::SendMsg(json);
        // From here an answer without a UUID is taken as one for a video.
        isVoiceFunType = false;
        engine::Log::info("导出成功 - 发送data - " + json);
        co_return;
    }
    // Any other type ends here, with nothing uploaded and no message sent.
    if (m_businessType != "3" && m_businessType != "4" && m_businessType != "5") co_return;
    const std::string key = videoObjectKey();
    const std::string requestId = PutObjectSample::PutObject(key, path);
    engine::Log::info("path:" + path);
    engine::Log::info("uppath:" + key);
    engine::Log::info("requestId:" + requestId);
    // PutObject returns one text for both outcomes: a request id, or a text beginning with
    // kFailure. The prefix is the only sign of failure. The path is still in TheatreInfo, so the
    // button can send the same file again under a new key.
    if (requestId.starts_with(PutObjectSample::kFailure)) {
        ShowUploadBut();
        co_return;
    }
    engine::Log::info("上传完成");
    // The content and the tasks come from these shots, while the word and voice totals are taken
    // from m_curPlot.
    const auto shots = editedShots();
    ExportData3 message;
    auto& data = message.data;
    data.ossFilePath = Config::PutUrl + "/" + key;
    data.content = JsonTool::Serialize(RoleData{shots});
    data.screenWidth = width;
    data.screenHeight = height;
    data.videoHaveWords = GetSubtitlesLength();
    data.videoHaveHumanVoice = GetAudiosLength();
    data.screenType = m_businessType;
    data.requestId = requestId;
    data.scriptTask = scriptTasks(shots, data.videoHaveWords);
    const std::string json = JsonTool::Serialize(message);
    MsgMgr::SendMsg(json);
    engine::Log::info("导出成功 - 发送data - " + json);
    // The reset comes last, after the shots and totals have been read and the message has been
    // sent.
    ResetAll();
    EditComplete("3000");
}

// Builds the object name from the date, the user id and the time in seconds. User 42 at
// 1700000000.5 seconds gets a name ending in 42_1700000000.mp4, and at 1700000001.5 seconds one
// ending in 42_1700000002.mp4. Two uploads by one user that round to the same second share a name.
std::string PlotDirector::videoObjectKey() const {
    auto& clock = gameObject().engine().wallClock();
    const auto now = clock.now();
    // Whole seconds, halves to the even neighbour (the default rounding mode).
    const auto seconds = static_cast<long long>(std::nearbyint(clock.unixSeconds()));
    auto info = Singleton<TheatreInfo>::Instance();
    return "videos/" + engine::text::formatDate8(now) + "/" + (info ? info->userID : std::string()) + "_" + std::to_string(seconds) +
           ".mp4";
}

// For the room mode this id is the key under which rememberUpload files the upload. The host has
// to send it back unchanged, or PutOSSUrl will not find the entry.
std::string PlotDirector::getUUID() const {
    auto& engine = gameObject().engine();
    auto info = Singleton<TheatreInfo>::Instance();
    // The number is drawn from 0 to 9998 and written without zero-filling.
    return (info ? info->userID : std::string()) + engine::text::formatCompactMillis(engine.wallClock().now()) +
           std::to_string(engine.random().range(0, 9999));
}

// ---------------------------------------------------------------------------------------------------------
// Counts and script tasks.

int PlotDirector::GetSubtitlesLength() const {
    int n = 0;
    if (!m_curPlot) return n;
    for (const auto& shot : m_curPlot->m_plotFrameList)
        for (const auto& entry : shot.m_roles) n += textUnits(entry.subtitles());
    return n;
}

// A sum of the shots' recordTime, not a number of sounds. Without a storyboard it is 0.
int PlotDirector::GetAudiosLength() const {
    int n = 0;
    if (m_curPlot)
        for (const auto& shot : m_curPlot->m_plotFrameList) n += shot.recordTime;
    return n;
}

int PlotDirector::GetBadCount() const {
    int n = 0;
    if (m_curPlot)
        for (const auto& shot : m_curPlot->m_plotFrameList) n += shot.badCount;
    return n;
}

// The editor's shots take precedence over the loaded storyboard. Without them the result is a copy
// of the loaded shots, or an empty list if nothing is loaded.
std::vector<PlotFrame> PlotDirector::editedShots() const {
    if (auto* e = editor())
        if (auto shots = e->getAllPlotData()) return *shots;
    return m_curPlot ? m_curPlot->m_plotFrameList : std::vector<PlotFrame>{};
}

// Reports which kinds of task the storyboard fulfils. Each kind appears at most once: three shots
// with a listed action give a single {2, 1}, not three. Only the first entry of a shot is looked
// at, and narrated or empty shots are skipped. With 12 text units, {6, 12} is added whatever the
// lists hold.
std::vector<UnlockObj> PlotDirector::scriptTasks(const std::vector<PlotFrame>& shots, int videoHaveWords) const {
    // Stands in when there is no editor. Its empty lists match nothing, so only the word task can
    // result. It is declared here because lists may refer to it until the end of the method.
    StoryboardEditorLists none;
    auto* e = editor();
    const StoryboardEditorLists& lists = e ? e->lists() : none;
    auto contains = [](const std::vector<std::string>& list, const std::string& v) {
        return std::find(list.begin(), list.end(), v) != list.end();
    };
    bool action = false, prop = false, lines = false;
    for (const auto& shot : shots) {
        if (shot.m_IsSpeakAside || shot.m_roles.empty()) continue;
        const auto& entry = shot.m_roles.front();
        // Once true, a flag stays true and the search is skipped. The optional is tested before it
        // is read, so an entry without an action is simply no match.
        action = action || (entry.m_action && contains(lists.m_actionTaskList, *entry.m_action));
        prop = prop || (entry.m_propID && contains(lists.m_propStringList, *entry.m_propID));
        lines = lines || (entry.m_subtitles && contains(lists.m_linesStringList, *entry.m_subtitles));
    }
    std::vector<UnlockObj> tasks;
    // The match was made against m_actionTaskList, but the number depends on the two other lists:
    // 2 if m_actionStringList has entries, else 3 if m_actionTagStringList has. With both empty, a
    // match yields no task.
    if (action) {
        if (!lists.m_actionStringList.empty()) tasks.push_back({2, 1, std::nullopt});
        else if (!lists.m_actionTagStringList.empty()) tasks.push_back({3, 1, std::nullopt});
    }
    if (prop) tasks.push_back({4, 1, std::nullopt});
    if (lines) tasks.push_back({5, 1, std::nullopt});
    if (videoHaveWords > 0) tasks.push_back({6, videoHaveWords, std::nullopt});
    return tasks;
}

// ---------------------------------------------------------------------------------------------------------
// Host notes and answers.

void PlotDirector::UpOSSData(const std::string& functionType, const std::string& relationId,
                             const std::string& ossFilePath, const std::string& uuid) {
    MsgMgr::SendMsg(JsonTool::Serialize(UpOSSData::make(functionType, relationId, ossFilePath, uuid)));
}

// This getter also writes: both members are passed through JudgmentString and stored again before
// they are returned.
std::map<std::string, std::string> PlotDirector::GetOSSUrl() {
    m_ossUrl = JudgmentString(m_ossUrl);
    m_UUID = JudgmentString(m_UUID);
    return {{"ossUrl", m_ossUrl}, {"UUID", m_UUID}};
}

// The entry stays until PutOSSUrl takes it out. Noting the same id again replaces its kind.
void PlotDirector::rememberUpload(const std::string& uuid, bool voice) { m_pendingUploads[uuid] = voice; }

// Finds out which upload the host's answer belongs to, then passes the address on. It also returns
// true for an ignored answer, so the result does not tell whether the address was used.
bool PlotDirector::PutOSSUrl(const CmdU2MPutOSSUrl* cmd) {
    const auto& c = requireRecord(cmd);
    engine::Log::info("App - OSS 完成" + m_ossUrl + "\n" + m_UUID);
    // The answer goes to the upload its UUID names; one naming no upload of this storyboard is late (from
    // before a reset) or foreign, and changes nothing. Without a UUID the last kind sent is taken.
    bool voice = isVoiceFunType;
    if (!c.UUID.empty()) {
        auto it = m_pendingUploads.find(c.UUID);
        if (it == m_pendingUploads.end()) {
            engine::Log::warning("PutOSSUrl: no upload waits for UUID " + c.UUID + "; ignored");
            return true;
        }
        voice = it->second;
        // Removed at the first answer, so a repeated one with the same UUID is ignored. The kind
        // is copied out beforehand, because erase invalidates the iterator.
        m_pendingUploads.erase(it);
    } else if (m_pendingUploads.empty()) {
        engine::Log::warning("PutOSSUrl: no upload waits for an answer; ignored");
        return true;
    }
    m_ossUrl = c.ossUrl;
    m_UUID = c.UUID;
    if (voice) {
        engine::Log::info("App - OSS 校准" + c.ossUrl + "\n" + c.UUID);
        if (auto* e = editor()) e->voiceUploaded(c.ossUrl);
        return true;
    }
    // A video's address goes to CommitRoleInfo, which carries on with it. A voice's address went
    // to the editor above.
    if (auto commit = Singleton<CommitRoleInfo>::Instance()) commit->CommitData(c.ossUrl);
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// The export layout.

void PlotDirector::setExportTips(const std::string& text) {
    if (m_ExportTips) m_ExportTips->setText(text);
}

namespace {

// The callers fill this with plain brace lists, so the field order is part of the contract:
// reordering the integers would compile and silently shift the padding.
struct LinesLayout {
    int left, right, top, bottom;
    int fontSize;
    float lineSpacing;
};

void layLines(const engine::Ref<engine::GameObject>& linesObj, engine::Vector2 position, const LinesLayout& l) {
    if (!linesObj) return;
    if (auto* rect = rectOf(*linesObj)) rect->setAnchoredPosition(position);
    if (auto group = linesObj->GetComponent<engine::VerticalLayoutGroup>()) group->padding = {l.left, l.right, l.top, l.bottom};
    // GetChild(0) below needs at least one child. Position and padding have been applied by then,
    // so a holder without text still gets those.
    if (linesObj->transform().childCount() == 0) return;
    if (auto text = linesObj->transform().GetChild(0).gameObject().GetComponent<engine::Text>()) {
        text->setFontSize(l.fontSize);
        text->setLineSpacing(l.lineSpacing);
    }
}

void placeCanvas(engine::RectTransform* canvas, engine::Vector2 size, engine::Vector2 position) {
    if (!canvas) return;
    canvas->setSizeDelta(size);
    canvas->setAnchoredPosition(position);
}

}  // namespace

// Fits the canvas to the screen, measured in units where the screen is 1080 wide. Here b is the
// screen's height in those units, c its share of 1920, d the scaled width and e the margin that
// centres it. A 1080 by 1440 screen gives b 1440, c 0.75, d 810 and e 135, so types 4 and 5 get a
// canvas of 810 by 1440 at x 135. At 1080 by 1920 the canvas is 1080 by 1920 with no margin.
void PlotDirector::SetFramesAdapt() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const float b = 1080.0f / w * h;
    const float c = b / 1920.0f;
    const float d = std::ceil(c * 1080.0f);
    const float e = (1080.0f - d) * 0.5f;
    auto* hooks = editor();
    auto canvasRef = hooks ? hooks->sceneCanvas() : engine::Ref<engine::RectTransform>{};
    engine::RectTransform* canvas = canvasRef.tryGet();
    if (m_businessType == "3") {
        if (auto picture = hooks ? hooks->viewRawImage() : engine::Ref<engine::RectTransform>{}) {
            // Gives the picture a fixed 1080 by 810 at the top left of its parent. Both anchors
            // then lie at the same corner, so the size no longer follows the parent.
            picture->SetInsetAndSizeFromParentEdge(engine::RectTransform::Edge::Left, 0, 1080);
            picture->SetInsetAndSizeFromParentEdge(engine::RectTransform::Edge::Top, 0, 810);
            picture->setAnchorMin({0, 1});
            picture->setAnchorMax({0, 1});
        }
        // Only a screen shorter than 1920 units shrinks the canvas; on a taller one it is left
        // alone. With b at 1440 the canvas becomes 810 by 608, as 607.5 is rounded up.
        if (b < 1920) placeCanvas(canvas, {d, std::ceil(c * 810.0f)}, {e, 0});
    } else if (m_businessType == "4" || m_businessType == "5") {
        placeCanvas(canvas, {d, std::ceil(c * 1920.0f)}, {e, 0});
        // The lines sit at 35 percent of the scaled canvas height: 504 for a height of 1440, 672
        // for 1920.
        layLines(linesObj, {0, std::ceil(c * 1920.0f) * 0.35f}, {30, 30, 24, 24, 50, 1.1f});
    }
}

// Counterpart of SetFramesAdapt. It writes fixed normal values instead of saved ones, so a change
// to the normal layout has to be repeated here. m_businessType must be the same as when the export
// layout was set, or the wrong branch is restored.
void PlotDirector::RestoreFramesAdapt() {
    auto* hooks = editor();
    auto canvasRef = hooks ? hooks->sceneCanvas() : engine::Ref<engine::RectTransform>{};
    engine::RectTransform* canvas = canvasRef.tryGet();
    if (m_businessType == "3") {
        placeCanvas(canvas, {1080, 810}, {0, 0});
        if (auto picture = hooks ? hooks->viewRawImage() : engine::Ref<engine::RectTransform>{}) {
            // Inset and size go to 0 first, then the anchors are spread from corner to corner. A
            // size of 0 then means no difference from the parent, so the picture fills it again.
            picture->SetInsetAndSizeFromParentEdge(engine::RectTransform::Edge::Left, 0, 0);
            picture->SetInsetAndSizeFromParentEdge(engine::RectTransform::Edge::Top, 0, 0);
            picture->setAnchorMin({0, 0});
            picture->setAnchorMax({1, 1});
        }
    } else if (m_businessType == "4" || m_businessType == "5") {
        placeCanvas(canvas, {1080, 1920}, {0, 0});
        layLines(linesObj, {0, 120}, {10, 10, 2, 2, 42, 1.0f});
    }
}

}  // namespace avm
