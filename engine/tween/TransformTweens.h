#pragma once
// Tweens of a transform's pose. Each starts from the value the transform has when the tween is made, uses
// the default ease unless told otherwise, targets the transform (TweenManager::KillTarget(&transform) stops
// them where they are) and ends silently when the object is destroyed.
//
//   auto& tweens = engine.service<TweenManager>();
//   LocalMove(tweens, camera.transform(), {0, 1.7f, 2.3f}, 0.3f);
//   Move(tweens, actor.transform(), target, distance / speed).SetEase(Ease::Linear);
//   LocalRotate(tweens, role.transform(), {0, 180, 0}, 0.3f);   // the shortest way round
#include "engine/base/Vector3.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class Transform;

TweenHandle LocalMove(TweenManager& tweens, Transform& transform, Vector3 to, float duration);
TweenHandle Move(TweenManager& tweens, Transform& transform, Vector3 to, float duration);
TweenHandle LocalRotate(TweenManager& tweens, Transform& transform, Vector3 eulerTo, float duration);

}  // namespace engine
