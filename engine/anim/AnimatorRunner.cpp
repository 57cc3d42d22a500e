/*
 * When the Animators frame phase runs, converts the clock's nanosecond delta to seconds and steps
 * each live, active and enabled animator, each inside its own guardedCall.
 */
#include "engine/anim/AnimatorRunner.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

AnimatorRunner::AnimatorRunner(Engine& engine)
    : engine_(engine), hook_(engine, FramePhase::Animators, [this] { step(); }) {}

void AnimatorRunner::step() {
    float dt = static_cast<float>(engine_.clock().deltaNs() * 1e-9);
    for (auto& animator : FindObjectsOfType<Animator>())
        if (auto* a = animator.tryGet(); a && a->isActiveAndEnabled()) guardedCall([&] { a->step(dt); });
}

}  // namespace engine
