/*
 * Looks up the clip of a layer's state, and reads and writes the whole controller as JSON with its
 * layers, states and clips nested. Missing fields are read as empty values, so a partial
 * description still loads.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/render/FieldJson.h"

namespace engine {

Ref<AnimationClip> AnimatorController::clipOf(int layer, const std::string& state) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
    // An unknown state gives no clip, the same answer as a layer out of range.
    const auto* found = layers_[layer].findState(state);
    return found ? found->clip : Ref<AnimationClip>{};
}

std::unique_ptr<AnimatorController> AnimatorController::fromJson(const nlohmann::ordered_json& json) {
    auto controller = std::make_unique<AnimatorController>(json.value("name", std::string()));
    for (const auto& l : json.value("layers", nlohmann::ordered_json::array())) {
        AnimatorControllerLayer layer{l.value("name", std::string()), {}, l.value("default", std::string())};
        for (const auto& s : l.value("states", nlohmann::ordered_json::array())) {
            AnimatorState state{s.value("name", std::string()), {}};
            // A state without a clip field is kept with no clip, so it can still be named and
            // entered.
            if (auto c = s.find("clip"); c != s.end())
                state.clip = fields::asset<AnimationClip>(*c, [](const auto& j) { return AnimationClip::fromJson(j); });
            layer.states.push_back(std::move(state));
        }
        // Without a named default the first state listed is taken: states "Idel" and "Wave" give
        // "Idel". Animators start and restart a layer in this state. A layer without states keeps
        // an empty default.
        if (layer.defaultState.empty() && !layer.states.empty()) layer.defaultState = layer.states.front().name;
        controller->addLayer(std::move(layer));
    }
    return controller;
}

nlohmann::ordered_json AnimatorController::toJson() const {
    auto layers = nlohmann::ordered_json::array();
    for (const auto& layer : layers_) {
        auto states = nlohmann::ordered_json::array();
        for (const auto& state : layer.states) {
            auto* clip = state.clip.tryGet();
            // Clips are written out in full, and a state with no live clip gets null.
            states.push_back({{"name", state.name}, {"clip", clip ? clip->toJson() : nlohmann::ordered_json()}});
        }
        layers.push_back({{"name", layer.name}, {"default", layer.defaultState}, {"states", states}});
    }
    return {{"name", name()}, {"layers", layers}};
}

}  // namespace engine
