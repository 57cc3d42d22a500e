#pragma once
// EngineTest: GoogleTest fixture with a fresh engine per test (temporary data folder, the repository's
// resources/, simulated clocks) and a quiet log capture.
//
//   class PoolTest : public engine::testing::EngineTest {};
//   TEST_F(PoolTest, Polls) {
//       auto go = engine::GameObject::Create("Pool");
//       advance(5.0);                                  // game seconds in 1/30 s frames
//       runUntil([&] { return done; }, 300);           // fails the test at the cap
//       EXPECT_TRUE(log.contains("..."));
//   }
#include <gtest/gtest.h>

#include <functional>

#include "engine/testing/EngineHarness.h"
#include "engine/testing/LogCapture.h"

namespace engine::testing {

inline std::filesystem::path repositoryResources() {
#ifdef AVM_SOURCE_DIR
    return std::filesystem::path(AVM_SOURCE_DIR) / "resources";
#else
    return "resources";
#endif
}

inline EngineSettings testSettings() {
    EngineSettings s;
    s.resourceRoot = repositoryResources();
    return s;
}

class EngineTest : public ::testing::Test {
protected:
    explicit EngineTest(EngineSettings settings = testSettings()) : harness(std::move(settings)) {}

    LogCapture log;
    EngineHarness harness;
    Engine& engine() { return harness.engine(); }

    void runFrames(int n, double dt = EngineHarness::kFrame) { harness.runFrames(n, dt); }
    void advance(double seconds, double dt = EngineHarness::kFrame) { harness.advance(seconds, dt); }
    bool runUntil(const std::function<bool()>& pred, int maxFrames = 1000, double dt = EngineHarness::kFrame) {
        bool ok = harness.runUntil(pred, maxFrames, dt);
        if (!ok) ADD_FAILURE() << "condition not reached within " << maxFrames << " frames";
        return ok;
    }
    bool runUntilIdle(int maxFrames = 1000, double dt = EngineHarness::kFrame) {
        bool ok = harness.runUntilIdle(maxFrames, dt);
        if (!ok) ADD_FAILURE() << "engine still busy after " << maxFrames << " frames";
        return ok;
    }
};

}  // namespace engine::testing
