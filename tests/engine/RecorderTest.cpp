/*
 * Tests recording to MP4 by writing real files and reading them back with libav, and checks the
 * inputs' timing and the finish error against a fake recorder. The fixture supplies a camera, a
 * moving box and a tone; camera and audio inputs feed them to a recorder while engine frames run,
 * and finish() then returns a handle to wait on. Two helpers read the result: one counts packets
 * and stream properties, the other decodes pictures to sample their colours. The last tests cover
 * the listener's mixing and resampling, which supplies recorded sound.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <filesystem>
#include <numbers>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraPicture.h"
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
    // The position advances once per sample frame, not once per float, so all channels share one
    // phase and the pitch does not depend on the channel count. It is kept between calls, so
    // consecutive spans join without a jump.
    void mix(std::span<float> out, int sampleRate, int channels) override {
        for (std::size_t i = 0; i < out.size() / channels; ++i, ++sample)
            for (int c = 0; c < channels; ++c)
                out[i * channels + c] = 0.5f * std::sin(2 * 3.14159265f * 440 * sample / sampleRate);
    }
    std::int64_t sample = 0;
};

// What a finished file contains. A file that cannot be opened leaves the defaults, so a zero size
// or an empty codec name means that nothing was found.
struct Probe {
    int width = 0, height = 0;
    AVRational frameRate{0, 1};
    std::string videoCodec, audioCodec;
    double seconds = 0;
    int videoFrames = 0;
    // Length of the longest run from one key frame up to the next, the key frame included.
    int longestKeyFrameGap = 0;
    int keyFrames = 0;
};

// The decoded pictures of a file's video, each as its top-left, bottom-left and centre samples (Y, U, V).
struct Samples {
    std::array<int, 3> top, bottom, centre;
};

// Returns the pictures in display order, as the decoder delivers them, or an empty list if the
// file does not open.
std::vector<Samples> decodePictures(const std::string& path) {
    std::vector<Samples> pictures;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return pictures;
    avformat_find_stream_info(format, nullptr);
    const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const AVCodec* codec = avcodec_find_decoder(format->streams[index]->codecpar->codec_id);
    AVCodecContext* decoder = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(decoder, format->streams[index]->codecpar);
    decoder->thread_count = 1;
    avcodec_open2(decoder, codec, nullptr);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // The chroma planes have half the width and height of the luma plane, hence x / 2 and y / 2.
    // Rows are found through linesize because they may be padded beyond the picture width.
    auto sample = [&](int x, int y) {
        return std::array<int, 3>{frame->data[0][y * frame->linesize[0] + x],
                                  frame->data[1][(y / 2) * frame->linesize[1] + x / 2],
                                  frame->data[2][(y / 2) * frame->linesize[2] + x / 2]};
    };
    // Takes every picture that is ready. The samples are copied out at once, because the next
    // receive overwrites the shared frame.
    auto receive = [&] {
        while (avcodec_receive_frame(decoder, frame) == 0)
            pictures.push_back({sample(4, 4), sample(4, frame->height - 5), sample(frame->width / 2, frame->height / 2)});
    };
    while (av_read_frame(format, packet) >= 0) {
        // EAGAIN means that the decoder accepts no input until its output is taken, so the same
        // packet is sent again after draining; moving on would lose it.
        if (packet->stream_index == index)
            while (avcodec_send_packet(decoder, packet) == AVERROR(EAGAIN)) receive();
        receive();
        av_packet_unref(packet);
    }
    // A null packet tells the decoder that the input has ended, and it releases the pictures it
    // held back for reordering. Without this the last ones would be missing.
    avcodec_send_packet(decoder, nullptr);
    receive();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
    return pictures;
}

// The highest resident size of the process so far, which Linux reports in kilobytes. It never
// falls, so the difference of two readings is how far the peak rose between them, even if the
// memory has been freed since.
long peakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Reads stream properties and packets without decoding anything; each video packet counts as one
// frame.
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
    // The container's duration is an integer in units of 1 / AV_TIME_BASE seconds.
    p.seconds = format->duration / double(AV_TIME_BASE);
    AVPacket* packet = av_packet_alloc();
    int sinceKey = 0;
    while (av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == videoIndex) {
            ++p.videoFrames;
            // Restarts at each key frame. With 120 frames and keys at 0 and 90, the count climbs
            // to 89 and then to 29, which gives a longest gap of 90.
            sinceKey = (packet->flags & AV_PKT_FLAG_KEY) ? 0 : sinceKey + 1;
            if (sinceKey == 0) ++p.keyFrames;
            p.longestKeyFrameGap = std::max(p.longestKeyFrameGap, sinceKey + 1);
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avformat_close_input(&format);
    return p;
}

// Places a camera ten units in front of a 2 x 2 x 2 box at the origin. The output path can use
// engine() in its initializer because the base class is constructed before the members.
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
        // Both inputs live only as long as this call. Leaving the function detaches them, so a
        // caller can finish the recorder afterwards without more frames arriving.
        engine::CameraInput pictures(engine(), recorder, camera);
        engine::AudioInput sound(engine(), recorder, tone);
        // Rounds rather than truncates, so a product that falls just below a whole number does not
        // cost a frame.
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
    // Checks both ways of waiting: wait() gives the outcome directly, while isDone() is polled as
    // engine frames run.
    EXPECT_EQ(done->wait(), std::nullopt);
    runUntil([&] { return done->isDone(); }, 10);
    ASSERT_TRUE(done->succeeded());
    EXPECT_EQ(done->path(), out.string());

    Probe p = probe(out.string());
    EXPECT_EQ(p.videoCodec, "h264");
    EXPECT_EQ(p.audioCodec, "aac");
    // settings() sets only the path, so this is the default portrait size.
    EXPECT_EQ(p.width, 1080);
    EXPECT_EQ(p.height, 1920);
    // Multiplied out so that any fraction equal to 30 passes, not just 30/1.
    EXPECT_EQ(p.frameRate.num, 30 * p.frameRate.den);
    EXPECT_EQ(p.videoFrames, 120);
    EXPECT_NEAR(p.seconds, 4.0, 1.0 / 30 + 0.03);  // the audio encoder's priming samples count too
    EXPECT_LE(p.longestKeyFrameGap, 90);
    EXPECT_EQ(p.keyFrames, 2) << "one every 3 s: at 0 s and 3 s";
}

TEST_F(RecorderTest, PicturesComeOutUprightAndInOrder) {
    // Bottom row first: the lower half blue, the upper half red, and a grey band in the middle that brightens
    // from frame to frame.
    auto s = settings();
    s.width = 64;
    s.height = 96;
    s.audioSampleRate = 0;
    constexpr int kFrames = 40;
    auto recorder = engine::Recorder::createMp4();
    ASSERT_FALSE(recorder->start(s));
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(s.width * s.height * 4));
    for (int f = 0; f < kFrames; ++f) {
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                std::uint8_t* p = &rgba[static_cast<std::size_t>((y * s.width + x) * 4)];
                // Covers rows 41 to 55 of 96, with the sampled centre row 48 well inside, away
                // from the blurred edges to red and blue.
                const bool band = std::abs(y - s.height / 2) < 8;
                // Goes from 40 to 40 + 39 * 5 = 235, so it stays within a byte for all 40 frames.
                const auto grey = static_cast<std::uint8_t>(40 + f * 5);
                p[0] = band ? grey : (y < s.height / 2 ? 0 : 255);
                p[1] = band ? grey : 0;
                p[2] = band ? grey : (y < s.height / 2 ? 255 : 0);
                p[3] = 255;
            }
        // Every byte is written again in each round, so a picture does not depend on what the
        // buffer holds after the previous handover.
        recorder->addVideoFrame(rgba);
    }
    ASSERT_EQ(recorder->finish()->wait(), std::nullopt);

    EXPECT_EQ(probe(out.string()).videoFrames, kFrames);
    auto pictures = decodePictures(out.string());
    ASSERT_EQ(pictures.size(), std::size_t(kFrames)) << "the last picture lasts a frame too";
    for (int f = 0; f < kFrames; ++f) {
        const Samples& p = pictures[static_cast<std::size_t>(f)];
        // Saturated red has V near 240 and U near 100, and blue the reverse, so a margin of 100
        // holds for both. An upside-down picture would swap them.
        EXPECT_GT(p.top[2], p.top[1] + 100) << "frame " << f << ": red (high V) on top";
        EXPECT_GT(p.bottom[1], p.bottom[2] + 100) << "frame " << f << ": blue (high U) below";
        // Full-range grey g is limited-range luma 16 + g * 219 / 255.
        EXPECT_NEAR(p.centre[0], 16 + (40 + f * 5) * 219 / 255, 6) << "frame " << f;
    }
}

TEST_F(RecorderTest, TheCameraInputsPicturesReachTheFileInOrder) {
    // The camera's background darkens frame by frame; slow frames repeat their picture for each recorded frame
    // they cover. Pictures are handed over by exchanging buffers, so a stale one would show here.
    engine().service<engine::PictureSettings>().mode = engine::PictureMode::Flat;
    // With the box hidden, the centre sample sees nothing but the background colour.
    box->SetActive(false);
    auto s = settings();
    s.width = 64;
    s.height = 96;
    s.audioSampleRate = 0;
    auto recorder = engine::Recorder::createMp4();
    ASSERT_FALSE(recorder->start(s));
    std::vector<int> greys;  // per recorded frame
    {
        engine::CameraInput pictures(engine(), *recorder, camera);
        for (int frame = 0; frame < 26; ++frame) {
            // Falls from 250 to 50. Neighbouring frames are 8 greys or about 7 luma steps apart,
            // more than the tolerance of 4 below, so a picture from the frame before or after
            // would fail.
            const int grey = 250 - frame * 8;
            camera->backgroundColor = {grey / 255.0f, grey / 255.0f, grey / 255.0f, 1};
            const bool slow = frame >= 20;
            runFrames(1, slow ? 1.0 / 15 : 1.0 / 30);
            // Frames 0 to 19 are recorded once and the six slow ones, of 1/15 s each, twice, which
            // makes 20 + 12 = 32 recorded frames.
            greys.insert(greys.end(), slow ? 2 : 1, grey);
        }
    }
    ASSERT_EQ(recorder->finish()->wait(), std::nullopt);
    auto decoded = decodePictures(out.string());
    ASSERT_EQ(decoded.size(), greys.size());
    for (std::size_t f = 0; f < greys.size(); ++f)
        EXPECT_NEAR(decoded[f].centre[0], 16 + greys[f] * 219 / 255, 4) << "recorded frame " << f;
}

TEST_F(RecorderTest, MemoryStaysFlatWhenFramesComeFasterThanTheyAreEncoded) {
    // Frames are handed over far faster than they are encoded; every one is kept until it is encoded, so a
    // queue without a bound would hold hundreds of them (about 1 MB each) by the end.
#ifdef AVM_SANITIZED
    GTEST_SKIP() << "the address sanitizer holds freed memory back, so the peak says nothing of the queue";
#endif
    auto s = settings();
    // At four bytes a pixel a frame is 480 * 640 * 4 = 1,228,800 bytes, so frames piling up show
    // clearly in the peak.
    s.width = 480;
    s.height = 640;
    s.audioSampleRate = 0;
    s.preset = "medium";  // slow enough that the frames always outrun it
    auto recorder = engine::Recorder::createMp4();
    ASSERT_FALSE(recorder->start(s));
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(s.width * s.height * 4));
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7 % 251);
    auto addFrames = [&](int from, int to) {
        for (int f = from; f < to; ++f) {
            // Repaints one row per frame, cycling through the first 64, so that successive frames
            // differ at little cost and the producer stays much faster than the encoder.
            std::fill_n(rgba.begin() + (f % 64) * s.width * 4, s.width * 4, static_cast<std::uint8_t>(f));
            recorder->addVideoFrame(rgba);
        }
    };
    // Warms up first, so that buffers the encoder allocates once are already in the baseline and
    // only growth over the next 300 frames is measured.
    addFrames(0, 30);
    const long warm = peakResidentKb();
    addFrames(30, 330);
    const long end = peakResidentKb();
    ASSERT_EQ(recorder->finish()->wait(), std::nullopt);
    // 300 frames held would be some 360 MB; the encoder's own look-ahead and threads take a few dozen MB, more on a
    // busy machine, so the bound leaves room for them.
    EXPECT_LT(end - warm, 150 * 1024) << "peak grew from " << warm << " to " << end << " KB";
    // The bound must come from making the producer wait, not from dropping frames: all 30 + 300
    // are in the file.
    EXPECT_EQ(probe(out.string()).videoFrames, 330);
}

TEST_F(RecorderTest, InputsFollowTheModuleClockNotTheFrameCount) {
    engine::FakeRecorder recorder;
    ASSERT_FALSE(recorder.start(settings()));
    {
        engine::CameraInput pictures(engine(), recorder, camera);
        engine::AudioInput sound(engine(), recorder, tone);
        // Ten frames of 0.1 s make one second, or 30 recorded frames; the next 30 of 1/60 s make
        // half a second, or 15 more.
        runFrames(10, 1.0 / 10);  // slow frames: each covers three recorded frames
        runFrames(30, 1.0 / 60);  // fast frames: every other one adds a frame
    }
    runFrames(5);  // the inputs are gone: nothing more is taken
    EXPECT_EQ(recorder.log().videoFrames, 30 + 15);
    // Counts sample frames rather than single floats: 1.5 s at 48000 Hz is 72000, whatever the
    // channel count.
    EXPECT_EQ(recorder.log().audioFrames, std::size_t(48'000 * 1.5));
}

TEST_F(RecorderTest, FailuresReportAndLeaveNoFile) {
    auto recorder = engine::Recorder::createMp4();
    // Finishing a recorder that was never started still returns a handle, which carries the error.
    auto early = recorder->finish();
    EXPECT_EQ(early->wait(), "finish without start");

    auto bad = settings();
    bad.path = (std::filesystem::path(engine().paths().temporaryCachePath()) / "no-such-folder" / "take.mp4").string();
    auto error = recorder->start(bad);
    ASSERT_TRUE(error);
    // Only the prefix is fixed; the text after it may vary with the system.
    EXPECT_EQ(error->rfind("open file: ", 0), 0u) << *error;
    EXPECT_FALSE(recorder->isRecording());

    // The same recorder is used again here: a failed start must leave it ready for another one.
    ASSERT_FALSE(recorder->start(settings()));
    // A second start is refused with an error while the first recording is running.
    EXPECT_EQ(recorder->start(settings()), "start: already recording");

    engine::FakeRecorder fake;
    fake.failFinish = "encode: broken";
    ASSERT_FALSE(fake.start(settings()));
    auto failed = fake.finish();
    // The fake reports its result while engine frames run, so the error is read only after
    // isDone().
    runUntil([&] { return failed->isDone(); }, 3);
    EXPECT_EQ(failed->error(), "encode: broken");
    EXPECT_FALSE(failed->succeeded());
}

TEST_F(RecorderTest, TheListenerMixesThePlayingSourcesAtTheOutputRate) {
    // Makes a clip holding one constant value, so any mixed sample can be predicted without regard
    // to its position.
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
    // Three frames of 1/30 s are 0.1 s, the same length as the 4800-frame span mixed next, so both
    // sources sound from its first sample to its last.
    runFrames(3);
    ears->mix(out, 48'000, 2);
    // The sum of 1.3 is limited to 1.0 instead of passing through or wrapping.
    EXPECT_FLOAT_EQ(out.front(), 1.0f) << "0.6 + 0.7, clipped";
    EXPECT_FLOAT_EQ(out.back(), 1.0f);

    advance(1.0);  // the voice has ended
    ears->mix(out, 48'000, 1 * 2);
    // By now 1.1 s have been played: the 1 s voice adds nothing to the span and the 4 s music is
    // left alone at its own level.
    EXPECT_FLOAT_EQ(out[4], 0.7f);
}

TEST_F(RecorderTest, TheListenerResamplesASineSeamlesslyFromSpanToSpan) {
    // A 440 Hz sine in a clip of another rate and channel count, mixed as the recorder's audio input asks for it:
    // one span per 1/30 s frame, ending at the source's time. Every output sample matches the sine at its own
    // time, across the spans' joins and, for the looping clip, across its end.
    struct Case {
        int clipRate, clipChannels, outRate, outChannels;
        double clipSeconds;
        bool loop;
        std::array<double, 2> levels;  // per output channel, of a stereo clip's (1, 0.5)
    };
    const Case cases[] = {
        {11'025, 1, 48'000, 2, 2.0, false, {1.0, 1.0}},  // mono to both sides at full level
        {44'100, 2, 48'000, 1, 2.0, false, {0.75, 0}},   // stereo averaged
        {22'050, 1, 44'100, 1, 0.5, true, {1.0, 0}},     // 220 whole periods, then again
        {48'000, 2, 48'000, 2, 2.0, false, {1.0, 0.5}},
    };
    auto ears = engine::GameObject::Create("Ears")->AddComponent<engine::AudioListener>();
    auto source = engine::GameObject::Create("Voice")->AddComponent<engine::AudioSource>();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.clipRate << " Hz x" << c.clipChannels << " -> " << c.outRate << " Hz x" << c.outChannels);
        // The looping case has 0.5 * 22050 = 11025 frames, which hold 440 * 0.5 = 220 whole
        // periods. The sine therefore continues smoothly from the clip's end to its start, and any
        // error there comes from the mixing.
        const int frames = static_cast<int>(c.clipSeconds * c.clipRate);
        auto clip = engine::AudioClip::Create("sine", frames, c.clipChannels, c.clipRate, false);
        std::vector<float> samples;
        for (int i = 0; i < frames; ++i) {
            const auto v = static_cast<float>(0.8 * std::sin(2 * std::numbers::pi * 440 * i / c.clipRate));
            samples.push_back(v);
            // The right channel has half the level, so that swapped channels are noticed and
            // averaging both gives (1 + 0.5) / 2 = 0.75.
            if (c.clipChannels == 2) samples.push_back(v * 0.5f);
        }
        clip->SetData(samples, 0);
        source->setClip(engine().assets().add(std::move(clip)));
        source->loop = c.loop;
        source->Play();

        // Both output rates divide evenly by 30, into 1600 and 1470, so the spans meet exactly
        // with no remainder building up.
        const int perFrame = c.outRate / 30;
        std::vector<float> out(static_cast<std::size_t>(perFrame * c.outChannels));
        float worst = 0;
        // 45 frames are 1.5 s: the 2 s clips do not run out, while the 0.5 s loop passes its end
        // on the way.
        for (int frame = 1; frame <= 45; ++frame) {
            runFrames(1);
            ears->mix(out, c.outRate, c.outChannels);
            for (int i = 0; i < perFrame; ++i) {
                // The span mixed after frame n covers the 1/30 s that ends at n / 30, so frame 2
                // starts at t = 1/30. The time is computed afresh for each sample, so a slow drift
                // would show as an error as well.
                const double t = (frame - 1) / 30.0 + static_cast<double>(i) / c.outRate;
                if (t < 0.01) continue;  // the resampler's filter starts up
                const double wave = 0.8 * std::sin(2 * std::numbers::pi * 440 * t);
                for (int ch = 0; ch < c.outChannels; ++ch) {
                    const auto expected = static_cast<float>(wave * c.levels[static_cast<std::size_t>(ch)]);
                    // Keeps the largest error and checks it once per case, instead of reporting
                    // thousands of samples one by one.
                    worst = std::max(worst, std::abs(out[static_cast<std::size_t>(i * c.outChannels + ch)] - expected));
                }
            }
        }
        EXPECT_LT(worst, 1e-4f) << "a linear blend of neighbours is off by 4e-4 to 6e-3 here";
        // Stops the source so that the next case gets its clip and starts from time zero, which
        // the expected sine relies on.
        source->Stop();
    }
}
