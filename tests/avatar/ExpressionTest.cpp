// Expressions on the head: built-in tweens by gender with eye shapes and blush, user-set expressions that
// replace them, clearing, and the expression editor's sliders.
#include <gtest/gtest.h>

#include "tests/avatar/AvatarFixture.h"

namespace avm::testing {
namespace {

// Base for the expression tests. The readers below take the live head mesh and head material, so a
// test sees what is shown after advance(), not what was requested.
class ExpressionTest : public AvatarTest {
protected:
    float shape(int index) { return avatar->headSkinnedMeshRenderer->GetBlendShapeWeight(index); }
    float blush() { return headMat()->GetFloat("_UseShyRouge"); }
    // A snapshot of one eye shape at weight 40, as the first blink would take it.
    void snapshotEye() {
        // The stored weight 40 and the live weight 20 differ, so the final reading tells the
        // outcome: 40 means the snapshot was put back, 20 that the shape was left alone, 0 that
        // the expression zeroed it.
        ModuleBlendShape eye;
        eye.blendShapeIndex = 1;
        eye.blendShapeSliderValue = 40;
        avatar->BlinkEyesBlends = std::vector<ModuleBlendShape>{eye};
        avatar->headSkinnedMeshRenderer->SetBlendShapeWeight(1, 20);
    }
    // A negative value belongs to a paired shape at index + interval and arrives there with its
    // sign dropped: entry(21, -30, 52) ends as 30 on shape 73 and 0 on shape 21.
    static ModuleBlendShape entry(int index, float value, int interval = 0) {
        ModuleBlendShape e;
        e.blendShapeIndex = index;
        e.blendShapeSliderValue = value;
        e.interval = interval;
        return e;
    }
};

TEST_F(ExpressionTest, BuiltInExpressionsTweenTheirShapeByGender) {
    // In these rows the shape index is id + 43, so id 7 drives shape 50 and id 18 drives shape 61.
    // The weight depends on gender and id together.
    struct Case {
        const char* gender;
        int id, shapeIndex, weight;
        bool blushOn, eyesClose;
    } cases[] = {
        {"10", 7, 50, 50, false, true},  {"20", 10, 53, 100, true, false}, {"10", 1, 44, 50, false, false},
        {"20", 8, 51, 44, false, false}, {"10", 18, 61, 80, false, true},  {"30", 11, 54, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gender) + " id " + std::to_string(c.id));
        build(c.gender);
        snapshotEye();
        avatar->ChangeRoleEmoji(c.id);
        // 0.25 s falls inside the tween; the further 0.4 s below takes the clock to 0.65 s, by
        // which time it must have ended.
        advance(0.25);
        const float mid = shape(c.shapeIndex);
        EXPECT_EQ(mid, std::round(mid)) << "whole steps";
        // The row with weight 0 has no value strictly between start and end, so the midway check
        // would fail for it.
        if (c.weight > 0) {
            EXPECT_GT(mid, 0);
            EXPECT_LT(mid, c.weight);
        }
        advance(0.4);
        EXPECT_FLOAT_EQ(shape(c.shapeIndex), static_cast<float>(c.weight));
        EXPECT_FLOAT_EQ(shape(1), c.eyesClose ? 0.0f : 40.0f);
        EXPECT_FLOAT_EQ(blush(), c.blushOn ? 1.0f : 0.0f);
        // The next row builds a new body, so this one has to go first.
        engine::DestroyImmediate(*bodyObject);
    }
}

TEST_F(ExpressionTest, ClearingZeroesExpressionShapesAndTheBlush) {
    build("20");
    for (int i : {44, 61, 77, 94}) avatar->headSkinnedMeshRenderer->SetBlendShapeWeight(i, 30);
    // Index -1 stands for the blush instead of a blend shape, as the next line confirms.
    avatar->ChangeRoleSetEmoji(-1, 1);
    ASSERT_FLOAT_EQ(blush(), 1);
    avatar->ChangeRoleEmoji(0);
    for (int i : {44, 61, 77, 94}) EXPECT_FLOAT_EQ(shape(i), 0) << i;
    EXPECT_FLOAT_EQ(blush(), 0);
    // A leftover tween would raise the shape again during this second.
    advance(1);
    EXPECT_FLOAT_EQ(shape(44), 0);
}

TEST_F(ExpressionTest, SecondExpressionPausesTheFirstTween) {
    build("10");
    avatar->ChangeRoleEmoji(1);
    // The first tween is stopped partway. Shape 44 must then be zeroed and stay there, while shape
    // 45 (2 + 43) runs to its full weight.
    advance(0.2);
    avatar->ChangeRoleEmoji(2);
    advance(1);
    EXPECT_FLOAT_EQ(shape(44), 0);
    EXPECT_FLOAT_EQ(shape(45), 100);
}

TEST_F(ExpressionTest, UserSetExpressionReplacesTheBuiltInOne) {
    build("20");
    snapshotEye();
    avatar->AddRoleSetEmoji(3, {entry(80, 55), entry(21, -30, 52)});
    avatar->ChangeRoleEmoji(3);
    EXPECT_FLOAT_EQ(shape(80), 55) << "applied at once";
    EXPECT_FLOAT_EQ(shape(21), 0);
    EXPECT_FLOAT_EQ(shape(73), 30);
    advance(1);
    // Shape 46 is where the built-in tween of id 3 would show (3 + 43).
    EXPECT_FLOAT_EQ(shape(46), 0) << "no built-in tween";
    EXPECT_FLOAT_EQ(shape(1), 20) << "eye shapes untouched";
    EXPECT_NE(describe().find(R"("setEmojis":{"3":[)"), std::string::npos);
}

TEST_F(ExpressionTest, BlushOfUserSetExpressions) {
    // An entry with index -1 sets the blush itself and outranks the id: ids 11 and 12 end without
    // blush because their entry holds 0. Without such an entry id 10 still blushes, even with an
    // empty list.
    struct Case {
        int id;
        std::vector<ModuleBlendShape> list;
        float blush;
    } cases[] = {
        {11, {entry(-1, 0)}, 0}, {12, {entry(-1, 0)}, 0}, {10, {entry(80, 10)}, 1}, {10, {}, 1}, {5, {entry(-1, 1)}, 1},
    };
    build("10");
    for (const Case& c : cases) {
        avatar->AddRoleSetEmoji(c.id, c.list);
        avatar->ChangeRoleEmoji(c.id);
        EXPECT_FLOAT_EQ(blush(), c.blush) << c.id;
    }
}

TEST_F(ExpressionTest, EditorSliders) {
    build("10");
    avatar->ChangeRoleSetEmoji(21, 40, 52);
    EXPECT_FLOAT_EQ(shape(21), 40);
    EXPECT_FLOAT_EQ(shape(73), 0);
    // The interval may be negative too: 14 - 13 = 1, so shape 1 takes 25 and shape 14 stays at 0.
    avatar->ChangeRoleSetEmoji(14, -25, -13);
    EXPECT_FLOAT_EQ(shape(14), 0);
    EXPECT_FLOAT_EQ(shape(1), 25);
    avatar->ChangeRoleSetEmoji(90, 70);
    EXPECT_FLOAT_EQ(shape(90), 70);
}

}  // namespace
}  // namespace avm::testing
