// Hand props: the pool's shared objects mounted in the hands, earlier sets hidden and shown again, the set's
// action, and sets that arrive late or not at all.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/avatar/AvatarFixture.h"

namespace avm::testing {
namespace {

// The pool answers nothing by itself: a test calls SetProp, then delivers, then looks at the
// scene. Until the delivery the new objects are not there to check, so the order of these calls
// matters in each test.
class PropTest : public AvatarTest {
protected:
    PropTest() { build(kMale); }

    // The parsed result is dereferenced unchecked, so the text must be valid JSON for the record.
    // The set is returned by value and the caller keeps no tie to the parser's object.
    static PropModuleData set(const std::string& json) {
        auto d = JsonTool::Deserialize<PropModuleData>(json);
        return *d;
    }
    Ref<engine::GameObject> prop(const std::string& name) { return pool->props[name]; }
    // Needs three things at once: the object exists, is active itself, and hangs directly under
    // the given mount. A shown object in the wrong hand therefore counts as not shown.
    bool showsIn(const std::string& name, const Ref<engine::Transform>& mount) {
        auto p = prop(name);
        return p && p->activeSelf() && p->transform().parentRef() == mount;
    }
    // Not the opposite of showsIn: an object that does not exist is neither shown nor hidden, so a
    // mistyped name fails both checks instead of passing one.
    bool hidden(const std::string& name) {
        auto p = prop(name);
        return p && !p->activeSelf();
    }
    // Picks the log entries that begin with "anim ", in the order they were made. rfind with
    // position 0 looks at the start of the text alone, so an entry with the word further on is not
    // taken.
    std::vector<std::string> animRequests() const {
        std::vector<std::string> out;
        for (auto& l : pool->log)
            if (l.rfind("anim ", 0) == 0) out.push_back(l);
        return out;
    }
};

// Compares with a small tolerance, since floats and Euler angles read back from a transform need
// not be bit-equal to what was set.
void expectVec(engine::Vector3 got, engine::Vector3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

// The two hands get different positions and turn about different axes, so a mix-up of right and
// left values would show. The actionId "0" means no action.
constexpr const char* kSetA =
    R"({"propId": 7, "rightPropId": "a1", "rightPropPos": {"x": 0.1, "y": 0.2, "z": 0.3},
        "rightPropRot": {"x": 0, "y": 90, "z": 0}, "leftPropId": "a2", "leftPropPos": {"x": -0.1, "y": 0, "z": 0},
        "leftPropRot": {"x": 0, "y": 0, "z": 45}, "actionId": "0"})";

TEST_F(PropTest, BothHandsAreMountedAndPlacedAndANewSetHidesTheOldOne) {
    avatar->SetProp(set(kSetA));
    pool->deliverAll();
    // These two stop the test on failure, because the lines below dereference both objects.
    ASSERT_TRUE(showsIn("a1", avatar->PropMountPoint));
    ASSERT_TRUE(showsIn("a2", avatar->PropMountPoint2));
    expectVec(prop("a1")->transform().localPosition(), {0.1f, 0.2f, 0.3f});
    expectVec(prop("a1")->transform().localEulerAngles(), {0, 90, 0});
    expectVec(prop("a2")->transform().localPosition(), {-0.1f, 0, 0});
    expectVec(prop("a2")->transform().localEulerAngles(), {0, 0, 45});
    // The avatar remembers the objects themselves, not copies, so the pool's Ref must compare
    // equal.
    EXPECT_EQ(avatar->lastRightProp, prop("a1"));
    EXPECT_EQ(avatar->lastLeftProp, prop("a2"));
    EXPECT_TRUE(animRequests().empty());

    // A right and left set replaces both objects.
    avatar->SetProp(set(R"({"rightPropId": "c1", "leftPropId": "c2"})"));
    pool->deliverAll();
    EXPECT_TRUE(hidden("a1"));
    EXPECT_TRUE(hidden("a2"));
    EXPECT_TRUE(showsIn("c1", avatar->PropMountPoint));
    EXPECT_TRUE(showsIn("c2", avatar->PropMountPoint2));
}

TEST_F(PropTest, RightHandSetEmptiesTheLeftHandAndPlaysItsAction) {
    avatar->SetProp(set(kSetA));
    pool->deliverAll();
    // A null leftPropId empties the left hand: a2 is hidden and lastLeftProp is cleared, with
    // nothing put in their place.
    avatar->SetProp(set(R"({"rightPropId": "b1", "leftPropId": null, "actionId": "15",
                            "actionPos": {"x": 0.5, "y": 0, "z": 1}, "actionRot": {"x": 10, "y": 30, "z": 20}})"));
    pool->deliverAll();
    EXPECT_TRUE(hidden("a1"));
    EXPECT_TRUE(hidden("a2"));
    EXPECT_FALSE(avatar->lastLeftProp);
    EXPECT_TRUE(showsIn("b1", avatar->PropMountPoint));
    // Exactly one request, so the set starts its action once. The trailing space belongs to the
    // log entry and must stay in the expected text.
    EXPECT_EQ(animRequests(), std::vector<std::string>{"anim boy_15 "});
    // Played, not frozen; placed at the action's position and turned only about y.
    EXPECT_EQ(avatar->AllAnimators[0]->currentClip()->name(), "boy_15");
    EXPECT_EQ(avatar->AllAnimators[0]->speed(), 1.0f);
    expectVec(avatar->roleModel->transform().localPosition(), {0.5f, 0, 1});
    // Of the action's rotation {10, 30, 20} just the 30 about y arrives; x and z stay 0, so the
    // character remains upright.
    expectVec(avatar->roleModel->transform().localEulerAngles(), {0, 30, 0});
}

TEST_F(PropTest, TheSameSetTwiceShowsTheSameObjectsPlacedAgain) {
    avatar->SetProp(set(kSetA));
    pool->deliverAll();
    auto a1 = prop("a1");
    // Moves the object away by hand first. Without this the last check would pass even if the
    // second set left the placement alone.
    a1->transform().setLocalPosition({9, 9, 9});
    avatar->SetProp(set(kSetA));
    pool->deliverAll();
    EXPECT_EQ(prop("a1"), a1);
    EXPECT_TRUE(showsIn("a1", avatar->PropMountPoint));
    EXPECT_TRUE(showsIn("a2", avatar->PropMountPoint2));
    expectVec(a1->transform().localPosition(), {0.1f, 0.2f, 0.3f});
}

// a2 belongs to both the old and the new set. Hiding the old set after showing the new one would
// leave it inactive, so the old objects have to be dealt with first or spared.
TEST_F(PropTest, AnObjectThatChangesHandsStaysShown) {
    avatar->SetProp(set(kSetA));
    pool->deliverAll();
    avatar->SetProp(set(R"({"rightPropId": "a2"})"));
    pool->deliverAll();
    EXPECT_TRUE(showsIn("a2", avatar->PropMountPoint));
    EXPECT_TRUE(hidden("a1"));
    EXPECT_FALSE(avatar->lastLeftProp);

    // The two objects swap hands.
    avatar->SetProp(set(kSetA));
    pool->deliverAll();
    // Here both ids are in both sets, so neither object may end up hidden and each must change its
    // parent.
    avatar->SetProp(set(R"({"rightPropId": "a2", "leftPropId": "a1"})"));
    pool->deliverAll();
    EXPECT_TRUE(showsIn("a2", avatar->PropMountPoint));
    EXPECT_TRUE(showsIn("a1", avatar->PropMountPoint2));
}

TEST_F(PropTest, NoActionLeavesTheCharactersMotionAndPlacement) {
    // The offset serves as a marker: an action would place the model anew, as the actionPos case
    // above shows, and 0.2 would be lost.
    avatar->roleModel->transform().setLocalPosition({0.2f, 0, 0});
    // Four spellings of no action: "0", empty text, null and a missing key. All must behave the
    // same.
    for (const char* json : {R"({"rightPropId": "b1", "actionId": "0"})", R"({"rightPropId": "b1", "actionId": ""})",
                             R"({"rightPropId": "b1", "actionId": null})", R"({"rightPropId": "b1"})"}) {
        SCOPED_TRACE(json);
        avatar->SetProp(set(json));
        pool->deliverAll();
        EXPECT_TRUE(showsIn("b1", avatar->PropMountPoint));
        EXPECT_TRUE(animRequests().empty());
        expectVec(avatar->roleModel->transform().localPosition(), {0.2f, 0, 0});
    }
}

TEST_F(PropTest, UndeliveredPropsLeaveWhatWasShown) {
    avatar->SetProp(set(kSetA));
    pool->deliverAll();

    // No right-hand object: nothing changes, the left one is not even asked for, no action.
    pool->missing.insert("x1");
    // The left object is requested after the right one has arrived. With x1 missing the chain ends
    // there, so the log holds no "prop x2" and the old pair stays in both hands.
    avatar->SetProp(set(R"({"rightPropId": "x1", "leftPropId": "x2", "actionId": "15"})"));
    pool->deliverAll();
    EXPECT_TRUE(showsIn("a1", avatar->PropMountPoint));
    EXPECT_TRUE(showsIn("a2", avatar->PropMountPoint2));
    EXPECT_EQ(std::count(pool->log.begin(), pool->log.end(), "prop x2"), 0);
    EXPECT_TRUE(animRequests().empty());

    // No left-hand object: the new right one is shown, the old left one stays, no action.
    pool->missing.insert("y2");
    // Now the chain gets one step further: y1 arrives and replaces a1, then y2 fails. The hands
    // end up holding objects of two different sets, y1 and a2, and the action, which comes last,
    // is not played.
    avatar->SetProp(set(R"({"rightPropId": "y1", "leftPropId": "y2", "actionId": "15"})"));
    pool->deliverAll();
    EXPECT_TRUE(showsIn("y1", avatar->PropMountPoint));
    EXPECT_TRUE(hidden("a1"));
    EXPECT_TRUE(showsIn("a2", avatar->PropMountPoint2));
    EXPECT_TRUE(animRequests().empty());
}

TEST_F(PropTest, ALateSetIsNotShownOverANewerOne) {
    // Left undelivered on purpose, so its request is still open when the next set is made.
    avatar->SetProp(set(R"({"rightPropId": "slow1", "leftPropId": "slow2", "actionId": "15"})"));
    avatar->SetProp(set(R"({"rightPropId": "b1"})"));
    pool->deliver("b1");
    // Brings slow1 after b1 is already in the hand. The late answer must be recognised as
    // belonging to an older set and dropped.
    pool->deliverAll();
    EXPECT_TRUE(showsIn("b1", avatar->PropMountPoint));
    EXPECT_FALSE(showsIn("slow1", avatar->PropMountPoint));
    EXPECT_NE(avatar->lastRightProp, prop("slow1"));
    // A dropped right object also ends its chain: neither the left object nor action 15 of the old
    // set is asked for.
    EXPECT_EQ(std::count(pool->log.begin(), pool->log.end(), "prop slow2"), 0);
    EXPECT_TRUE(animRequests().empty());
}

TEST_F(PropTest, WithoutALeftMountTheLeftPropStandsAtTheSceneRoot) {
    // Destroyed at once, so the mount is already gone when SetProp runs.
    engine::DestroyImmediate(avatar->PropMountPoint2->gameObject());
    avatar->SetProp(set(kSetA));
    pool->deliverAll();
    auto a2 = prop("a2");
    ASSERT_TRUE(a2 && a2->activeSelf());
    EXPECT_EQ(a2->transform().parent(), nullptr);
    // With no parent the local offset from the set is also the world position, hence leftPropPos
    // unchanged.
    expectVec(a2->transform().position(), {-0.1f, 0, 0});
}

}  // namespace
}  // namespace avm::testing
