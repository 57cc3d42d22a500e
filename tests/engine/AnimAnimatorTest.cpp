#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/AssetStore.h"

using engine::AnimationClip;
using engine::Animator;
using engine::Ref;

namespace {

// A character with the avatar controller: layer 0 idles in "Idel" (clip "Idel", 2 s, looping), layer 1
// holds expression states.
struct AnimRig {
    engine::Engine engine;
    Ref<AnimationClip> idle = clip("Idel", 2.0f, true);
    Ref<AnimationClip> wave = clip("girl_12", 1.0f, false);
    Ref<AnimationClip> smile = clip("smile", 0.5f, false);
    Ref<engine::AnimatorController> controller = engine.assets().add(std::make_unique<engine::AnimatorController>(
        "LocalManAC3",
        std::vector<engine::AnimatorControllerLayer>{{"Base Layer", {{"Idel", idle}}, "Idel"},
                                                     {"Face", {{"Empty", {}}, {"Smile", smile}}, "Empty"}}));
    Ref<engine::GameObject> body = engine::GameObject::Create("body");
    Ref<Animator> animator = body->AddComponent<Animator>();

    Ref<AnimationClip> clip(const char* name, float length, bool loop) {
        return engine.assets().add(std::make_unique<AnimationClip>(name, length, loop));
    }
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
    EXPECT_EQ(rig.controller->animationClips().size(), 2u);
    EXPECT_EQ(rig.controller->animationClips().front(), rig.idle);
    rig.frames(5);
    EXPECT_NEAR(rig.animator->normalizedTime(0), 0.25f, 1e-5f);

    rig.animator->Play("Smile", 1, 0);
    rig.frames(10);
    EXPECT_EQ(rig.animator->normalizedTime(1), 1.0f);  // a clip that does not loop holds its last pose
    EXPECT_NEAR(rig.animator->normalizedTime(0), 0.75f, 1e-5f);
    rig.frames(10);
    EXPECT_GT(rig.animator->normalizedTime(0), 1.0f);  // a looping one goes on

    rig.animator->setSpeed(0);
    float frozen = rig.animator->normalizedTime(0);
    rig.frames(3);
    EXPECT_EQ(rig.animator->normalizedTime(0), frozen);
    rig.animator->setSpeed(1);
    rig.animator->setEnabled(false);
    rig.frames(3);
    EXPECT_EQ(rig.animator->normalizedTime(0), frozen);
}

TEST(AnimAnimator, OverrideSwapRestartsAndNoClipFallsBackToTheBaseIdle) {
    AnimRig rig;
    auto overrides = rig.engine.assets().add(std::make_unique<engine::AnimatorOverrideController>(rig.controller));
    overrides->set("Idel", rig.wave);
    EXPECT_EQ(overrides->clipOf(0, "Idel"), rig.wave);

    // The swap: deactivate, controller none then the override, reactivate: plays from 0.
    rig.animator->setRuntimeAnimatorController(rig.controller);
    rig.frames(4);
    int restarts = rig.animator->restartCount();
    rig.body->SetActive(false);
    rig.animator->setRuntimeAnimatorController({});
    rig.animator->setRuntimeAnimatorController(overrides);
    rig.body->SetActive(true);
    EXPECT_GT(rig.animator->restartCount(), restarts);
    EXPECT_EQ(rig.animator->currentClip(), rig.wave);
    EXPECT_EQ(rig.animator->normalizedTime(), 0.0f);

    // Frozen at 50 %.
    rig.animator->Play("Idel", 0, 0.5f);
    rig.animator->setSpeed(0);
    rig.frames(3);
    EXPECT_EQ(rig.animator->normalizedTime(), 0.5f);

    overrides->set("Idel", {});
    EXPECT_EQ(rig.animator->currentClip(), rig.idle);
    EXPECT_TRUE(overrides->overrides().empty());
}

TEST(AnimAnimator, UnknownStatesAndLostControllersAreHarmless) {
    AnimRig rig;
    rig.animator->setRuntimeAnimatorController(rig.controller);
    rig.animator->Play("Missing", 0, 0);
    rig.animator->Play("Idel", 3, 0);
    EXPECT_EQ(rig.animator->currentState(), "Idel");
    EXPECT_FALSE(rig.animator->hasLostController());
    engine::DestroyImmediate(*rig.controller);
    EXPECT_TRUE(rig.animator->hasLostController());
    EXPECT_FALSE(rig.animator->currentClip());
    rig.frames(2);
    rig.animator->setRuntimeAnimatorController({});
    EXPECT_FALSE(rig.animator->hasLostController());
}

TEST(AnimAnimator, HumanoidBonesMapToTransformsAndFollowClones) {
    AnimRig rig;
    auto head = engine::GameObject::Create("Head_M");
    head->transform().SetParent(&rig.body->transform(), false);
    rig.animator->setBoneTransform(engine::HumanBodyBones::Head, Ref<engine::Transform>(head->transform()));
    EXPECT_EQ(rig.animator->GetBoneTransform(engine::HumanBodyBones::Head)->gameObject().name(), "Head_M");
    EXPECT_FALSE(rig.animator->GetBoneTransform(engine::HumanBodyBones::LeftHand));
    EXPECT_TRUE(rig.animator->isHuman());

    auto copy = engine::Instantiate(*rig.body);
    auto copyHead = copy->GetComponent<Animator>()->GetBoneTransform(engine::HumanBodyBones::Head);
    ASSERT_TRUE(copyHead);
    EXPECT_EQ(&copyHead->gameObject(), &copy->transform().GetChild(0).gameObject());
}
