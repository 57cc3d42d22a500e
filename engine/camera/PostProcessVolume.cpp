/*
 * Carries a volume's settings between a template, its clones and node-tree JSON, and tells whether
 * its profile lists any effect.
 */
#include "engine/camera/PostProcessVolume.h"

#include "engine/render/FieldJson.h"

namespace engine {

bool PostProcessVolume::hasEffects() const {
    // An effect that is switched off still counts, because only the length of the list is looked
    // at.
    auto* p = profile.tryGet();
    return p && !p->settings.empty();
}

void PostProcessVolume::cloneInto(Component& target, const CloneRemap&) const {
    auto& copy = static_cast<PostProcessVolume&>(target);
    // Not passed through the remap: a profile is an asset, not a part of the cloned tree.
    copy.profile = profile;
    copy.isGlobal = isGlobal;
    copy.weight = weight;
    copy.priority = priority;
}

void PostProcessVolume::readFields(const nlohmann::ordered_json& fields, const NodeTreeContext&) {
    if (fields.contains("profile"))
        profile = fields::asset<PostProcessProfile>(fields.at("profile"), [](const nlohmann::ordered_json& json) {
            return PostProcessProfile::fromJson(json);
        });
    // The current value is the fallback, so {"weight": 0.5} read into a fresh volume leaves
    // isGlobal true and priority 0.
    isGlobal = fields.value("isGlobal", isGlobal);
    weight = fields.value("weight", weight);
    priority = fields.value("priority", priority);
}

void PostProcessVolume::writeFields(nlohmann::ordered_json& fields, const NodeTreeContext&) const {
    if (auto* p = profile.tryGet()) fields["profile"] = p->name();
    fields["isGlobal"] = isGlobal;
    fields["weight"] = fields::number(weight);
    fields["priority"] = fields::number(priority);
}

}  // namespace engine
