/*
 * Checks an audio clip's length and how interleaved samples are written and read at frame offsets.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"

TEST(AudioClip, LengthAndSampleDataRoundTrip) {
    auto clip = engine::AudioClip::Create("RecVoice", 15 * 11000, 1, 11000, false);
    EXPECT_EQ(clip->samples(), 165000);
    // 165000 frames at 11000 per second are 15 s.
    EXPECT_FLOAT_EQ(clip->length(), 15.0f);
    auto stereo = engine::AudioClip::Create("dialogue", 3, 2, 8000, true);
    EXPECT_TRUE(stereo->isStream());
    const std::vector<float> in{0.1f, -0.1f, 0.2f, -0.2f, 0.3f, -0.3f};
    ASSERT_TRUE(stereo->SetData(in, 1));  // from frame 1; the last pair is past the end and dropped
    std::vector<float> out(6);
    ASSERT_TRUE(stereo->GetData(out, 0));
    EXPECT_EQ(out, (std::vector<float>{0, 0, 0.1f, -0.1f, 0.2f, -0.2f}));
    std::vector<float> wrapped(4);
    // Frame 2 holds the pair 0.2, -0.2; the next pair comes from frame 0, which was never written.
    ASSERT_TRUE(stereo->GetData(wrapped, 2));  // reads wrap to the start
    EXPECT_EQ(wrapped, (std::vector<float>{0.2f, -0.2f, 0, 0}));
    // Frame 9 lies beyond the clip's three frames.
    EXPECT_FALSE(stereo->SetData(in, 9));
    auto empty = engine::AudioClip::Create("none", 0, 1, 44100, false);
    EXPECT_EQ(empty->length(), 0.0f);
    EXPECT_FALSE(empty->GetData(out, 0));
}
