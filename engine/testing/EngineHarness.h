#pragma once
// EngineHarness: a fresh engine for one test, rooted in its own temporary folder (removed afterwards), with
// frame helpers on the simulated clock. Tests normally derive from engine::testing::EngineTest (EngineTest.h).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/Engine.h"

namespace engine::testing {

class EngineHarness {
public:
    static constexpr double kFrame = 1.0 / 30;

    // The settings' dataRoot is replaced by a new temporary folder.
    explicit EngineHarness(EngineSettings settings = {});
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    Engine& engine() { return *engine_; }
    const std::filesystem::path& dir() const { return dir_; }

    void runFrames(int n, double dt = kFrame);
    // Runs frames of dt until `seconds` of game time have passed (the last frame is shortened to land exactly).
    void advance(double seconds, double dt = kFrame);
    // Runs frames until pred() holds (checked before each frame). False when maxFrames ran without it.
    bool runUntil(const std::function<bool()>& pred, int maxFrames = 1000, double dt = kFrame);
    // Runs frames until the engine has nothing left to do. False at the cap.
    bool runUntilIdle(int maxFrames = 1000, double dt = kFrame);

private:
    std::filesystem::path dir_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace engine::testing
