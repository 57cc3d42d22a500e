/*
 * Handle methods edit the Tween record shared with the manager, which reads it at its next update;
 * on an empty handle they do nothing.
 */
#include "engine/tween/Tween.h"

namespace engine {

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (tween_) tween_->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (tween_) tween_->onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const void* target) {
    if (tween_) tween_->target = target;
    return *this;
}

TweenHandle& TweenHandle::SetAlive(std::function<bool()> alive) {
    if (tween_) tween_->alive = std::move(alive);
    return *this;
}

// Wraps an earlier alive check instead of replacing it, so several owners combine and the tween
// ends when the first one goes. A later SetAlive replaces the whole chain.
TweenHandle& TweenHandle::SetOwner(const Object& owner) {
    if (tween_) {
        std::weak_ptr<Liveness> life = owner.liveness();
        auto previous = std::move(tween_->alive);
        tween_->alive = [life, previous] {
            auto cell = life.lock();
            return cell && cell->alive && (!previous || previous());
        };
    }
    return *this;
}

void TweenHandle::Pause() {
    if (tween_) tween_->paused = true;
}

void TweenHandle::Play() {
    if (tween_) tween_->paused = false;
}

void TweenHandle::Kill(bool complete) {
    if (!IsActive()) return;
    // Set before the callbacks, so a Kill() made from inside them returns at once.
    tween_->killed = true;
    if (complete) {
        tween_->completed = true;
        if (tween_->apply) tween_->apply(1.0f, true);
        if (tween_->onComplete) tween_->onComplete();
    }
}

}  // namespace engine
