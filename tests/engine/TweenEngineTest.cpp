#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace {

// Starts a tween in its Update of the first frame, so timing is measured from inside a frame.
class Blinker : public engine::Behaviour {
public:
    std::vector<int> weights;
    int weight = 0;
    bool started = false;
    void Update() override {
        if (started) return;
        started = true;
        gameObject().engine().service<engine::TweenManager>()
            .ToInt([this](int w) { weight = w; }, 0, 100, 0.3f)
            .SetEase(engine::Ease::InSine)
            .SetOwner(*this);
    }
    void LateUpdate() override { weights.push_back(weight); }
};

}  // namespace

TEST(TweenEngine, TweenMadeInAFrameFirstMovesInTheNextAndEndsWithItsOwner) {
    engine::Engine engine;
    auto go = engine::GameObject::Create("character");
    auto blinker = go->AddComponent<Blinker>();
    for (int i = 0; i < 5; ++i) engine.runFrame(0.1);
    // Frame 1 makes it (no move); frames 2-4 move it; 0.3 s reached in frame 4, exactly on target.
    EXPECT_EQ(blinker->weights[0], 0);
    EXPECT_GT(blinker->weights[1], 0);
    EXPECT_LT(blinker->weights[2], 100);
    EXPECT_EQ(blinker->weights[3], 100);

    // A tween whose owner is destroyed ends silently.
    auto& tweens = engine.service<engine::TweenManager>();
    int written = 0, completed = 0;
    auto other = engine::GameObject::Create("other");
    tweens.ToInt([&](int w) { written = w; }, 0, 100, 1.0f).SetOwner(*other).OnComplete([&] { ++completed; });
    engine.runFrame(0.1);
    engine.runFrame(0.1);
    int at = written;
    engine::DestroyImmediate(*other);
    for (int i = 0; i < 20; ++i) engine.runFrame(0.1);
    EXPECT_EQ(written, at);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens.activeCount(), 0u);
}
