#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

using namespace engine;

namespace {
class TimeClockTest : public engine::testing::EngineTest {};
}  // namespace

TEST_F(TimeClockTest, IntegerNanosecondsAddUpExactly) {
    advance(0.1, 0.05);
    EXPECT_EQ(engine().clock().gameNs(), 100'000'000);
    EXPECT_EQ(Time::frameCount(), 2u);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    advance(1.0);  // 1/30 frames, the last one shortened
    EXPECT_EQ(engine().clock().gameNs(), 1'100'000'000);
    engine().clock().advanceReal(3'000'000);
    EXPECT_EQ(Time::monotonicMs(), 1103);
    EXPECT_FLOAT_EQ(Time::time(), 1.1f);
}

TEST_F(TimeClockTest, WallClockFollowsTheSimulatedClockWithItsOffset) {
    auto& wall = dynamic_cast<SimWallClock&>(engine().wallClock());
    wall.setLocal(DateTime::fromLocal(2024, 1, 29, 23, 59, 59, 9'990'000, 8 * 60));
    DateTime t = wall.now();
    EXPECT_EQ(t.hour, 23);
    EXPECT_EQ(t.millisecond(), 999);
    EXPECT_EQ(wall.unixSeconds(), 1706543999.999);
    runFrames(1, 0.5);
    t = wall.now();
    EXPECT_EQ((std::array{t.year, t.month, t.day, t.hour, t.minute, t.second}), (std::array{2024, 1, 30, 0, 0, 0}));
    EXPECT_EQ(t.ticksOfSecond, 4'990'000);
    wall.setUtcOffsetMinutes(9 * 60);  // one hour east: same instant, later local time
    EXPECT_EQ(wall.now().hour, 1);
    EXPECT_EQ(DateTime::fromLocal(1970, 1, 1, 0, 0, 0, 0, 0).unixTicks, 0);
    EXPECT_EQ(DateTime::fromLocal(2000, 2, 29, 12, 0, 0, 0, 0).localTicks(), 630'874'224'000'000'000);
}

TEST_F(TimeClockTest, RandomIsSeededAndScriptable) {
    Random a(7), b(7);
    for (int i = 0; i < 20; ++i) {
        int v = a.range(1, 5);
        EXPECT_EQ(v, b.range(1, 5));
        EXPECT_GE(v, 1);
        EXPECT_LT(v, 5);
    }
    engine().random().scriptInts({3, 1});
    engine().random().scriptFloats({0.25f});
    EXPECT_EQ(Random::Range(1, 100), 3);
    EXPECT_EQ(Random::Range(1, 100), 1);
    EXPECT_FLOAT_EQ(Random::Range(0.0f, 1.0f), 0.25f);
    EXPECT_EQ(Random::Range(4, 4), 4);
}
