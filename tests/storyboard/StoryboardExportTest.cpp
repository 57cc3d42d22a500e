// The storyboard export in whole sessions against the sample server and its object store: the recorded MP4
// (checked with ffprobe), the upload and its messages, the room mode's host upload and script commit, and the
// failures that keep the export cover up with the re-upload button.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/web/WebActivity.h"
#include "engine/ui/Text.h"
#include "foundation/common/Singleton.h"
#include "storyboard/TheatreInfo.h"
#include "tests/storyboard/ExportSession.h"

namespace avm::storyboard_testing {
namespace {

namespace fs = std::filesystem;
using tools::Fault;
using tools::SampleServer;

// Returns the latest request whose path ends with the suffix, or nullptr if there is none. The
// pointer leads into the given list, so callers keep the server's list in a variable for as long
// as they read the result.
const tools::RecordedRequest* lastRequest(const std::vector<tools::RecordedRequest>& all, const std::string& suffix) {
    const tools::RecordedRequest* found = nullptr;
    for (const auto& r : all)
        if (r.path.ends_with(suffix)) found = &r;
    return found;
}

// One grey picture of 54 x 96 at the time, decoded by ffmpeg.
std::string frameAt(const fs::path& file, double seconds) {
    // With -ss ahead of -i, ffmpeg seeks in the input before it decodes. Errors are dropped, so a
    // time without a picture gives no bytes; a good one gives 54 * 96 = 5184, one for each pixel.
    return commandOutput("ffmpeg -v error -ss " + std::to_string(seconds) + " -i '" + file.string() +
                         "' -frames:v 1 -vf scale=54:96 -f rawvideo -pix_fmt gray - 2>/dev/null");
}

// The mean distance of two grey pictures on a scale of 0 to 255. Empty pictures or different sizes
// give -1, so a failed decode cannot pass a check for a minimum difference. The bytes go through
// unsigned char because a plain char may be signed, and a grey of 200 would then count as -56.
double meanDifference(const std::string& a, const std::string& b) {
    if (a.size() != b.size() || a.empty()) return -1;
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::abs(static_cast<int>(static_cast<unsigned char>(a[i])) - static_cast<unsigned char>(b[i]));
    return sum / static_cast<double>(a.size());
}

class StoryboardExportTest : public ExportTest {};

TEST_F(StoryboardExportTest, ATopicExportRecordsTheStoryboardUploadsItAndResets) {
    auto record = setUpRecord("4");
    // The task names object 5001, and the editor's action list below holds the same id, so the
    // task is expected back in scriptTask of message 2010.
    record["takeList"] = R"([{"unlockType":2,"finishNum":1,"unlockObjIdList":["5001"]}])";
    setUpTwoShots("4", record);
    editor->editorLists.m_actionTaskList = {"5001"};
    auto d = director();
    const auto screen = d->m_sceneCamera->targetTexture();  // what the preview shows the camera on
    // Set-up sends messages and requests of its own. Clearing both here makes the later searches
    // and counts speak of the export alone.
    run().clearMessages();
    server->clearRequests();

    command("CompleteScript:{}");
    ASSERT_TRUE(d->m_ExportUI && d->m_ExportUI->activeSelf());
    std::vector<std::string> seenTips;
    // The played length: from the recording's start (the first shot) to its stop (the storyboard's end).
    std::int64_t startNs = -1, stopNs = -1;
    bool heldWhileFinishing = false;  // the simulated clock waits for the file as for the web
    // The condition also serves as a probe: at each poll it notes a changed tip, the finishing
    // phase and the clock. Tips and phases that have passed by the end of the export could not be
    // seen afterwards.
    ASSERT_TRUE(until([&] {
        if (seenTips.empty() || seenTips.back() != tips()) seenTips.push_back(tips());
        if (d->m_cameraInputing && !d->m_playing && run().engine().service<engine::WebActivity>().inFlight() > 0)
            heldWhileFinishing = true;
        // Times come from the simulated clock, so the measured length does not depend on how fast
        // the machine encodes. Start and stop are each taken once, when m_cameraInput is first
        // seen set and first seen gone.
        const auto now = run().engine().clock().gameNs();
        if (d->m_cameraInput && startNs < 0) startNs = now;
        if (!d->m_cameraInput && startNs >= 0 && stopNs < 0) stopNs = now;
        return run().has("3000");
    })) << dumpLog();
    // The tips in order, with others between them.
    const std::vector<std::string> expected = {"动画生成准备中\n请勿离开", "正在生成第 2 段动画(共2段)\n请勿离开",
                                               "正在上传动画"};
    // Each search goes on from the last hit, so other tips may lie between the expected ones, but
    // a wrong order fails.
    auto at = seenTips.begin();
    for (const auto& tip : expected) {
        at = std::find(at, seenTips.end(), tip);
        ASSERT_NE(at, seenTips.end()) << tip;
    }
    EXPECT_EQ(editor->calls.front(), "closeEditorsForExport");
    EXPECT_TRUE(heldWhileFinishing);

    // The credentials: a token POST without a body; they never reach the log.
    auto requests = server->requests();
    const auto* access = lastRequest(requests, "/auth/v1.0.0/getUploadAccessKeyForMobile");
    ASSERT_TRUE(access);
    EXPECT_EQ(access->method, "POST");
    EXPECT_EQ(access->token, "sample-user-token");
    EXPECT_TRUE(access->body.empty());
    EXPECT_FALSE(log.contains(SampleServer::kAccessKeySecret));
    EXPECT_FALSE(log.contains(SampleServer::kSecurityToken));

    // 2010, then 3000.
    const auto& messages = run().messages();
    // Gives the place of the first message that contains the text, or -1. The check that 2010 was
    // found comes before the comparison, since -1 would count as earlier than 3000.
    auto index = [&](const std::string& prefix) {
        for (size_t i = 0; i < messages.size(); ++i)
            if (messages[i].find(prefix) != std::string::npos) return static_cast<int>(i);
        return -1;
    };
    ASSERT_GE(index(R"("id":"2010")"), 0);
    EXPECT_LT(index(R"("id":"2010")"), index(R"({"id":"3000","data":null})"));
    const auto uploaded = run().withId("2010").front();
    const auto& data = uploaded["data"];
    EXPECT_EQ(data["functionType"], "200");
    EXPECT_EQ(data["videoHaveWords"], 5);
    EXPECT_EQ(data["videoHaveHumanVoice"], 0);
    EXPECT_EQ(data["screenType"], "4");
    EXPECT_EQ(data["screenWidth"], "1080");
    EXPECT_FALSE(data["requestId"].get<std::string>().empty());
    // The type 2 task comes back without its id list. The type 6 entry is not in the takeList set
    // above, and its count of 5 equals videoHaveWords.
    EXPECT_EQ(data["scriptTask"], nlohmann::json::parse(R"([{"unlockType":2,"finishNum":1,"unlockObjIdList":null},
                                                             {"unlockType":6,"finishNum":5,"unlockObjIdList":null}])"));
    // The content is a string that holds JSON, so it is parsed a second time before its shots are
    // counted.
    EXPECT_EQ(nlohmann::json::parse(data["content"].get<std::string>())["m_plotFrameList"].size(), 2u);
    const std::string url = data["ossFilePath"];
    std::smatch m;
    // The bracketed part of the address is the object's key, which is then used to fetch the same
    // file from the store.
    ASSERT_TRUE(std::regex_match(url, m, std::regex(R"(https://sample-bucket\.localhost:\d+/(videos/\d{8}/42_\d+\.mp4))")))
        << url;
    auto stored = server->storedObject(m[1].str());
    ASSERT_TRUE(stored);

    // The MP4 as ffprobe sees it.
    const fs::path file = std::getenv("AVM_KEEP_MP4") ? fs::path(std::getenv("AVM_KEEP_MP4")) : folder.path() / "uploaded.mp4";
    // The stream is a temporary that closes at the end of this statement, so the whole file is on
    // disk before ffprobe opens it.
    std::ofstream(file, std::ios::binary) << *stored;
    auto probe = nlohmann::json::parse(commandOutput(
        "ffprobe -v error -show_entries stream=codec_type,codec_name,width,height,r_frame_rate,nb_frames"
        " -show_entries format=duration -of json '" + file.string() + "'"));
    nlohmann::json video, audio;
    for (const auto& s : probe["streams"]) (s["codec_type"] == "video" ? video : audio) = s;
    EXPECT_EQ(video["codec_name"], "h264");
    EXPECT_EQ(video["width"], 1080);
    EXPECT_EQ(video["height"], 1920);
    EXPECT_EQ(video["r_frame_rate"], "30/1");
    EXPECT_EQ(audio["codec_name"], "aac");
    const double played = static_cast<double>(stopNs - startNs) / 1e9;
    EXPECT_GT(played, 4.9);
    // The file may differ from the played time by one frame of 1/30 s plus 0.01 s for rounding,
    // about 0.043 s in all.
    EXPECT_NEAR(std::stod(probe["format"]["duration"].get<std::string>()), played, 1.0 / 30 + 0.01);
    // Key frames: one packet line each, "K" for a key frame.
    const std::string packets =
        commandOutput("ffprobe -v error -select_streams v -show_entries packet=flags -of csv=p=0 '" + file.string() + "'");
    // sinceKey counts the packets since the last key frame: flags of K, none, none, K give 0, 1,
    // 2, 0 and a longest run of 2. The limit of 90 means that at 30 frames a second a key frame
    // comes at least every 3 s.
    int sinceKey = 0, longest = 0, frames = 0;
    std::istringstream lines(packets);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        ++frames;
        sinceKey = line.find('K') != std::string::npos ? 0 : sinceKey + 1;
        longest = std::max(longest, sinceKey);
    }
    // Every played frame is in the file, the one that ends the storyboard too.
    EXPECT_EQ(frames, std::llround(played * 30));
    EXPECT_LT(longest, 90);
    // Shot 1 (at 1 s) and shot 2 (4 s before the end) show different pictures.
    EXPECT_GT(meanDifference(frameAt(file, 1.0), frameAt(file, played - 1.0)), 2.0);

    // The storyboard is reset: the cover is down, and a new set-up is accepted.
    EXPECT_TRUE(d->ResetAllBool);
    EXPECT_FALSE(d->m_ExportUI->activeSelf());
    EXPECT_FALSE(d->m_cameraInputing);
    EXPECT_EQ(d->m_sceneCamera->targetTexture(), screen);  // the camera has its screen back
    command("SetBusinessScene:" + setUpRecord("4").dump());
    EXPECT_FALSE(d->ResetAllBool);
}

// The recording's sound is the listener's mix: the first shot's sound (0.2 s of tone) at the start of the AAC
// stream, silence after it.
TEST_F(StoryboardExportTest, TheRecordedSoundIsWhatPlayedThroughTheListener) {
    setUpTwoShots("4");
    auto d = director();
    // The sound is put straight into the storyboard that has been set up, before the export starts
    // to play it.
    d->m_curPlot->m_plotFrameList.at(0).m_audio = "4001";
    command("ExportVideo:{}");
    ASSERT_TRUE(d->m_cameraInputing);
    const fs::path file = folder.path() / "sound.mp4";
    // The copy is made in the same poll that first sees the recording finished with a file
    // address, so later steps of the export cannot affect what is measured.
    ASSERT_TRUE(until([&] {
        auto info = Singleton<TheatreInfo>::Instance();
        if (d->m_cameraInputing || info->fileUrl.empty()) return false;
        fs::copy_file(info->fileUrl, file);
        return true;
    })) << dumpLog();
    EXPECT_TRUE(log.contains("当前播放4001"));
    // The sound is brought to one channel of 8000 samples a second as raw 32-bit floats, so a time
    // in seconds times 8000 is an index into the samples.
    const std::string pcm = commandOutput("ffmpeg -v error -i '" + file.string() +
                                          "' -map 0:a -ac 1 -ar 8000 -f f32le - 2>/dev/null");
    std::vector<float> samples(pcm.size() / sizeof(float));
    std::memcpy(samples.data(), pcm.data(), samples.size() * sizeof(float));
    // More than 32000 samples, or 4 s, must be there. This also keeps the two ranges below inside
    // the buffer.
    ASSERT_GT(samples.size(), 8000u * 4);
    // Returns the root mean square and the peak of a stretch given in seconds; 0 to 0.25 covers
    // the samples 0 to 1999. The stretch must not be empty, because the sum is divided by its
    // length.
    auto loudness = [&](double from, double to) {
        double sum = 0, peak = 0;
        const auto a = static_cast<size_t>(from * 8000), b = static_cast<size_t>(to * 8000);
        for (size_t i = a; i < b; ++i) {
            sum += double(samples[i]) * samples[i];
            peak = std::max(peak, std::abs(double(samples[i])));
        }
        return std::pair{std::sqrt(sum / double(b - a)), peak};
    };
    // The tone is judged by its mean level and the rest by its peak, because a short click in
    // several seconds of silence would vanish in a mean.
    EXPECT_GT(loudness(0.0, 0.25).first, 0.05);
    EXPECT_LT(loudness(0.5, double(samples.size()) / 8000).second, 0.01);
}

TEST_F(StoryboardExportTest, ExportVideoRefusesWhileRecordingPlayingOrWithoutShots) {
    start();
    auto d = director();
    // There is no storyboard at all yet; the second attempt below has one, but its shot list is
    // empty. Both must leave the recording flag down.
    command("ExportVideo:{}");
    EXPECT_FALSE(d->m_cameraInputing);
    EXPECT_TRUE(log.contains("ExportVideo  执行失败"));
    command("CreatePlot:{}");
    d->m_curPlot->m_plotFrameList.clear();  // a storyboard without shots
    command("ExportVideo:{}");
    EXPECT_FALSE(d->m_cameraInputing);  // not left marked as recording
    // Submitting it takes the cover down again and shows the submit bar.
    command("CompleteScript:{}");
    // The half second gives the submit time to raise the cover and take it down again before the
    // panels are checked.
    run().advance(0.5);
    EXPECT_FALSE(d->m_ExportUI->activeSelf());
    EXPECT_TRUE(d->VideoBarPanel->activeSelf());
    EXPECT_TRUE(run().has("1102"));
}

TEST_F(StoryboardExportTest, AResetDuringTheRecordingEndsItWithoutAFileOrAMessage) {
    setUpTwoShots("4");
    auto d = director();
    const auto screen = d->m_sceneCamera->targetTexture();
    run().clearMessages();
    command("ExportVideo:{}");
    // m_cameraInputing alone would be too early: the recording has begun when m_cameraInput
    // exists, and then there is a partial file to remove.
    ASSERT_TRUE(until([&] { return static_cast<bool>(d->m_cameraInput); }));
    run().advance(1);
    // The path is copied now because the reset destroys the recorder that holds it.
    const fs::path partial = d->m_videoRecorder->settings().path;
    ASSERT_TRUE(fs::exists(partial));
    command("ResetAll:{}");
    EXPECT_FALSE(d->m_cameraInputing);
    EXPECT_FALSE(d->m_videoRecorder);
    EXPECT_EQ(d->m_sceneCamera->targetTexture(), screen);
    EXPECT_FALSE(fs::exists(partial));
    // Three more seconds pass so that an upload wrongly left running would have time to show
    // itself as a request or a message.
    run().advance(3);
    EXPECT_EQ(server->count("/getUploadAccessKeyForMobile"), 0u);
    EXPECT_FALSE(run().has("2010"));
    EXPECT_FALSE(run().has("3000"));
}

// The failures after recording: each keeps the cover up with the re-upload button and tells the host nothing.
class StoryboardUploadFailureTest : public ExportTest {
protected:
    // Brings an export to the point where the fake recorder is recording; a given text makes its
    // finishing fail with that error. Tests place their server faults before the call, since the
    // upload follows by itself once the storyboard has played. The caller then waits for the
    // outcome it expects.
    void exportWithFakeRecorder(std::optional<std::string> failFinish = std::nullopt) {
        setUpTwoShots("4");
        useFakeRecorder(std::move(failFinish));
        run().clearMessages();
        server->clearRequests();
        command("ExportVideo:{}");
        ASSERT_TRUE(director()->m_cameraInputing);
        // A second export or submit is refused while this one records, and the cover stays.
        command("ExportVideo:{}");
        EXPECT_EQ(log.count("ExportVideo  执行失败"), 1u);
        // This line is logged once for two commands, so the second export was turned away before
        // it got that far.
        EXPECT_EQ(log.count("ExportVideo3"), 1u);
        command("CompleteScript:{}");
        run().advance(0.5);
        EXPECT_TRUE(log.contains("CompleteScript: an export is running"));
        EXPECT_TRUE(director()->m_ExportUI->activeSelf());
        EXPECT_TRUE(director()->m_cameraInputing);
    }
    void expectNothingSentAsSuccess() {
        EXPECT_FALSE(run().has("2010"));
        EXPECT_FALSE(run().has("3000"));
        // The storyboard must not have been reset, because a retry still needs it.
        EXPECT_FALSE(director()->ResetAllBool);
    }
};

TEST_F(StoryboardUploadFailureTest, AFailedCredentialRequestShowsTheButtonWhichAsksAgain) {
    // The fault serves one request, so the first attempt fails and the one made by the button gets
    // through, which makes two credential requests in the end.
    server->injectFault("/getUploadAccessKeyForMobile", Fault::Status500, 1);
    exportWithFakeRecorder();
    ASSERT_TRUE(until([&] { return uploadButtonShown(); }));
    EXPECT_EQ(tips(), "上传出现了问题,重新尝试一下吧~");
    EXPECT_FALSE(director()->m_cameraInputing);
    expectNothingSentAsSuccess();
    pressUploadButton();
    EXPECT_FALSE(uploadButtonShown());
    // The store refuses the fake file's signature-checked put only if it is wrong: it is stored, and 2010 follows.
    ASSERT_TRUE(until([&] { return run().has("3000"); }));
    EXPECT_EQ(server->count("/getUploadAccessKeyForMobile"), 2u);
    EXPECT_TRUE(run().has("2010"));
}

TEST_F(StoryboardUploadFailureTest, ACredentialReplyWithAnErrorCodeShowsTheButton) {
    // Here a reply does arrive, and the failure stands in the code field of its body. It has to
    // lead to the same button and tip as a failed request.
    server->overrideReply("/getUploadAccessKeyForMobile", R"({"code":"500","message":"失败","data":null})", 1);
    exportWithFakeRecorder();
    ASSERT_TRUE(until([&] { return uploadButtonShown(); }));
    EXPECT_EQ(tips(), "上传出现了问题,重新尝试一下吧~");
    run().advance(0.5);
    expectNothingSentAsSuccess();
}

TEST_F(StoryboardUploadFailureTest, AFailedPutSendsNothingAndARetryWithoutTheFileSaysItIsLost) {
    // The suffix matches the put of the video, not the credential request, so the export gets one
    // step further than in the tests above before it fails.
    server->injectFault(".mp4", Fault::Status500, 1);
    exportWithFakeRecorder();
    ASSERT_TRUE(until([&] { return uploadButtonShown(); }));
    EXPECT_EQ(tips(), "上传出现了问题,重新尝试一下吧~");
    EXPECT_TRUE(log.contains("requestId:上传失败"));
    run().advance(0.5);
    expectNothingSentAsSuccess();
    // The file has gone meanwhile: the retry asks for nothing.
    auto info = Singleton<TheatreInfo>::Instance();
    fs::remove(info->fileUrl);
    pressUploadButton();
    EXPECT_EQ(tips(), "文件丢失,请重新制作");
    run().advance(0.5);
    // The count stays at the one request of the first attempt: a retry looks for the file before
    // it asks for new credentials.
    EXPECT_EQ(server->count("/getUploadAccessKeyForMobile"), 1u);
    expectNothingSentAsSuccess();
}

TEST_F(StoryboardUploadFailureTest, AFinishingErrorIsLoggedAndLeavesAWayOut) {
    exportWithFakeRecorder("encoder: broken");
    // With no file to upload, the end shows in the export's state: neither recording nor playing
    // any more.
    ASSERT_TRUE(until([&] { return !director()->m_cameraInputing && !director()->m_playing; }));
    run().advance(0.2);
    EXPECT_TRUE(log.contains("StopExportVideo error msg->encoder: broken"));
    EXPECT_TRUE(uploadButtonShown());
    EXPECT_EQ(tips(), "文件丢失,请重新制作");
    EXPECT_EQ(server->count("/getUploadAccessKeyForMobile"), 0u);
    // Pressing the button again cannot bring the file back, so the tip stays the same and still no
    // credentials are asked for.
    pressUploadButton();
    EXPECT_EQ(tips(), "文件丢失,请重新制作");
    expectNothingSentAsSuccess();
    // A new export may start.
    EXPECT_FALSE(director()->m_cameraInputing);
}

// The room mode: the host uploads, answers with PutOSSUrl, and the script is committed.
class StoryboardRoomExportTest : public ExportTest {
protected:
    // Runs a room export up to message 2000, where the scene hands the file to the host and waits
    // for its PutOSSUrl. The tests take it from there with an answer of their own.
    void exportRoom() {
        auto record = setUpRecord("1");
        // carryData is a string that itself holds JSON. The theatre, model and token in it are the
        // values expected again in message 2000 and in the commit.
        record["carryData"] =
            R"({"theatreRole":{"nickName":"小明","personModelId":1001,"userId":42,"roleSort":1},"token":"sample-user-token","theatreId":"7001"})";
        setUpTwoShots("1", record);
        useFakeRecorder();
        // Of the two shots set up, the second alone counts as edited, so the committed script
        // should hold one shot.
        editor->editedShots = std::vector<PlotFrame>{director()->m_curPlot->m_plotFrameList.at(1)};
        run().clearMessages();
        server->clearRequests();
        command("CompleteScript:{}");
        ASSERT_TRUE(until([&] { return run().has("2000"); }));
    }
    // The answer must carry this id to be accepted. It is read from the first message 2000, so
    // exportRoom() has to have succeeded before.
    std::string sentUuid() { return run().withId("2000").front()["data"]["UUID"]; }
};

TEST_F(StoryboardRoomExportTest, TheHostUploadsAndTheScriptIsCommittedWithItsElevenKeys) {
    exportRoom();
    const auto data = run().withId("2000").front()["data"];
    EXPECT_EQ(data["functionType"], "200");
    EXPECT_EQ(data["relationId"], "7001");
    EXPECT_EQ(data["screenHeight"], "1920");
    EXPECT_TRUE(fs::is_regular_file(data["ossFilePath"].get<std::string>()));
    EXPECT_TRUE(std::regex_match(sentUuid(), std::regex(R"(42\d{17}\d{1,4})"))) << sentUuid();
    // Nothing is committed on the strength of message 2000 alone; the commit needs the address
    // that the host's answer brings.
    EXPECT_EQ(server->count("/addScript"), 0u);

    command("PutOSSUrl:" + nlohmann::json{{"ossUrl", "https://cdn.example/v.mp4"}, {"UUID", sentUuid()}}.dump());
    ASSERT_TRUE(until([&] { return run().has("3010"); }));
    const auto requests = server->requests();
    const auto* commit = lastRequest(requests, "/auth/v1.1.0/theatreScript/addScript");
    ASSERT_TRUE(commit);
    EXPECT_EQ(commit->token, "sample-user-token");
    EXPECT_EQ(commit->contentType, "application/json;charset=utf-8");
    // The ordered type keeps the keys as they stand in the body, so the comparison below checks
    // their order too; the plain json type would sort them.
    auto body = nlohmann::ordered_json::parse(commit->body);
    std::vector<std::string> keys;
    for (auto& [k, v] : body.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"content", "fileUrl", "personModelId", "roleSort", "scale",
                                              "scriptCover", "theatreId", "screenWidth", "screenHeight",
                                              "videoHaveWords", "videoHaveHumanVoice"}));
    EXPECT_EQ(body["fileUrl"], "https://cdn.example/v.mp4");
    // The id is a number in the commit, although carryData and message 2000 have it as the text
    // "7001".
    EXPECT_EQ(body["theatreId"], 7001);
    EXPECT_EQ(body["personModelId"], 1001);
    // Only the edited shots: the editor's one (its line of 2), which the export also played.
    auto content = nlohmann::json::parse(body["content"].get<std::string>());
    ASSERT_EQ(content["m_plotFrameList"].size(), 1u);
    EXPECT_EQ(content["m_plotFrameList"][0]["m_roles"][0]["m_subtitles"], "再见");
    // The two characters of the remaining shot's line make the count 2, so the words of the shot
    // left out are not counted.
    EXPECT_EQ(body["videoHaveWords"], 2);
    EXPECT_EQ(tips(), "上传完成");
    EXPECT_FALSE(director()->m_ExportUI->activeSelf());
    EXPECT_TRUE(log.contains("上传完成"));
    EXPECT_TRUE(director()->ResetAllBool);
}

TEST_F(StoryboardRoomExportTest, ACommitWithAnErrorCodeKeepsTheScriptAndItsRetryCommitsAgain) {
    exportRoom();
    // The error reply serves one request, so the first commit is refused and the retry reaches the
    // sample server's ordinary answer.
    server->overrideReply("/addScript", R"({"code":"500","message":"失败","data":null})", 1);
    command("PutOSSUrl:" + nlohmann::json{{"ossUrl", "https://cdn.example/v.mp4"}, {"UUID", sentUuid()}}.dump());
    ASSERT_TRUE(until([&] { return uploadButtonShown(); }));
    EXPECT_FALSE(run().has("3010"));
    EXPECT_FALSE(director()->ResetAllBool);
    // No second PutOSSUrl is sent: the retry commits with the address kept from the first one, as
    // the last check confirms.
    pressUploadButton();
    ASSERT_TRUE(until([&] { return run().has("3010"); }));
    EXPECT_EQ(server->count("/addScript"), 2u);
    const auto requests = server->requests();
    EXPECT_EQ(nlohmann::json::parse(lastRequest(requests, "/addScript")->body)["fileUrl"],
              "https://cdn.example/v.mp4");
}

TEST_F(StoryboardRoomExportTest, AnAnswerForAnotherUploadOrFromBeforeAResetChangesNothing) {
    exportRoom();
    // The id is kept from before the reset, so the late answer below is one that would have been
    // accepted a moment earlier.
    const std::string uuid = sentUuid();
    command(R"(PutOSSUrl:{"ossUrl":"https://cdn.example/voice.wav","UUID":"someone-else"})");
    run().advance(0.5);
    EXPECT_EQ(server->count("/addScript"), 0u);
    EXPECT_TRUE(log.contains("PutOSSUrl: no upload waits for UUID someone-else"));
    command("ResetAll:{}");
    command("PutOSSUrl:" + nlohmann::json{{"ossUrl", "https://cdn.example/v.mp4"}, {"UUID", uuid}}.dump());
    // After the reset no upload is waiting, and an empty id must not pass for a match with that
    // state.
    command(R"(PutOSSUrl:{"ossUrl":"https://cdn.example/v.mp4","UUID":""})");
    run().advance(0.5);
    EXPECT_EQ(server->count("/addScript"), 0u);
    EXPECT_FALSE(run().has("3010"));
}

}  // namespace
}  // namespace avm::storyboard_testing
