#pragma once
// The controller asset: layers (the base layer 0 and, for expressions, layer 1), their states with clips and
// each layer's default state.
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/RuntimeAnimatorController.h"

namespace engine {

class AnimatorController : public RuntimeAnimatorController {
public:
    static constexpr AssetKind kind{"AnimatorController", &RuntimeAnimatorController::kind};
    const AssetKind& assetKind() const override { return kind; }

    explicit AnimatorController(std::string name = {}, std::vector<AnimatorControllerLayer> layers = {})
        : RuntimeAnimatorController(std::move(name)), layers_(std::move(layers)) {}

    const std::vector<AnimatorControllerLayer>& layers() const override { return layers_; }
    Ref<AnimationClip> clipOf(int layer, const std::string& state) const override;

    void addLayer(AnimatorControllerLayer layer) { layers_.push_back(std::move(layer)); }

    // The node-tree form: {"name", "layers": [{"name", "default", "states": [{"name", "clip"}]}]}, where a
    // clip is a built-in resource path ("anim/Idel_boy") or an inline clip ({"name", "length", "loop"}).
    static std::unique_ptr<AnimatorController> fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;

private:
    std::vector<AnimatorControllerLayer> layers_;
};

}  // namespace engine
