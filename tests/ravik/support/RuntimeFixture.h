#pragma once
// A configured base library for one test: this thread is the main thread, the application plays, time is a
// FakeLibraryClock, library threads sleep briefly (their requested pauses are recorded), worker waits for the
// main thread give up after a second. Everything is undone at the end of the test.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <vector>

#include "engine/thread/Sleeper.h"
#include "engine/thread/WaitLimit.h"
#include "ravik/runtime/Initialisation.h"
#include "tests/ravik/support/FakeLibraryClock.h"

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
    // Set before SetUp runs to keep the assist thread off (tests then call RunAssistPass themselves).
    bool startAssistThread = true;

    void SetUp() override {
        LibraryClock::Set(&clock);
        engine::Sleeper::set(&sleeper);
        engine::WaitLimit::set(std::chrono::milliseconds(1000));
        InitSettings settings;
        settings.startAssistThread = startAssistThread;
        Initialise(settings);
    }
    void TearDown() override {
        Shutdown();
        engine::WaitLimit::set(std::nullopt);
        engine::Sleeper::set(nullptr);
        LibraryClock::Set(nullptr);
    }

    // Runs the main-thread step of the library once, as a frame does.
    void Frame(double dt = 0.0) {
        clock.Advance(dt);
        RunLibraryFrame();
    }

    FakeLibraryClock clock;
    RecordingSleeper sleeper;
};

}  // namespace ravik::testing
