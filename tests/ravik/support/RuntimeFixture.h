#pragma once
// A running engine with a configured base library, for one test: this thread is the main thread, the application
// plays, the engine's clocks are simulated, library threads sleep briefly (their requested pauses are recorded),
// worker waits for the main thread give up after a second. Everything is undone at the end of the test.
//
//   class MyTest : public ravik::testing::RuntimeFixture {};
//   TEST_F(MyTest, X) { ...; Frame(0.5); AdvanceReal(0.003); }
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/testing/EngineHarness.h"
#include "engine/thread/Sleeper.h"
#include "engine/thread/WaitLimit.h"
#include "engine/time/SimClock.h"
#include "engine/time/WallClock.h"
#include "ravik/runtime/Initialisation.h"

namespace ravik::testing {

class RecordingSleeper : public engine::Sleeper {
public:
    void sleepFor(std::chrono::milliseconds d) override {
        {
            std::lock_guard lock(mutex_);
            requested_.push_back(d.count());
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::vector<long long> requested() const {
        std::lock_guard lock(mutex_);
        return requested_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<long long> requested_;
};

// Moves the engine's clocks the way time passes outside frames: the wall clock (the library clock DateTimer), the
// monotonic clock (waits, time-outs, frame budgets) and real time since start-up. Game time moves only with frames.
//
//   clock.Advance(120);                        // two minutes pass
//   clock.localMs = int64_t(29'000'000) * 60'000;   // the local date and time is now minute 29,000,000
class EngineClockControl {
public:
    explicit EngineClockControl(engine::testing::EngineHarness& harness) : harness_(harness) {}
    void Advance(double seconds) { harness_.engine().clock().advanceReal(engine::SimClock::toNs(seconds)); }

    struct LocalMs {
        EngineClockControl* control;
        LocalMs& operator=(int64_t ms) {
            auto& wall = control->wall();
            wall.setUnixTicks((ms - int64_t(wall.utcOffsetMinutes()) * 60'000) * 10'000);
            return *this;
        }
        LocalMs& operator+=(int64_t ms) { return *this = int64_t(*this) + ms; }
        operator int64_t() const {
            auto& wall = control->wall();
            return wall.unixTicks() / 10'000 + int64_t(wall.utcOffsetMinutes()) * 60'000;
        }
    } localMs{this};

    // Moves the time zone (the local clock jumps, the monotonic one does not).
    void SetUtcOffsetMinutes(int minutes) { wall().setUtcOffsetMinutes(minutes); }

private:
    engine::SimWallClock& wall() { return dynamic_cast<engine::SimWallClock&>(harness_.engine().wallClock()); }
    engine::testing::EngineHarness& harness_;
};

class RuntimeFixture : public ::testing::Test {
protected:
    // Set in the derived fixture's constructor to keep the assist thread off (tests then run its passes).
    bool startAssistThread = true;
    // Settings given to Initialise (after startAssistThread is applied).
    InitSettings settings;

    void SetUp() override {
        engine::Sleeper::set(&sleeper);
        engine::WaitLimit::set(std::chrono::milliseconds(1000));
        settings.startAssistThread = startAssistThread;
        Initialise(settings);
    }
    void TearDown() override {
        Shutdown();
        engine::WaitLimit::set(std::nullopt);
        engine::Sleeper::set(nullptr);
    }

    engine::Engine& engine() { return harness.engine(); }
    // One frame of dt seconds (game and real time move together).
    void Frame(double dt = 1.0 / 30) { engine().runFrame(dt); }
    // Frames of dt (1/30 s by default) until the given game time has passed.
    void Advance(double seconds, double dt = 1.0 / 30) { harness.advance(seconds, dt); }
    // Real time only: what an action spends, as the frame budget sees it.
    void AdvanceReal(double seconds) { engine().clock().advanceReal(engine::SimClock::toNs(seconds)); }

    engine::testing::EngineHarness harness;
    EngineClockControl clock{harness};
    RecordingSleeper sleeper;
};

}  // namespace ravik::testing
