#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"

using engine::Vector3;

TEST(TweenTransform, MovesAndTurnsFromTheCurrentPoseAndStopsWhereKilled) {
    engine::Engine engine;
    auto& tweens = engine.service<engine::TweenManager>();
    auto camera = engine::GameObject::Create("Camera");
    auto& t = camera->transform();
    t.setLocalPosition({0, 1.7f, 2.8f});
    engine::LocalMove(tweens, t, {0, 1.7f, 0.8f}, 0.3f);
    engine::LocalRotate(tweens, t, {0, 350, 0}, 0.3f);  // -10 degrees the short way, not +350
    engine.runFrame(0.1);  // made before the first frame: they move from the first one
    engine.runFrame(0.1);
    EXPECT_LT(t.localPosition().z, 2.8f);
    float y = t.localEulerAngles().y;
    EXPECT_TRUE(y > 350.0f || y < 0.001f) << y;
    engine.runFrame(0.1);
    engine.runFrame(0.1);
    EXPECT_EQ(t.localPosition(), (Vector3{0, 1.7f, 0.8f}));
    EXPECT_NEAR(t.localEulerAngles().y, 350.0f, 1e-3f);

    auto actor = engine::GameObject::Create("player1");
    engine::Move(tweens, actor->transform(), {10, 0, 0}, 1.0f).SetEase(engine::Ease::Linear);
    engine.runFrame(0.5);
    EXPECT_NEAR(actor->transform().position().x, 5.0f, 1e-4f);
    tweens.KillTarget(&actor->transform());  // left where it is
    engine.runFrame(0.5);
    EXPECT_NEAR(actor->transform().position().x, 5.0f, 1e-4f);
}
