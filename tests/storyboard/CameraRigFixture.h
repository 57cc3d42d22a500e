#pragma once
// A storyboard camera rig on a fresh engine: "DynamicCamera" at the origin with "Main Camera" under it carrying
// the camera, the post-processing layer and volume and the rig. The rig starts in the first frame.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "storyboard/CameraController.h"

namespace avm::testing {

inline void expectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraRigTest : public engine::testing::EngineTest {
protected:
    CameraRigTest() {
        parent = engine::GameObject::Create("DynamicCamera");
        auto cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->transform().SetParent(&parent->transform(), false);
        camera = cameraObject->AddComponent<engine::Camera>();
        cameraObject->AddComponent<engine::PostProcessLayer>();
        cameraObject->AddComponent<engine::PostProcessVolume>();
        rig = cameraObject->AddComponent<CameraController>();
    }

    engine::Transform& cameraTransform() { return camera->transform(); }

    // An actor at the origin whose humanoid head bone sits at `head`.
    engine::Ref<engine::GameObject> actor(engine::Vector3 head, const std::string& name = "m1") {
        auto model = engine::GameObject::Create(name);
        auto bone = engine::GameObject::Create("Head_M");
        bone->transform().SetParent(&model->transform(), false);
        bone->transform().setPosition(head);
        model->AddComponent<engine::Animator>()->setBoneTransform(engine::HumanBodyBones::Head,
                                                                  engine::Ref<engine::Transform>(bone->transform()));
        return model;
    }

    engine::Ref<engine::GameObject> parent;
    engine::Ref<engine::Camera> camera;
    engine::Ref<CameraController> rig;
};

}  // namespace avm::testing
