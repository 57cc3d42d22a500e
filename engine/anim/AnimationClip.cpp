#include "engine/anim/AnimationClip.h"

namespace engine {

std::unique_ptr<AnimationClip> AnimationClip::fromJson(const nlohmann::ordered_json& json) {
    auto clip = std::make_unique<AnimationClip>(json.value("name", std::string()), json.value("length", 1.0f),
                                                json.value("loop", false));
    clip->wrapMode_ = static_cast<WrapMode>(json.value("wrapMode", 0));
    return clip;
}

nlohmann::ordered_json AnimationClip::toJson() const {
    return {{"name", name()}, {"length", length_}, {"loop", looping_}, {"wrapMode", static_cast<int>(wrapMode_)}};
}

}  // namespace engine
