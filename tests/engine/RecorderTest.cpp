#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/resources/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/recorder/FakeRecorder.h"
#include "engine/recorder/RecorderInputs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/EngineTest.h"
#include "engine/time/MainThreadQueue.h"

namespace {

// A 440 Hz tone, continuous across calls.
class ToneMix : public engine::AudioMix {
public:
    void mix(std::span<float> out, int sampleRate, int channels) override {
        for (std::size_t i = 0; i < out.size() / channels; ++i, ++sample)
            for (int c = 0; c < channels; ++c)
                out[i * channels + c] = 0.5f * std::sin(2 * 3.14159265f * 440 * sample / sampleRate);
    }
    std::int64_t sample = 0;
};

struct Probe {
    int width = 0, height = 0;
    AVRational frameRate{0, 1};
    std::string videoCodec, audioCodec;
    double seconds = 0;
    int videoFrames = 0;
    int longestKeyFrameGap = 0;
};

Probe probe(const std::string& path) {
    Probe p;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return p;
    avformat_find_stream_info(format, nullptr);
    int videoIndex = -1;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVCodecParameters* par = format->streams[i]->codecpar;
        if (par->codec_type == AVMEDIA_TYPE_VIDEO) {
            videoIndex = static_cast<int>(i);
            p.width = par->width;
            p.height = par->height;
            p.frameRate = format->streams[i]->r_frame_rate;
            p.videoCodec = avcodec_get_name(par->codec_id);
        } else if (par->codec_type == AVMEDIA_TYPE_AUDIO) {
            p.audioCodec = avcodec_get_name(par->codec_id);
        }
    }
    p.seconds = format->duration / double(AV_TIME_BASE);
    AVPacket* packet = av_packet_alloc();
    int sinceKey = 0;
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == videoIndex) {
            ++p.videoFrames;
            sinceKey = (packet->flags & AV_PKT_FLAG_KEY) ? 0 : sinceKey + 1;
            p.longestKeyFrameGap = std::max(p.longestKeyFrameGap, sinceKey + 1);
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&format);
    return p;
}

class RecorderTest : public engine::testing::EngineTest {
protected:
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::GameObject> box;
    ToneMix tone;
    std::filesystem::path out = std::filesystem::path(engine().paths().temporaryCachePath()) / "take.mp4";

    void SetUp() override {
        auto eye = engine::GameObject::Create("Main Camera");
        eye->transform().setPosition({0, 0, -10});
        camera = eye->AddComponent<engine::Camera>();
        box = engine::GameObject::Create("Box");
        box->AddComponent<engine::MeshRenderer>()->setBoundsSize({2, 2, 2});
    }

    // Records `seconds` of module time while the box moves, so that frames differ.
    void record(engine::Recorder& recorder, double seconds) {
        engine::CameraInput pictures(engine(), recorder, camera);
        engine::AudioInput sound(engine(), recorder, tone);
        for (int frame = 0; frame < std::lround(seconds * 30); ++frame) {
            box->transform().setPosition({std::sin(frame * 0.2f) * 3, 0, 0});
            runFrames(1);
        }
    }

    engine::RecorderSettings settings() {
        engine::RecorderSettings s;
        s.path = out.string();
        return s;
    }
};

}  // namespace

TEST_F(RecorderTest, WritesH264AndAacAtThirtyFramesASecondForThePlayedTime) {
    auto recorder = engine::Recorder::createMp4();
    ASSERT_FALSE(recorder->start(settings()));
    record(*recorder, 4.0);
    auto done = recorder->finish();
    EXPECT_EQ(done->wait(), std::nullopt);
    runUntil([&] { return done->isDone(); }, 10);
    ASSERT_TRUE(done->succeeded());
    EXPECT_EQ(done->path(), out.string());

    Probe p = probe(out.string());
    EXPECT_EQ(p.videoCodec, "h264");
    EXPECT_EQ(p.audioCodec, "aac");
    EXPECT_EQ(p.width, 1080);
    EXPECT_EQ(p.height, 1920);
    EXPECT_EQ(p.frameRate.num, 30 * p.frameRate.den);
    EXPECT_EQ(p.videoFrames, 120);
    EXPECT_NEAR(p.seconds, 4.0, 1.0 / 30 + 0.03);  // the audio encoder's priming samples count too
    EXPECT_LE(p.longestKeyFrameGap, 90);
}

TEST_F(RecorderTest, InputsFollowTheModuleClockNotTheFrameCount) {
    engine::FakeRecorder recorder;
    ASSERT_FALSE(recorder.start(settings()));
    {
        engine::CameraInput pictures(engine(), recorder, camera);
        engine::AudioInput sound(engine(), recorder, tone);
        runFrames(10, 1.0 / 10);  // slow frames: each covers three recorded frames
        runFrames(30, 1.0 / 60);  // fast frames: every other one adds a frame
    }
    runFrames(5);  // the inputs are gone: nothing more is taken
    EXPECT_EQ(recorder.log().videoFrames, 30 + 15);
    EXPECT_EQ(recorder.log().audioFrames, std::size_t(48'000 * 1.5));
}

TEST_F(RecorderTest, FailuresReportAndLeaveNoFile) {
    auto recorder = engine::Recorder::createMp4();
    auto early = recorder->finish();
    EXPECT_EQ(early->wait(), "finish without start");

    auto bad = settings();
    bad.path = (std::filesystem::path(engine().paths().temporaryCachePath()) / "no-such-folder" / "take.mp4").string();
    auto error = recorder->start(bad);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->rfind("open file: ", 0), 0u) << *error;
    EXPECT_FALSE(recorder->isRecording());

    ASSERT_FALSE(recorder->start(settings()));
    EXPECT_EQ(recorder->start(settings()), "start: already recording");

    engine::FakeRecorder fake;
    fake.failFinish = "encode: broken";
    ASSERT_FALSE(fake.start(settings()));
    auto failed = fake.finish();
    runUntil([&] { return failed->isDone(); }, 3);
    EXPECT_EQ(failed->error(), "encode: broken");
    EXPECT_FALSE(failed->succeeded());
}

TEST_F(RecorderTest, TheListenerMixesThePlayingSourcesAtTheOutputRate) {
    auto makeClip = [this](const char* name, int frames, int channels, int rate, float value) {
        auto clip = engine::AudioClip::Create(name, frames, channels, rate, false);
        std::vector<float> samples(static_cast<std::size_t>(frames * channels), value);
        clip->SetData(samples, 0);
        return engine().assets().add(std::move(clip));
    };
    auto ears = engine::GameObject::Create("Ears")->AddComponent<engine::AudioListener>();
    auto voice = engine::GameObject::Create("Voice")->AddComponent<engine::AudioSource>();
    auto music = engine::GameObject::Create("Music")->AddComponent<engine::AudioSource>();
    voice->setClip(makeClip("voice", 11'025, 1, 11'025, 0.6f));  // 1 s, mono, another rate
    music->setClip(makeClip("music", 48'000 * 4, 2, 48'000, 0.7f));
    std::vector<float> out(4800 * 2);

    ears->mix(out, 48'000, 2);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f) << "nothing plays yet";

    voice->Play();
    music->Play();
    runFrames(3);
    ears->mix(out, 48'000, 2);
    EXPECT_FLOAT_EQ(out.front(), 1.0f) << "0.6 + 0.7, clipped";
    EXPECT_FLOAT_EQ(out.back(), 1.0f);

    advance(1.0);  // the voice has ended
    ears->mix(out, 48'000, 1 * 2);
    EXPECT_FLOAT_EQ(out[4], 0.7f);
}
