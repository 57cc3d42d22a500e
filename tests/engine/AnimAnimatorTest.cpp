/*
 * Drives an Animator through engine frames of a tenth of a second and checks which state and clip
 * each layer plays, how far it has come and how bones are posed. A controller supplies layers and
 * states, and an override controller wraps it and swaps clips by name without changing the base.
 * The tests share a rig that builds engine, clips, controller and animated body in that order.
 * Times are read as normalized values, where 1 is one full clip length.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/AssetStore.h"
#include "engine/resources/NodeTree.h"

using engine::AnimationClip;
using engine::Animator;
using engine::Ref;

namespace {

// A character with the avatar controller: layer 0 idles in "Idel" (clip "Idel", 2 s, looping), layer 1
// holds expression states.
struct AnimRig {
    // Must stay the first member: members are initialised in the order of declaration, and the
    // clips, the controller and the body below need a running engine.
    engine::Engine engine;
    Ref<AnimationClip> idle = clip("Idel", 2.0f, true);
    Ref<AnimationClip> wave = clip("girl_12", 1.0f, false);
    Ref<AnimationClip> smile = clip("smile", 0.5f, false);
    // Each layer is a name, its states and the name of its default state. "Empty" has no clip, so
    // the face layer starts without one.
    Ref<engine::AnimatorController> controller = engine.assets().add(std::make_unique<engine::AnimatorController>(
        "LocalManAC3",
        std::vector<engine::AnimatorControllerLayer>{{"Base Layer", {{"Idel", idle}}, "Idel"},
                                                     {"Face", {{"Empty", {}}, {"Smile", smile}}, "Empty"}}));
    Ref<engine::GameObject> body = engine::GameObject::Create("body");
    Ref<Animator> animator = body->AddComponent<Animator>();

    Ref<AnimationClip> clip(const char* name, float length, bool loop) {
        return engine.assets().add(std::make_unique<AnimationClip>(name, length, loop));
    }
    // Each frame is 0.1 s, so frames(5) moves the clock by half a second.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(0.1);
    }
};

}  // namespace

TEST(AnimAnimator, ControllerStartsDefaultStatesAndTimeAdvancesInFrames) {
    AnimRig rig;
    EXPECT_FALSE(rig.animator->currentClip());
    rig.animator->setRuntimeAnimatorController(rig.controller);
    EXPECT_EQ(rig.animator->currentState(0), "Idel");
    EXPECT_EQ(rig.animator->currentState(1), "Empty");
    EXPECT_EQ(rig.animator->currentClip(0), rig.idle);
    // Three states but two clips, since "Empty" brings none.
    EXPECT_EQ(rig.controller->animationClips().size(), 2u);
    EXPECT_EQ(rig.controller->animationClips().front(), rig.idle);
    rig.frames(5);
    // 0.5 s of a 2 s clip is 0.25.
    EXPECT_NEAR(rig.animator->normalizedTime(0), 0.25f, 1e-5f);

    rig.animator->Play("Smile", 1, 0);
    rig.frames(10);
    // One second has passed on a 0.5 s clip, twice its length, yet the value stops at 1.
    EXPECT_EQ(rig.animator->normalizedTime(1), 1.0f);  // a clip that does not loop holds its last pose
    // Layer 0 ran on undisturbed by the Play on layer 1: 15 frames are 1.5 s, and 1.5 / 2 is 0.75.
    EXPECT_NEAR(rig.animator->normalizedTime(0), 0.75f, 1e-5f);
    rig.frames(10);
    // 25 frames make 2.5 s, so the value is about 1.25: normalized time counts whole loops and
    // does not wrap.
    EXPECT_GT(rig.animator->normalizedTime(0), 1.0f);  // a looping one goes on

    rig.animator->setSpeed(0);
    float frozen = rig.animator->normalizedTime(0);
    rig.frames(3);
    EXPECT_EQ(rig.animator->normalizedTime(0), frozen);
    // Speed goes back to 1 first, so that only the disabled animator can be what holds the time
    // still.
    rig.animator->setSpeed(1);
    rig.animator->setEnabled(false);
    rig.frames(3);
    EXPECT_EQ(rig.animator->normalizedTime(0), frozen);
}

TEST(AnimAnimator, OverrideSwapRestartsAndNoClipFallsBackToTheBaseIdle) {
    AnimRig rig;
    auto overrides = rig.engine.assets().add(std::make_unique<engine::AnimatorOverrideController>(rig.controller));
    // The key is the name of the base controller's clip, which here is also the state's name;
    // clipOf asks by layer and state.
    overrides->set("Idel", rig.wave);
    EXPECT_EQ(overrides->clipOf(0, "Idel"), rig.wave);

    // The swap: deactivate, controller none then the override, reactivate: plays from 0.
    rig.animator->setRuntimeAnimatorController(rig.controller);
    rig.frames(4);
    // Read before the swap, because the test needs only a rise and not an exact number of
    // restarts.
    int restarts = rig.animator->restartCount();
    rig.body->SetActive(false);
    rig.animator->setRuntimeAnimatorController({});
    rig.animator->setRuntimeAnimatorController(overrides);
    rig.body->SetActive(true);
    EXPECT_GT(rig.animator->restartCount(), restarts);
    EXPECT_EQ(rig.animator->currentClip(), rig.wave);
    // No frame has run since the swap, so the new clip stands exactly at its start.
    EXPECT_EQ(rig.animator->normalizedTime(), 0.0f);

    // Frozen at 50 %.
    rig.animator->Play("Idel", 0, 0.5f);
    rig.animator->setSpeed(0);
    rig.frames(3);
    EXPECT_EQ(rig.animator->normalizedTime(), 0.5f);

    // An empty clip removes the entry instead of storing "no clip". The animator sees this at
    // once, without the controller being set again.
    overrides->set("Idel", {});
    EXPECT_EQ(rig.animator->currentClip(), rig.idle);
    EXPECT_TRUE(overrides->overrides().empty());
}

TEST(AnimAnimator, UnknownStatesAndLostControllersAreHarmless) {
    AnimRig rig;
    rig.animator->setRuntimeAnimatorController(rig.controller);
    // Neither an unknown state nor layer 3 of a two-layer controller changes what plays.
    rig.animator->Play("Missing", 0, 0);
    rig.animator->Play("Idel", 3, 0);
    EXPECT_EQ(rig.animator->currentState(), "Idel");
    EXPECT_FALSE(rig.animator->hasLostController());
    // A destroyed controller counts as lost, which differs from having none: setting an empty
    // controller further down clears the flag.
    engine::DestroyImmediate(*rig.controller);
    EXPECT_TRUE(rig.animator->hasLostController());
    EXPECT_FALSE(rig.animator->currentClip());
    // Frames must keep running while the controller is gone.
    rig.frames(2);
    rig.animator->setRuntimeAnimatorController({});
    EXPECT_FALSE(rig.animator->hasLostController());
}

TEST(AnimAnimator, HumanoidBonesMapToTransformsAndFollowClones) {
    AnimRig rig;
    auto head = engine::GameObject::Create("Head_M");
    // The head is the body's only child, which is why GetChild(0) finds its counterpart in the
    // copy below.
    head->transform().SetParent(&rig.body->transform(), false);
    rig.animator->setBoneTransform(engine::HumanBodyBones::Head, Ref<engine::Transform>(head->transform()));
    EXPECT_EQ(rig.animator->GetBoneTransform(engine::HumanBodyBones::Head)->gameObject().name(), "Head_M");
    EXPECT_FALSE(rig.animator->GetBoneTransform(engine::HumanBodyBones::LeftHand));
    EXPECT_TRUE(rig.animator->isHuman());

    auto copy = engine::Instantiate(*rig.body);
    auto copyHead = copy->GetComponent<Animator>()->GetBoneTransform(engine::HumanBodyBones::Head);
    ASSERT_TRUE(copyHead);
    // Compares addresses, since both heads bear the same name: the copy's bone must be its own
    // head and not the original's.
    EXPECT_EQ(&copyHead->gameObject(), &copy->transform().GetChild(0).gameObject());
}

// A clip's bone curves pose the bones under the animator (by name, eased between keys, looping with the clip); a
// clip without a curve for a bone gives it back the rotation it had before.
TEST(AnimAnimator, BoneCurvesPoseTheBonesAndABoneNoClipMovesReturnsToRest) {
    AnimRig rig;
    auto arm = engine::GameObject::Create("Shoulder_R");
    auto chest = engine::GameObject::Create("Chest_M");
    chest->transform().SetParent(&rig.body->transform(), false);
    // The arm sits two levels below the animator, so the curve's name must be found deeper than
    // the direct children.
    arm->transform().SetParent(&chest->transform(), false);
    // A rest of 5 degrees instead of none lets the last check tell a return to rest from a reset
    // to identity.
    const auto rest = engine::Quaternion::Euler(0, 0, 5);
    arm->transform().setLocalRotation(rest);

    // A key is a time followed by three Euler angles in degrees. The keys are given out of order
    // on purpose, and "Missing_Bone" names no bone in the rig, which must do no harm.
    auto json = nlohmann::ordered_json::parse(
        R"({"name": "wave", "length": 1.0, "loop": true,
            "curves": {"Shoulder_R": [[0.5, 0, 0, 90], [0, 0, 0, 0]], "Missing_Bone": [[0, 10, 0, 0]]}})");
    auto wave = rig.engine.assets().add(AnimationClip::fromJson(json));
    // Compares the output of two passes, not the text above, whose keys are not in time order.
    EXPECT_EQ(AnimationClip::fromJson(wave->toJson())->toJson(), wave->toJson());
    auto overrides = rig.engine.assets().add(std::make_unique<engine::AnimatorOverrideController>(rig.controller));
    overrides->set("Idel", wave);
    rig.animator->setRuntimeAnimatorController(overrides);

    auto zAngle = [&] { return engine::Quaternion::Angle(arm->transform().localRotation(), engine::Quaternion::identity()); };
    rig.frames(5);  // 0.5 s: the second key, after sorting
    EXPECT_NEAR(zAngle(), 90, 0.1);
    rig.frames(2);  // 0.7 s: held at the last key
    EXPECT_NEAR(zAngle(), 90, 0.1);
    rig.frames(5);  // 1.2 s, looped to 0.2 s: eased between 0 and 90
    // 0.2 s is 0.4 of the way from the key at 0 to the key at 0.5 s, and 0.4 of 90 degrees is 36.
    EXPECT_NEAR(zAngle(), 36, 0.5);

    rig.animator->Play("Idel", 0, 0.0f);
    overrides->set("Idel", {});  // the plain idle has no curves
    // Bones are posed during a frame, so one must run before the arm is back at rest.
    rig.frames(1);
    EXPECT_LT(engine::Quaternion::Angle(arm->transform().localRotation(), rest), 0.01f);

    // This key has two numbers where those above have four, and reading the clip throws.
    auto bad = nlohmann::ordered_json::parse(R"({"name": "bad", "curves": {"Shoulder_R": [[0, 1]]}})");
    EXPECT_THROW(AnimationClip::fromJson(bad), engine::NodeTreeError);
}
