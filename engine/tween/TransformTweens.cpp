/*
 * Builds each pose tween from a setter, a start value and an interpolator, through one template
 * that hands the manager a single write callback. The start value is read once, at creation.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Tweens one value of the transform from `from` to `to`; the last step sets `to` exactly.
template <class V>
TweenHandle tweenValue(TweenManager& tweens, Transform& transform, void (Transform::*set)(V), V from, V to,
                       V (*interpolate)(V, V, float), float duration) {
    // The callback outlives this call, so it captures a Ref and not the reference parameter.
    // update() checks the owner set below before each write.
    Ref<Transform> t(transform);
    TweenApply apply = [t, set, from, to, interpolate](float e, bool done) {
        ((*t).*set)(done ? to : interpolate(from, to, e));
    };
    return tweens.start(std::move(apply), duration).SetTarget(&transform).SetOwner(transform);
}

}  // namespace

TweenHandle LocalMove(TweenManager& tweens, Transform& transform, Vector3 to, float duration) {
    return tweenValue(tweens, transform, &Transform::setLocalPosition, transform.localPosition(), to,
                      &Vector3::LerpUnclamped, duration);
}

TweenHandle Move(TweenManager& tweens, Transform& transform, Vector3 to, float duration) {
    return tweenValue(tweens, transform, &Transform::setPosition, transform.position(), to, &Vector3::LerpUnclamped,
                      duration);
}

// The angles become a quaternion up front, so Slerp blends two orientations and not three separate
// angles.
TweenHandle LocalRotate(TweenManager& tweens, Transform& transform, Vector3 eulerTo, float duration) {
    return tweenValue(tweens, transform, &Transform::setLocalRotation, transform.localRotation(),
                      Quaternion::Euler(eulerTo), &Quaternion::Slerp, duration);
}

}  // namespace engine
