#pragma once
// Runs every tween of the engine in the tween phase of a frame, in start order, then the completion
// callbacks of the tweens that ended, in the same order. Several tweens on one value all write, in start
// order. A callback may start new tweens; they first move in the next frame.
//
// One per engine, stepped in the tween phase:
//   auto& tweens = engine.service<TweenManager>();
//   tweens.ToInt([r](int w) { r->SetBlendShapeWeight(0, w); }, 0, 100, 0.3f).SetEase(Ease::InSine).SetOwner(*this);
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class Engine;

class TweenManager {
public:
    // The engine's tween runner: frames counted by the engine clock, updated in the tween phase.
    explicit TweenManager(Engine& engine);
    // The frame counter tells which frame a tween was made in; it defaults to counting update() calls.
    explicit TweenManager(std::function<std::uint64_t()> frameCounter = {});

    // Float tween through a setter; with snapping the written values are whole numbers (halves to even).
    TweenHandle To(std::function<void(float)> setter, float from, float to, float duration, bool snapping = false);
    // Int tween: writes the eased value rounded to the nearest whole number, halves to even.
    TweenHandle ToInt(std::function<void(int)> setter, int from, int to, float duration);
    // Any other tween (transforms): `apply` gets the eased fraction.
    TweenHandle start(TweenApply apply, float duration);

    void update(float dt);

    // Ends every tween of the target without completing it: the value stays where it is.
    void KillTarget(const void* target);
    void KillAll();
    void PauseAll();
    void PlayAll();

    // Tweens still running or paused.
    size_t activeCount() const;

private:
    std::uint64_t currentFrame() const;

    std::function<std::uint64_t()> frameCounter_;
    std::uint64_t updates_ = 0;
    std::vector<std::shared_ptr<Tween>> tweens_;
    FramePhaseHook hook_;
};

// Rounds to the nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4).
float roundHalfEven(float value);

}  // namespace engine
