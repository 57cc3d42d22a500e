#pragma once
// The phases of one frame, in the order Engine::runFrame runs them. Modules that step every frame (tweens,
// animators, UI, rendering, the recorder) register a hook for their phase instead of editing the frame driver:
//
//   engine::FramePhaseHook hook_{engine, engine::FramePhase::Tweens, [this] { step(); }};
//
// The hook lives as long as the member; within a phase the engine's own work runs first, then hooks in
// registration order.
#include <cstdint>
#include <functional>

namespace engine {

enum class FramePhase : int {
    AdvanceClocks = 1,
    MainThreadQueue = 2,
    SceneLoad = 3,
    Start = 4,
    Input = 5,
    Update = 6,
    Routines = 7,
    DelayedCalls = 8,
    Tweens = 9,
    Animators = 10,
    LateUpdate = 11,
    UI = 12,
    Render = 13,
    EndOfFrame = 14,
    Destroy = 15,
};
inline constexpr int kFramePhaseCount = 15;

class Engine;

class FramePhaseHook {
public:
    FramePhaseHook() = default;
    FramePhaseHook(Engine& engine, FramePhase phase, std::function<void()> step);
    FramePhaseHook(FramePhaseHook&& other) noexcept;
    FramePhaseHook& operator=(FramePhaseHook&& other) noexcept;
    ~FramePhaseHook();

private:
    Engine* engine_ = nullptr;
    std::uint64_t id_ = 0;
};

}  // namespace engine
