/*
 * Start caches the object's Animator and arms a trigger whose callback disables that Animator, or
 * does nothing without one.
 */
#include "showcase/SceneCMianCameraC.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace avm {

void SceneCMianCameraC::Start() {
    animator = gameObject().GetComponent<engine::Animator>();
    trigger_.emplace(*this, [this](engine::Collider&) { OnTriggerEnter(); });
}

void SceneCMianCameraC::OnTriggerEnter() {
    if (animator) animator->setEnabled(false);
}

}  // namespace avm
