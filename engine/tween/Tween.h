#pragma once
// One running tween and the handle callers keep. A tween is advanced by the TweenManager once per frame,
// first in the frame after it was made, and ends in the first update where its elapsed time reaches its
// duration, with the value exactly at the target.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class TweenManager;

// Writes the value for an eased fraction; `done` is true for the final write, which must land exactly on
// the target.
using TweenApply = std::function<void(float eased, bool done)>;

struct Tween {
    TweenApply apply;
    float duration = 0.0f;
    Ease ease = kDefaultEase;
    std::function<void()> onComplete;
    const void* target = nullptr;        // what the tween moves, for killing all tweens of one target
    std::function<bool()> alive;         // false once the target or owner is gone: the tween ends silently
    std::uint64_t bornFrame = 0;
    double elapsed = 0.0;
    bool paused = false;
    bool killed = false;
    bool completed = false;
};

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<Tween> tween) : tween_(std::move(tween)) {}

    // Settings, meant right after the tween is made (it has not moved yet).
    TweenHandle& SetEase(Ease ease);
    TweenHandle& OnComplete(std::function<void()> callback);
    TweenHandle& SetTarget(const void* target);
    TweenHandle& SetAlive(std::function<bool()> alive);
    // The tween ends silently when this object (its character, its component) is destroyed.
    TweenHandle& SetOwner(const Object& owner);

    // Stops writing, leaving the value where it is; Play() resumes.
    void Pause();
    void Play();
    // Ends the tween; with complete the value jumps to the target and the completion callback runs.
    void Kill(bool complete = false);

    bool IsActive() const { return tween_ && !tween_->killed && !tween_->completed; }
    bool IsPlaying() const { return IsActive() && !tween_->paused; }
    bool IsComplete() const { return tween_ && tween_->completed; }
    explicit operator bool() const { return static_cast<bool>(tween_); }
    const Tween* get() const { return tween_.get(); }

private:
    std::shared_ptr<Tween> tween_;
};

}  // namespace engine
