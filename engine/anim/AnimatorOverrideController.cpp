/*
 * Answers layer and clip queries from a base controller, swapping in replacement clips by the name
 * of the clip the base returns. The base may itself be an override controller, and its
 * replacements are then applied first.
 */
#include "engine/anim/AnimatorOverrideController.h"

namespace engine {

namespace {
// layers() returns a reference, so the empty answer needs an object that outlives the call.
const std::vector<AnimatorControllerLayer> kNoLayers;
}

AnimatorOverrideController::AnimatorOverrideController(Ref<RuntimeAnimatorController> base, std::string name)
    : RuntimeAnimatorController(std::move(name)), base_(std::move(base)) {}

Ref<AnimationClip> AnimatorOverrideController::operator[](const std::string& originalClip) const {
    auto it = overrides_.find(originalClip);
    return it == overrides_.end() ? Ref<AnimationClip>{} : it->second;
}

void AnimatorOverrideController::set(const std::string& originalClip, Ref<AnimationClip> clip) {
    if (clip)
        overrides_[originalClip] = std::move(clip);
    else
        overrides_.erase(originalClip);
}

const std::vector<AnimatorControllerLayer>& AnimatorOverrideController::layers() const {
    auto* base = base_.tryGet();
    return base ? base->layers() : kNoLayers;
}

Ref<AnimationClip> AnimatorOverrideController::clipOf(int layer, const std::string& state) const {
    auto* base = base_.tryGet();
    if (!base) return {};
    auto original = base->clipOf(layer, state);
    auto* clip = original.tryGet();
    if (!clip) return original;
    // The key is the clip's name, not the state's, so one override serves every state that plays
    // that clip.
    auto it = overrides_.find(clip->name());
    // An override whose clip has been destroyed falls back to the original.
    return it != overrides_.end() && it->second ? it->second : original;
}

}  // namespace engine
