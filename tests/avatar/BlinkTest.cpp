// Blinking on the simulated clock: the cycle, the eye-shape snapshot, suspension during eye-closing
// expressions, cancellation; and speech pulses.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/avatar/AvatarFixture.h"

namespace avm::testing {
namespace {

class BlinkTest : public AvatarTest {
protected:
    float shape(int index) { return avatar->headSkinnedMeshRenderer->GetBlendShapeWeight(index); }
    void setShape(int index, float w) { avatar->headSkinnedMeshRenderer->SetBlendShapeWeight(index, w); }
    // The highest weight of a shape over the next seconds, sampled every frame.
    float peak(int index, double seconds) {
        float best = 0;
        for (int i = 0; i < static_cast<int>(seconds * 30 + 0.5); ++i) {
            runFrames(1);
            best = std::max(best, shape(index));
        }
        return best;
    }
};

TEST_F(BlinkTest, BlinksFiveSecondsAfterAssemblyAndTakesTheSnapshot) {
    build("20");
    setShape(1, 40);
    EXPECT_FLOAT_EQ(peak(0, 4.9), 0);
    EXPECT_FALSE(avatar->BlinkEyesBlends);
    advance(0.25);   // inside the closing 0.3 s
    ASSERT_TRUE(avatar->BlinkEyesBlends);
    ASSERT_EQ(avatar->BlinkEyesBlends->size(), 13u);
    EXPECT_EQ(avatar->BlinkEyesBlends->front().blendShapeIndex, 1);
    EXPECT_FLOAT_EQ(avatar->BlinkEyesBlends->front().blendShapeSliderValue, 40);
    EXPECT_EQ(avatar->blendShapeIndexList.back(), 69);
    EXPECT_GT(shape(0), 0);
    EXPECT_LT(shape(1), 40);
    advance(0.4);
    EXPECT_FLOAT_EQ(shape(0), 0);
    EXPECT_FLOAT_EQ(shape(1), 40);
    // A slider moved afterwards springs back to the snapshot at the next blink.
    setShape(1, 70);
    EXPECT_FLOAT_EQ(peak(0, 5.3), 100);
    advance(0.3);
    EXPECT_FLOAT_EQ(shape(1), 40);
}

TEST_F(BlinkTest, NoBlinkWhileAnEyeClosingExpressionShows) {
    build("10");
    avatar->ChangeRoleEmoji(12);
    EXPECT_FLOAT_EQ(peak(0, 11), 0);
    avatar->ClearRoleEmoji();
    EXPECT_FLOAT_EQ(peak(0, 5.5), 100);
}

TEST_F(BlinkTest, CloseBlinkDuringThePauseStopsTheCycle) {
    build("10");
    advance(6);   // one blink done, pausing
    avatar->CloseBlink();
    advance(0.3);   // the opening tween of CloseBlink itself
    EXPECT_FLOAT_EQ(shape(0), 0);
    EXPECT_FLOAT_EQ(peak(0, 15), 0);
}

// Stopping is for good: a blink under way completes and schedules no next one.
TEST_F(BlinkTest, CloseBlinkDuringABlinkLetsThatBlinkFinishThenStops) {
    build("10");
    setShape(1, 40);
    advance(5.1);   // inside a blink
    avatar->CloseBlink();
    EXPECT_FALSE(avatar->IsInvoking("Blink"));
    advance(1);
    EXPECT_FLOAT_EQ(shape(0), 0);
    EXPECT_FLOAT_EQ(shape(1), 40) << "the snapshot shapes came back";
    EXPECT_FALSE(avatar->IsInvoking("Blink")) << "the finished blink schedules no next one";
    setShape(1, 70);   // an edit in the face editor stays
    EXPECT_FLOAT_EQ(peak(0, 12), 0);
    EXPECT_FLOAT_EQ(shape(1), 70);
}

TEST_F(BlinkTest, CloseBlinkBeforeAnyBlinkOpensTheEyesOnly) {
    build("10");
    setShape(1, 40);
    avatar->CloseBlink();
    runFrames(1);
    EXPECT_GT(shape(0), 0);
    advance(0.3);
    EXPECT_FLOAT_EQ(shape(0), 0);
    EXPECT_FLOAT_EQ(shape(1), 40);
    EXPECT_FALSE(avatar->BlinkEyesBlends);
    EXPECT_FLOAT_EQ(peak(0, 10), 0);
}

TEST_F(BlinkTest, InvokCloseBlinkStopsBlinkingEightSecondsLater) {
    build("10");
    avatar->InvokCloseBlink();
    EXPECT_FLOAT_EQ(peak(0, 5.5), 100);
    advance(3);   // 8.5 s: cancelled during the pause
    EXPECT_FLOAT_EQ(peak(0, 12), 0);
}

TEST_F(BlinkTest, SpeakIsOneMouthPulsePerCall) {
    build("20");
    avatar->Speak();
    advance(0.4);
    EXPECT_GT(shape(44), 50);
    EXPECT_LT(shape(44), 100);
    EXPECT_FLOAT_EQ(peak(44, 0.3), 100);
    advance(0.5);
    EXPECT_FLOAT_EQ(shape(44), 0);
    avatar->Speak();
    advance(0.3);
    avatar->Speak();   // a second pulse beside the first; neither is stopped
    advance(0.8);
    EXPECT_GT(shape(44), 0) << "the second pulse is still falling";
    advance(0.5);
    EXPECT_FLOAT_EQ(shape(44), 0);
}

}  // namespace
}  // namespace avm::testing
