#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"

using engine::Ease;
using engine::TweenManager;

TEST(TweenEase, CurvesMeetTheirEndsAndShape) {
    struct Row { Ease ease; float t; float expected; };
    const Row rows[] = {
        {Ease::Linear, 0.25f, 0.25f}, {Ease::InSine, 0.0f, 0.0f}, {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::InSine, 1.0f, 1.0f},   {Ease::OutQuad, 0.5f, 0.75f}, {Ease::OutQuad, 1.0f, 1.0f},
        {Ease::OutQuad, 1.5f, 1.0f},  {Ease::Linear, -1.0f, 0.0f},
    };
    for (const auto& r : rows) EXPECT_NEAR(engine::evaluate(r.ease, r.t), r.expected, 1e-6f) << r.t;
    EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
}

TEST(TweenEase, RoundHalfEven) {
    const std::pair<float, float> rows[] = {{2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {2.49f, 2}, {7.51f, 8}};
    for (auto [in, out] : rows) EXPECT_EQ(engine::roundHalfEven(in), out) << in;
}

// One frame = one update; frames 0.1 s.
struct TweenRig {
    std::uint64_t frame = 0;
    TweenManager tweens{[this] { return frame; }};
    void run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            tweens.update(dt);
        }
    }
};

TEST(Tween, IntTweenMovesInWholeStepsFromTheNextFrameAndEndsExactly) {
    TweenRig rig;
    std::vector<int> writes;
    bool done = false;
    rig.tweens.ToInt([&](int v) { writes.push_back(v); }, 0, 100, 0.3f).SetEase(Ease::Linear).OnComplete([&] {
        done = true;
    });
    rig.tweens.update(0.1f);  // the frame it was made in: no move
    EXPECT_TRUE(writes.empty());
    rig.run(2);
    EXPECT_EQ(writes, (std::vector<int>{33, 67}));
    EXPECT_FALSE(done);
    rig.run(1);
    EXPECT_EQ(writes.back(), 100);
    EXPECT_TRUE(done);
    rig.run(3);
    EXPECT_EQ(writes.size(), 3u);
}

TEST(Tween, BadDurationsCompleteAtTheFirstUpdate) {
    for (float d : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        TweenRig rig;
        float value = 5;
        int completions = 0;
        rig.tweens.To([&](float v) { value = v; }, 5, 9, d).OnComplete([&] { ++completions; });
        rig.run(1);
        EXPECT_EQ(value, 9.0f) << d;
        EXPECT_EQ(completions, 1) << d;
    }
}

TEST(Tween, SnappingFloatWritesWholeNumbersAndEndsOnTarget) {
    TweenRig rig;
    std::vector<float> writes;
    rig.tweens.To([&](float v) { writes.push_back(v); }, 10, -10, 4.0f, true).SetEase(Ease::InSine);
    rig.run(40);
    ASSERT_FALSE(writes.empty());
    for (float v : writes) EXPECT_EQ(v, std::round(v));
    EXPECT_EQ(writes.back(), -10.0f);
}

TEST(Tween, CompletionStartsTheNextTweenForTheFollowingFrame) {
    // A blink: close in 0.3 s, then open in 0.15 s from the completion callback.
    TweenRig rig;
    int weight = 0;
    std::vector<int> timeline;
    rig.tweens.ToInt([&](int v) { weight = v; }, 0, 100, 0.3f).SetEase(Ease::InSine).OnComplete([&] {
        rig.tweens.ToInt([&](int v) { weight = v; }, 100, 0, 0.15f).SetEase(Ease::InSine);
    });
    for (int i = 0; i < 6; ++i) {
        rig.run(1, 0.05f);
        timeline.push_back(weight);
    }
    EXPECT_EQ(timeline[5], 100);  // 0.3 s reached at the sixth frame
    rig.run(1, 0.05f);
    EXPECT_LT(weight, 100);
    rig.run(2, 0.05f);
    EXPECT_EQ(weight, 0);
    EXPECT_EQ(rig.tweens.activeCount(), 0u);
}

TEST(Tween, SeveralTweensOnOneValueWriteInStartOrder) {
    TweenRig rig;
    std::vector<char> order;
    rig.tweens.To([&](float) { order.push_back('a'); }, 0, 1, 1.0f);
    rig.tweens.To([&](float) { order.push_back('b'); }, 0, 1, 1.0f);
    rig.run(2);
    EXPECT_EQ(order, (std::vector<char>{'a', 'b', 'a', 'b'}));
}

TEST(Tween, PauseKillAndDeadTargetsStopWriting) {
    TweenRig rig;
    float paused = 0, killed = 0, orphan = 0, completedByKill = 0;
    bool targetAlive = true;
    int killedCompletions = 0, orphanCompletions = 0;
    int target = 0;
    auto p = rig.tweens.To([&](float v) { paused = v; }, 0, 10, 1.0f).SetEase(Ease::Linear);
    auto k = rig.tweens.To([&](float v) { killed = v; }, 0, 10, 1.0f).OnComplete([&] { ++killedCompletions; });
    rig.tweens.To([&](float v) { orphan = v; }, 0, 10, 0.2f)
        .SetAlive([&] { return targetAlive; })
        .OnComplete([&] { ++orphanCompletions; });
    rig.tweens.To([&](float) {}, 0, 10, 1.0f).SetTarget(&target);
    auto c = rig.tweens.To([&](float v) { completedByKill = v; }, 0, 10, 5.0f);
    rig.run(1);
    float pausedAt = paused;
    p.Pause();
    k.Kill();
    targetAlive = false;
    rig.tweens.KillTarget(&target);
    c.Kill(true);
    EXPECT_EQ(completedByKill, 10.0f);
    float orphanAt = orphan, killedAt = killed;
    rig.run(20);
    EXPECT_EQ(paused, pausedAt);
    EXPECT_EQ(killed, killedAt);
    EXPECT_EQ(orphan, orphanAt);
    EXPECT_EQ(killedCompletions, 0);
    EXPECT_EQ(orphanCompletions, 0);
    EXPECT_TRUE(p.IsActive());
    EXPECT_FALSE(p.IsPlaying());
    p.Play();
    rig.run(10);
    EXPECT_EQ(paused, 10.0f);
    EXPECT_EQ(rig.tweens.activeCount(), 0u);
}

TEST(Tween, ThrowingSetterIsLoggedAndOthersRun) {
    engine::testing::LogCapture log;
    TweenRig rig;
    float other = 0;
    rig.tweens.To([](float) { throw std::runtime_error("boom"); }, 0, 1, 0.1f);
    rig.tweens.To([&](float v) { other = v; }, 0, 1, 0.1f);
    rig.run(1);
    EXPECT_EQ(other, 1.0f);
    EXPECT_TRUE(log.contains(engine::LogLevel::Exception, "boom"));
}
