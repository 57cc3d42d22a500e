#pragma once
// What an animator plays: layers of named states, each state playing one clip. Implemented by the
// controller asset and by an override controller made on one.
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"
#include "engine/resources/Asset.h"

namespace engine {

struct AnimatorState {
    std::string name;
    // The clip the state plays as authored; an override may replace it by this clip's name.
    Ref<AnimationClip> clip;
};

struct AnimatorControllerLayer {
    std::string name;
    std::vector<AnimatorState> states;
    std::string defaultState;

    const AnimatorState* findState(const std::string& stateName) const;
};

class RuntimeAnimatorController : public Asset {
public:
    static constexpr AssetKind kind{"RuntimeAnimatorController", &Asset::kind};
    const AssetKind& assetKind() const override { return kind; }

    using Asset::Asset;

    virtual const std::vector<AnimatorControllerLayer>& layers() const = 0;
    // The clip the state plays now (after overrides); none when the state is unknown or has no clip.
    virtual Ref<AnimationClip> clipOf(int layer, const std::string& state) const = 0;
    // Every clip the controller plays, in layer and state order, without repeats.
    std::vector<Ref<AnimationClip>> animationClips() const;

    bool hasState(int layer, const std::string& state) const;
};

}  // namespace engine
