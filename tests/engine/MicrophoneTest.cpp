// The microphone: a capture covers the game time between start and end, from the device the settings chose.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "engine/audio/Microphone.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

class MicrophoneTest : public testing::EngineTest {
protected:
    Microphone& mic() { return Microphone::current(); }
};

TEST_F(MicrophoneTest, TheGeneratorFillsTheClipForTheTimeHeldAndSilenceAfter) {
    mic().setDevice(makeGeneratorCapture());
    ASSERT_EQ(mic().devices().size(), 1u);
    // The clip is allocated at full length at once, 15 s * 11000 Hz = 165000 samples, and the
    // capture fills it from the front.
    auto clip = mic().Start("", false, 15, 11000);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 15 * 11000);
    EXPECT_EQ(clip->frequency(), 11000);
    EXPECT_TRUE(mic().IsRecording(""));
    advance(2.0);
    mic().End("");
    EXPECT_FALSE(mic().IsRecording(""));
    const auto& s = clip->data();
    // The generator's sawtooth repeats every 200 samples as (i % 200 - 100) / 100: sample 0 gives
    // -1, sample 150 gives 0.5 and sample 21999 gives 0.99.
    EXPECT_FLOAT_EQ(s[0], -1.0f);
    EXPECT_FLOAT_EQ(s[150], 0.5f);
    EXPECT_FLOAT_EQ(s[21999], (21999 % 200 - 100) / 100.0f);
    // Two seconds at 11000 Hz cover samples 0 to 21999, so 22000 is the first one the capture must
    // leave at zero.
    EXPECT_EQ(s[22000], 0.0f);
    // Ending again, or without a capture, changes nothing.
    mic().End("");
    EXPECT_FLOAT_EQ(clip->data()[0], -1.0f);
}

TEST_F(MicrophoneTest, ACaptureNeverOutgrowsItsClip) {
    mic().setDevice(makeGeneratorCapture());
    auto clip = mic().Start("", false, 1, 100);
    advance(3.0);
    mic().End("");
    // Three seconds would give 300 samples, but the clip keeps its 100.
    EXPECT_EQ(clip->data().size(), 100u);
    EXPECT_FLOAT_EQ(clip->data()[99], -0.01f);
}

TEST_F(MicrophoneTest, WithoutADeviceThereIsNoMicrophoneAndNothingStarts) {
    mic().setDevice(nullptr);
    EXPECT_TRUE(mic().devices().empty());
    EXPECT_FALSE(mic().Start("", false, 15, 11000));
    EXPECT_FALSE(mic().IsRecording(""));
}

TEST_F(MicrophoneTest, AWavFileIsCapturedFromItsStartAndAnUnreadableOneGivesSilence) {
    const auto file = std::filesystem::path(engine().paths().persistentDataPath()) / "mic.wav";
    std::filesystem::create_directories(file.parent_path());
    {
        // Stereo 16-bit: only the first channel is taken.
        std::ofstream out(file, std::ios::binary);
        // Writes the low n bytes of v, lowest first, as WAV fields are little-endian: le(400, 4)
        // puts 0x90 0x01 0x00 0x00.
        auto le = [&](std::uint32_t v, int n) { for (int i = 0; i < n; ++i) out.put(static_cast<char>(v >> (8 * i))); };
        out << "RIFF";
        // The RIFF size counts what follows it: 36 header bytes and 8 bytes of samples.
        le(36 + 8, 4);
        out << "WAVEfmt ";
        le(16, 4), le(1, 2), le(2, 2), le(100, 4), le(400, 4), le(4, 2), le(16, 2);
        out << "data";
        le(8, 4);
        le(16384, 2), le(0, 2), le(static_cast<std::uint16_t>(-16384), 2), le(0, 2);
    }
    // The writer's block has ended by here, so the stream is closed and its bytes are in the file
    // before the device reads it.
    mic().setDevice(makeWavFileCapture(file.string()));
    EXPECT_EQ(mic().devices(), std::vector<std::string>{file.string()});
    auto clip = mic().Start("", false, 1, 100);
    advance(0.5);
    mic().End("");
    // A 16-bit sample is scaled by 32768, so 16384 becomes 0.5. The zeros of the second channel
    // must not show up in between.
    EXPECT_FLOAT_EQ(clip->data()[0], 0.5f);
    EXPECT_FLOAT_EQ(clip->data()[1], -0.5f);
    // Half a second spans 50 samples while the file holds two frames, so the rest stays silent.
    EXPECT_EQ(clip->data()[2], 0.0f);

    mic().setDevice(makeWavFileCapture((file.parent_path() / "missing.wav").string()));
    // An unreadable file still yields a clip to record into; the failure shows only as zeros and a
    // log line.
    auto silent = mic().Start("", false, 1, 100);
    advance(0.5);
    mic().End("");
    EXPECT_EQ(silent->data()[0], 0.0f);
    EXPECT_TRUE(log.contains("is not a readable WAV file"));
}

}  // namespace
}  // namespace engine
