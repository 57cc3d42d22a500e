#pragma once
// The animator of a character or prop: which controller it plays, the current state and normalised time of
// each layer, its speed, and the humanoid bone map. Time advances in the animation phase of each frame while
// the animator is enabled and its object active (speed 0 freezes it).
//
// Assigning a controller, or re-activating the object (re-enabling the animator), restarts every layer at
// its default state from time 0 and counts a restart.
//
// Each step poses the bones the current clips have curves for (found by name under the animator's object, the
// first of a name depth first; later layers win); a bone no current clip moves any more gets back the rotation
// it had before the first clip moved it.
//
//   animator->setRuntimeAnimatorController(overrides);   // plays "Idel" from 0
//   animator->Play("Idel", 0, 0.5f);  animator->setSpeed(0);  // frozen in the middle of the clip
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/HumanBodyBones.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

enum class AnimatorCullingMode { AlwaysAnimate = 0, CullUpdateTransforms = 1, CullCompletely = 2 };

class Animator : public Behaviour {
public:
    struct LayerState {
        std::string state;
        float normalizedTime = 0.0f;
    };

    Ref<RuntimeAnimatorController> runtimeAnimatorController() const { return controller_; }
    // None is allowed (the animator then plays nothing).
    void setRuntimeAnimatorController(Ref<RuntimeAnimatorController> controller);
    // True when a controller was assigned and its asset has since been destroyed (its bundle unloaded).
    bool hasLostController() const { return hadController_ && !controller_; }

    AnimatorCullingMode cullingMode() const { return cullingMode_; }
    void setCullingMode(AnimatorCullingMode mode) { cullingMode_ = mode; }
    bool applyRootMotion() const { return applyRootMotion_; }
    void setApplyRootMotion(bool on) { applyRootMotion_ = on; }
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

    // Plays the state of the layer from the normalised time (0 = start, 1 = end). An unknown state or
    // layer is logged and changes nothing.
    void Play(const std::string& state, int layer = 0, float normalizedTime = 0.0f);

    // State for callers and tests.
    const std::vector<LayerState>& layerStates() const { return layers_; }
    std::string currentState(int layer = 0) const;
    float normalizedTime(int layer = 0) const;
    // The clip the layer's current state plays (after overrides); none without one.
    Ref<AnimationClip> currentClip(int layer = 0) const;
    int restartCount() const { return restarts_; }

    // Humanoid bones: none when the model lacks the bone.
    Ref<Transform> GetBoneTransform(HumanBodyBones bone) const;
    void setBoneTransform(HumanBodyBones bone, Ref<Transform> transform);
    bool isHuman() const;

    // Advances the clock of every layer by dt x speed (the animation phase).
    void step(float dt);

    void Awake() override;
    void OnEnable() override;

    void readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) override;
    void writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const override;

protected:
    void cloneInto(Component& target, const CloneRemap& remap) const override;

private:
    struct PosedBone {
        Ref<Transform> bone;  // none: not under this object
        Quaternion rest;
        bool moved = false;
    };
    void restart();
    void applyPose();
    PosedBone& posedBone(const std::string& name);

    Ref<RuntimeAnimatorController> controller_;
    bool hadController_ = false;
    AnimatorCullingMode cullingMode_ = AnimatorCullingMode::AlwaysAnimate;
    bool applyRootMotion_ = false;
    float speed_ = 1.0f;
    std::vector<LayerState> layers_;
    int restarts_ = 0;
    std::array<Ref<Transform>, kHumanBoneCount> bones_{};
    std::unordered_map<std::string, PosedBone> posed_;  // found once per clip change
    std::vector<const AnimationClip*> posedClips_;
};

}  // namespace engine
