#pragma once
// A post-processing profile asset: the list of effect settings a volume applies (names and their values).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/Asset.h"

namespace engine {

struct PostProcessEffectSettings {
    std::string name;  // "Bloom", "ColorGrading", ...
    bool enabled = true;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
};

class PostProcessProfile : public Asset {
public:
    static constexpr AssetKind kind{"PostProcessProfile", &Asset::kind};
    const AssetKind& assetKind() const override { return kind; }
    explicit PostProcessProfile(std::string name = {}) : Asset(std::move(name)) {}

    std::vector<PostProcessEffectSettings> settings;

    // {"name": ..., "settings": [{"name": "Bloom", "enabled": true, "values": {...}}, ...]}
    static std::unique_ptr<PostProcessProfile> fromJson(const nlohmann::ordered_json& json);
};

}  // namespace engine
