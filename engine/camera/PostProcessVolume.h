#pragma once
// A post-processing volume: the profile it applies (a bundle or built-in asset, or none), global or not,
// its weight and priority.
#include "engine/camera/PostProcessProfile.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class PostProcessVolume : public Behaviour {
public:
    Ref<PostProcessProfile> profile;
    bool isGlobal = true;
    float weight = 1.0f;
    float priority = 0.0f;

    // A profile holding at least one effect setting.
    bool hasEffects() const;

    void readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) override;
    void writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const override;

protected:
    void cloneInto(Component& target, const CloneRemap& remap) const override;
};

}  // namespace engine
