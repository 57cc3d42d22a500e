/*
 * Checks the camera rig by calling it and reading back the camera's local pose, the parent's
 * transform and the rig's own fields. Every test runs one frame before it touches the rig, since
 * the rig only starts then. Poses go in through SetCameraTra and InitCamera, and the effects that
 * belong to a later frame are read after further runFrames calls.
 */
#include "tests/storyboard/CameraRigFixture.h"

#include "engine/bundle/AssetBundle.h"
#include "engine/resources/AssetStore.h"
#include "storyboard/Scene2D.h"

namespace {

using avm::testing::expectNear;
using engine::Vector3;

class CameraRig : public avm::testing::CameraRigTest {};

// CameraDelay is the state traced here: 1 is armed, a parked pose makes it 2, the first late step
// 3, and the second applies the pose.
TEST_F(CameraRig, DelayedApplyParksTheNextPoseAndShowsItOnTheSecondLateStep) {
    // The backdrop is made before the first frame, and after that frame the rig holds it.
    auto backdrop = engine::GameObject::Create("bg2d");
    backdrop->AddComponent<avm::Scene2D>();
    runFrames(1);
    ASSERT_EQ(rig->Scene2D.tryGet(), backdrop.tryGet());

    rig->SetCameraTra({0, 1, 2}, {0, 150, 0}, 1, true);  // shown at once, arms the delay
    expectNear(cameraTransform().localPosition(), {0, 1, 2});
    EXPECT_EQ(rig->CameraDelay, 1);
    EXPECT_NEAR(backdrop->transform().eulerAngles().y, 150, 1e-3);

    rig->SetCameraTra({}, {}, 0, true);  // all zeros: nothing at all
    EXPECT_EQ(rig->CameraDelay, 1);
    expectNear(rig->CameraPos, {0, 1, 2});

    rig->SetCameraTra({0, 1.5f, 3}, {0, 170, 0}, 1, true);  // parked
    // While a pose is parked the camera shows neither the old nor the new one but a holding pose
    // at z 10, turned 180 degrees, and the backdrop turns with it.
    expectNear(cameraTransform().localPosition(), {0, 1, 10});
    expectNear(cameraTransform().localEulerAngles(), {0, 180, 0}, 1e-3f);
    EXPECT_NEAR(backdrop->transform().eulerAngles().y, 180, 1e-3);
    EXPECT_EQ(rig->CameraDelay, 2);
    EXPECT_TRUE(rig->nextCameraDelay);
    runFrames(1);
    EXPECT_EQ(rig->CameraDelay, 3);
    expectNear(cameraTransform().localPosition(), {0, 1, 10});
    runFrames(1);
    expectNear(cameraTransform().localPosition(), {0, 1.5f, 3});
    EXPECT_NEAR(backdrop->transform().eulerAngles().y, 170, 1e-3);
    EXPECT_EQ(rig->CameraDelay, 1);  // applied with the stored delay flag: armed again

    engine::DestroyImmediate(*backdrop);  // a destroyed backdrop reads as none
    rig->SetCameraTra({0, 1, 2}, {0, 150, 0}, 0, true);
    EXPECT_FALSE(rig->Scene2D);
}

TEST_F(CameraRig, KeepsTheMinimumHeadDistanceOnlyWhenTheModelAsksForIt) {
    runFrames(1);
    // The head is at z 2.1 and the default camera at z 3.1.
    auto model = actor({0, 0.93f, 2.1f});  // 1.0 from the default camera position
    rig->InitCamera(model);
    rig->SetCameraTra(avm::CameraController::kDefaultPos, avm::CameraController::kDefaultRot, 0, true);
    expectNear(cameraTransform().localPosition(), {0, 0.93f, 3.1f});  // maybeQ 0: no correction

    rig->maybeQ = 1;
    rig->InitCameraTra();  // the default pose never corrects
    expectNear(cameraTransform().localPosition(), {0, 0.93f, 3.1f});
    rig->SetCameraTra(avm::CameraController::kDefaultPos, avm::CameraController::kDefaultRot, 0, true);
    // The camera backs away along z until it is 2.86 from the head: 2.1 + 2.86 = 4.96. The
    // corrected pose is also what CameraPos stores.
    expectNear(cameraTransform().localPosition(), {0, 0.93f, 4.96f});
    expectNear(rig->CameraPos, {0, 0.93f, 4.96f});

    // Child 0 is the head bone, the only child that actor() adds. A correction during the restore
    // would push the camera to 4.5 + 2.86 = 7.36.
    model->transform().GetChild(0).setPosition({0, 0.93f, 4.5f});  // now 0.46 away: restoring does not correct
    rig->RestoreCameraTra();
    expectNear(cameraTransform().localPosition(), {0, 0.93f, 4.96f});
}

TEST_F(CameraRig, FollowsItsActorAndIgnoresAnInitForTheOneFollowed) {
    runFrames(1);
    auto first = actor({0, 1.5f, 0}, "m1");
    first->transform().setPosition({2, 0, 0});
    rig->InitCamera(first, {2, 0, 0}, engine::Quaternion::Euler(0, 90, 0));
    expectNear(parent->transform().localPosition(), {2, 0, 0});
    expectNear(cameraTransform().localPosition(), avm::CameraController::kDefaultPos);

    // Moves the camera off the default pose, so that a second InitCamera taking effect would show
    // in the camera as well as in the parent.
    rig->SetCameraTra({0, 1, 5}, {0, 180, 0}, 0, false);
    rig->InitCamera(first, {9, 9, 9}, engine::Quaternion::identity());  // the actor already followed
    expectNear(parent->transform().localPosition(), {2, 0, 0});
    expectNear(cameraTransform().localPosition(), {0, 1, 5});

    // Only the position is copied from the actor each frame; the 90 degrees come from the first
    // InitCamera.
    first->transform().setPosition({3, 0, 1});
    runFrames(1);
    expectNear(parent->transform().position(), {3, 0, 1});
    EXPECT_NEAR(parent->transform().eulerAngles().y, 90, 1e-3);  // the parent keeps its rotation
}

TEST_F(CameraRig, PostProcessingSwitchesAndProfileState) {
    runFrames(1);
    auto volume = rig->m_postProcessVolume;
    ASSERT_TRUE(volume && rig->m_postProcessLayer);
    rig->ClosePostpro();
    EXPECT_FALSE(volume->enabled());
    EXPECT_FALSE(rig->m_postProcessLayer->enabled());
    rig->OpenPostpro();
    EXPECT_TRUE(volume->enabled() && rig->m_postProcessLayer->enabled());

    // The asset store takes ownership of the profile and the volume holds only a reference.
    // Running means a profile with at least one setting, so an attached but empty one counts as
    // not running.
    auto profile = std::make_unique<engine::PostProcessProfile>("filter_1");
    volume->profile = engine().assets().add(std::move(profile));
    EXPECT_FALSE(rig->GetPostprofileRuning());  // a profile without any effect setting
    volume->profile->settings.push_back({"ColorGrading"});
    EXPECT_TRUE(rig->GetPostprofileRuning());
    rig->ResetPostprofile();
    EXPECT_FALSE(volume->profile);
    EXPECT_FALSE(rig->GetPostprofileRuning());
}

}  // namespace
