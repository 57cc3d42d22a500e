// The showcase's video export end to end: two simulated seconds of the scene written as an MP4.
#include "tests/showcase/ShowcaseSession.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace avm::showcase_testing {
namespace {

struct Streams {
    int width = 0, height = 0;
    double fps = 0, seconds = 0;
    bool audio = false;
};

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
    s.seconds = format->duration / double(AV_TIME_BASE);
    avformat_close_input(&format);
    return s;
}

class SceneCExportTest : public ShowcaseTest {};

TEST_F(SceneCExportTest, TwoSecondsOfTheSceneBecomeAnMp4WithSound) {
    startScene("SwitchSceneC", "1004");
    send("SetBusinessSceneC", {{"accessPoint", server.get().baseUrl()}, {"userToken", "sample-user-token"},
                               {"businessType", "30"}, {"roleGender", "20"},
                               {"roleAvatarDataJson", sampleDescription()}});
    ASSERT_TRUE(waitFor("1005"));
    send("StartAiVideo", nlohmann::json::object());
    auto game = engine::FindObjectOfType<SceneCMainGame>();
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

}  // namespace
}  // namespace avm::showcase_testing
