// The showcase's video export end to end: two simulated seconds of the scene written as an MP4.
#include "tests/showcase/ShowcaseSession.h"

#include "engine/camera/Camera.h"
#include "engine/image/RenderTexture.h"
#include "engine/recorder/FakeRecorder.h"
#include "engine/ui/RawImage.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace avm::showcase_testing {
namespace {

// Runs the scene's video export through the commands StartAiVideo and ExportAiVideo and checks
// what comes out. One test lets the game's own recorder write a file, takes its path from message
// "1306" and reopens it with libavformat. The other gives the game a fake recorder, so that frames
// can be compared as checksums and the finish can be made to fail. Both begin with setUp, which
// waits for "1005" before a recording is started.
struct Streams {
    int width = 0, height = 0;
    double fps = 0, seconds = 0;
    bool audio = false;
};

// A file that cannot be opened gives zeros and no audio, so the caller's expectations fail and say
// why. With several video streams the last one would win.
Streams streamsOf(const std::string& path) {
    Streams s;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return s;
    avformat_find_stream_info(format, nullptr);
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVCodecParameters* par = format->streams[i]->codecpar;
        if (par->codec_type == AVMEDIA_TYPE_VIDEO) {
            s.width = par->width;
            s.height = par->height;
            s.fps = av_q2d(format->streams[i]->r_frame_rate);
        } else if (par->codec_type == AVMEDIA_TYPE_AUDIO) {
            s.audio = true;
        }
    }
    // The duration counts in units of AV_TIME_BASE, a million to the second. Dividing by a double
    // keeps the fraction: 2,050,000 gives 2.05, not 2. It has to be read before the close below
    // frees the context.
    s.seconds = format->duration / double(AV_TIME_BASE);
    avformat_close_input(&format);
    return s;
}

class SceneCExportTest : public ShowcaseTest {
protected:
    // The tests call this themselves; GoogleTest's own hook is spelled SetUp. Since it returns a
    // value it uses EXPECT_TRUE, because ASSERT_TRUE needs a void function.
    engine::Ref<SceneCMainGame> setUp() {
        startScene("SwitchSceneC", "1004");
        send("SetBusinessSceneC", {{"accessPoint", server.get().baseUrl()}, {"userToken", "sample-user-token"},
                                   {"businessType", "30"}, {"roleGender", "20"},
                                   {"roleAvatarDataJson", sampleDescription()}});
        EXPECT_TRUE(waitFor("1005"));
        return engine::FindObjectOfType<SceneCMainGame>();
    }
};

// The checksum the fake recorder keeps per frame.
std::uint32_t checksum(const std::vector<engine::Color32>& pixels) {
    // Unsigned overflow wraps, so long pictures are fine. Order counts: one pixel (1, 2, 3, 4)
    // gives ((1*31+2)*31+3)*31+4 = 31810.
    std::uint32_t sum = 0;
    for (const auto& p : pixels)
        for (std::uint8_t byte : {p.r, p.g, p.b, p.a}) sum = sum * 31 + byte;
    return sum;
}

TEST_F(SceneCExportTest, TwoSecondsOfTheSceneBecomeAnMp4WithSound) {
    auto game = setUp();
    send("StartAiVideo", nlohmann::json::object());
    EXPECT_TRUE(game->RawImageObj->activeSelf());
    session().advance(2);
    send("ExportAiVideo", nlohmann::json::object());
    ASSERT_TRUE(session().has("1306"));
    const std::string path = dataTexts(session(), "1306").front();
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    const Streams s = streamsOf(path);
    EXPECT_EQ(s.width, 1080);
    EXPECT_EQ(s.height, 1920);
    EXPECT_NEAR(s.fps, 30, 0.01);
    EXPECT_TRUE(s.audio);
    EXPECT_NEAR(s.seconds, 2, 0.2);
    EXPECT_FALSE(game->RawImageObj->activeSelf());
    EXPECT_FALSE(game->ChatContent->activeSelf());

    // A second export without a start fails, logged, and sends no second path.
    send("ExportAiVideo", nlohmann::json::object());
    EXPECT_TRUE(log.contains("StopExportVideo error msg->"));
    EXPECT_EQ(session().withId("1306").size(), 1u);
}

// The video shows the main camera's picture, drawn into RawImage (which the UI shows meanwhile); a failed finish
// still puts the camera back on the screen and hides the overlays, and the command fails without a path.
TEST_F(SceneCExportTest, TheRecordedPictureIsTheMainCamerasAndAFailedFinishStillRestoresTheScreen) {
    auto game = setUp();
    engine::FakeRecorder* fake = nullptr;
    // Must be set before StartAiVideo. The game receives ownership of the recorder; the test keeps
    // a raw pointer, good for as long as the game holds the recorder.
    game->makeRecorder = [&fake] {
        auto recorder = std::make_unique<engine::FakeRecorder>();
        recorder->failFinish = "trailer: disk full";
        fake = recorder.get();
        return recorder;
    };
    send("StartAiVideo", nlohmann::json::object());
    ASSERT_TRUE(fake && game->RawImage);
    auto camera = game->mainCameraObject->GetComponent<engine::Camera>();
    EXPECT_EQ(camera->targetTexture(), game->RawImage);
    EXPECT_EQ(game->RawImageObj->GetComponent<engine::RawImage>()->texture(), game->RawImage);
    EXPECT_EQ(game->RawImage->width(), 1080);
    EXPECT_EQ(game->RawImage->height(), 1920);
    send("AiPreview", {{"chatContent", "你好"}, {"chatContentRoleType", 1}});
    session().advance(1);
    const auto& log = fake->log();
    EXPECT_NEAR(log.videoFrames, 34, 1) << "a frame per 1/30 s since the start: 2 + 2 + 30 frames";
    ASSERT_FALSE(log.frameSums.empty());
    // No frame runs between the advance and this line, so RawImage still holds the pixels of the
    // last recorded frame.
    EXPECT_EQ(log.frameSums.back(), checksum(game->RawImage->pixels()));
    const auto& bg = camera->backgroundColor;
    // Turns the float colour into bytes by rounding, so 0.5 becomes 127.5 and then 128; truncating
    // could miss the drawn background by one.
    const engine::Color32 background{static_cast<std::uint8_t>(std::lround(bg.x * 255)),
                                     static_cast<std::uint8_t>(std::lround(bg.y * 255)),
                                     static_cast<std::uint8_t>(std::lround(bg.z * 255)), 255};
    const auto& pixels = game->RawImage->pixels();
    EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [&](const auto& p) { return !(p == background); }))
        << "the character shows in the recorded picture";

    // The local log above hides the fixture's member, hence this->. Clearing it ties the next two
    // matches to the export.
    this->log.clear();
    send("ExportAiVideo", nlohmann::json::object());
    EXPECT_TRUE(this->log.contains("StopExportVideo error msg->trailer: disk full"));
    EXPECT_TRUE(this->log.contains("ExportAiVideo  执行失败"));
    EXPECT_FALSE(session().has("1306"));
    EXPECT_FALSE(camera->targetTexture());
    EXPECT_FALSE(game->RawImageObj->activeSelf());
    EXPECT_FALSE(game->ChatContent->activeSelf());
}

}  // namespace
}  // namespace avm::showcase_testing
