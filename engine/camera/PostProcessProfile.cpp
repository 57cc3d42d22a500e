/*
 * Turns a JSON description into a profile asset, keeping the effects in the order of the list and
 * filling in a default for a field that is left out.
 */
#include "engine/camera/PostProcessProfile.h"

#include "engine/resources/NodeTree.h"

namespace engine {

std::unique_ptr<PostProcessProfile> PostProcessProfile::fromJson(const nlohmann::ordered_json& json) {
    auto profile = std::make_unique<PostProcessProfile>(json.value("name", std::string()));
    if (json.contains("settings")) {
        // A missing list gives a profile without effects; one that is present but not an array,
        // null included, is refused.
        if (!json.at("settings").is_array()) throw NodeTreeError("a profile's settings must be a list");
        for (const auto& s : json.at("settings")) {
            PostProcessEffectSettings effect;
            effect.name = s.value("name", std::string());
            effect.enabled = s.value("enabled", true);
            if (s.contains("values")) effect.values = s.at("values");
            profile->settings.push_back(std::move(effect));
        }
    }
    return profile;
}

}  // namespace engine
