#include "avatar/AvatarAnimators.h"

#include <memory>

#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/AssetStore.h"
#include "engine/resources/Resources.h"

namespace avm {

namespace {
constexpr const char* kController = "animationcontroller/LocalManAC3";
constexpr const char* kIdleState = "Idel";
// Overrides made here carry this name, so that only they are freed: an override from a bundle may be shared.
constexpr const char* kOverrideName = "avatar idle override";
}  // namespace

engine::Ref<engine::RuntimeAnimatorController> avatarController() {
    return engine::Resources::Load<engine::RuntimeAnimatorController>(kController);
}

void playIdle(engine::Animator& animator, const engine::Ref<engine::AnimationClip>& clip) {
    auto& go = animator.gameObject();
    const bool wasActive = go.activeSelf();
    go.SetActive(false);
    auto replaced = animator.runtimeAnimatorController().as<engine::AnimatorOverrideController>();
    if (replaced && replaced->name() != kOverrideName) replaced.reset();
    // Reassigning the controller with the object switched off restarts the animator from the clip's start.
    animator.setRuntimeAnimatorController({});
    auto base = avatarController();
    animator.setRuntimeAnimatorController(base);
    if (base) {
        auto overrides = go.engine().assets().add(std::make_unique<engine::AnimatorOverrideController>(base));
        overrides->setName(kOverrideName);
        overrides->set(kIdleState, clip);
        animator.setRuntimeAnimatorController({});
        animator.setRuntimeAnimatorController(overrides);
    }
    if (replaced) engine::DestroyImmediate(*replaced);
    if (wasActive) go.SetActive(true);
}

}  // namespace avm
