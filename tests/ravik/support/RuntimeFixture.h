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
    RecordingSleeper sleeper;
};

}  // namespace ravik::testing
