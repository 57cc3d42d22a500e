#include "engine/tween/Tween.h"

namespace engine {

TweenHandle& TweenHandle::setEase(Ease ease) {
    if (tween_) tween_->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
    if (tween_) tween_->onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::setTarget(const void* target) {
    if (tween_) tween_->target = target;
    return *this;
}

TweenHandle& TweenHandle::setAlive(std::function<bool()> alive) {
    if (tween_) tween_->alive = std::move(alive);
    return *this;
}

void TweenHandle::pause() {
    if (tween_) tween_->paused = true;
}

void TweenHandle::play() {
    if (tween_) tween_->paused = false;
}

void TweenHandle::kill(bool complete) {
    if (!isActive()) return;
    tween_->killed = true;
    if (complete) {
        tween_->completed = true;
        if (tween_->apply) tween_->apply(1.0f, true);
        if (tween_->onComplete) tween_->onComplete();
    }
}

}  // namespace engine
