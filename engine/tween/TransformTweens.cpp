#include "engine/tween/TransformTweens.h"

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

TweenHandle startOn(TweenManager& tweens, Transform& transform, TweenApply apply, float duration) {
    return tweens.start(std::move(apply), duration).SetTarget(&transform).SetOwner(transform);
}

}  // namespace

TweenHandle LocalMove(TweenManager& tweens, Transform& transform, Vector3 to, float duration) {
    Vector3 from = transform.localPosition();
    Ref<Transform> t(transform);
    return startOn(tweens, transform,
                   [t, from, to](float e, bool done) { t->setLocalPosition(done ? to : Vector3::LerpUnclamped(from, to, e)); },
                   duration);
}

TweenHandle Move(TweenManager& tweens, Transform& transform, Vector3 to, float duration) {
    Vector3 from = transform.position();
    Ref<Transform> t(transform);
    return startOn(tweens, transform,
                   [t, from, to](float e, bool done) { t->setPosition(done ? to : Vector3::LerpUnclamped(from, to, e)); },
                   duration);
}

TweenHandle LocalRotate(TweenManager& tweens, Transform& transform, Vector3 eulerTo, float duration) {
    Quaternion from = transform.localRotation();
    Quaternion to = Quaternion::Euler(eulerTo);
    Ref<Transform> t(transform);
    return startOn(tweens, transform,
                   [t, from, to](float e, bool done) { t->setLocalRotation(done ? to : Quaternion::Slerp(from, to, e)); },
                   duration);
}

}  // namespace engine
