#pragma once
// One named face deformation of an MMD-format model, with its two weights (0 to 1). When it mirrors a
// blend shape of the model's skinned mesh, the morph weight is written there too (x 100).
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class SkinnedMeshRenderer;

class MmdMorph {
public:
    MmdMorph(std::string name, Ref<SkinnedMeshRenderer> mesh = {}, int blendShape = -1)
        : name_(std::move(name)), mesh_(std::move(mesh)), blendShape_(blendShape) {}

    const std::string& name() const { return name_; }
    float weight() const { return weight_; }
    void setWeight(float weight);
    float weight2() const { return weight2_; }
    void setWeight2(float weight) { weight2_ = weight; }

private:
    std::string name_;
    Ref<SkinnedMeshRenderer> mesh_;
    int blendShape_;
    float weight_ = 0.0f;
    float weight2_ = 0.0f;
};

}  // namespace engine
