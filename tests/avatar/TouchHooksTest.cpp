// Scene controllers reached by the avatar layer: registered while they live, absent once destroyed.
#include <gtest/gtest.h>

#include "avatar/SceneHooks.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineTest.h"

namespace avm {
namespace {

// Implements the showcase interface and not the showroom one, which lets one object test both a
// matching and a failing lookup.
class FakeShowcase : public engine::Behaviour, public ShowcaseHooks {
public:
    AnimationClipMap& AllAnimationClip() override { return clips; }
    engine::Ref<engine::Transform> mainCamera() override { return {}; }
    void PlayClickEffeect(engine::Vector2 at) override { taps.push_back(at); }
    AnimationClipMap clips;
    std::vector<engine::Vector2> taps;
};

class TouchHooksTest : public engine::testing::EngineTest {};

TEST_F(TouchHooksTest, RegisteredControllerIsReachedUntilItIsDestroyed) {
    auto& hooks = SceneHooks::current();
    EXPECT_EQ(hooks.showcase(), nullptr);
    auto go = engine::GameObject::Create("SceneC");
    auto scene = go->AddComponent<FakeShowcase>();
    hooks.setShowcase(scene);
    hooks.setShowroom(scene);   // not a showroom: reads as absent
    // Stops the test on failure, because the tap below is sent through this pointer.
    ASSERT_NE(SceneHooks::current().showcase(), nullptr);
    EXPECT_EQ(SceneHooks::current().showroom(), nullptr);
    SceneHooks::current().showcase()->PlayClickEffeect({10, 20});
    EXPECT_EQ(scene->taps.size(), 1u);
    // No frame runs and nothing is unregistered by hand, so the lookup itself must notice that the
    // controller is gone instead of returning a dangling pointer.
    engine::DestroyImmediate(*go);
    EXPECT_EQ(SceneHooks::current().showcase(), nullptr);
}

}  // namespace
}  // namespace avm
