#pragma once
// How the character's animators play: every one runs the built-in avatar controller, with the clip of the moment
// put into its idle state through an override that belongs to that animator alone.
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/core/Ref.h"

namespace avm {

// The built-in controller "animationcontroller/LocalManAC3".
engine::Ref<engine::RuntimeAnimatorController> avatarController();

// Puts the clip into the idle state of the animator, restarting it from the clip's start; no clip removes the
// override, so the controller's own idle plays. The override it replaces, if this made it, is freed.
void playIdle(engine::Animator& animator, const engine::Ref<engine::AnimationClip>& clip);

}  // namespace avm
