#pragma once
// A controller made on a base controller that replaces the clip of named original clips ("Idel", "Apose",
// "PropAnim") with other clips. Setting none removes the override, so the base clip plays again.
#include <map>
#include <string>

#include "engine/anim/RuntimeAnimatorController.h"

namespace engine {

class AnimatorOverrideController : public RuntimeAnimatorController {
public:
    static constexpr AssetKind kind{"AnimatorOverrideController", &RuntimeAnimatorController::kind};
    const AssetKind& assetKind() const override { return kind; }

    explicit AnimatorOverrideController(Ref<RuntimeAnimatorController> base, std::string name = {});

    Ref<RuntimeAnimatorController> runtimeAnimatorController() const { return base_; }

    // The override of the original clip of that name; none when not overridden.
    Ref<AnimationClip> operator[](const std::string& originalClip) const;
    void set(const std::string& originalClip, Ref<AnimationClip> clip);
    const std::map<std::string, Ref<AnimationClip>>& overrides() const { return overrides_; }

    const std::vector<AnimatorControllerLayer>& layers() const override;
    Ref<AnimationClip> clipOf(int layer, const std::string& state) const override;

private:
    Ref<RuntimeAnimatorController> base_;
    std::map<std::string, Ref<AnimationClip>> overrides_;
};

}  // namespace engine
