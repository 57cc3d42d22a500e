/*
 * Clones, loads and saves the light's three fields; the current values serve as read defaults, so
 * a key left out leaves its field alone.
 */
#include "engine/render/Light.h"

#include "engine/render/FieldJson.h"

namespace engine {

void Light::cloneInto(Component& target, const CloneRemap&) const {
    // The target must already be a Light, as static_cast makes no run-time check.
    auto& copy = static_cast<Light&>(target);
    copy.type = type;
    copy.color = color;
    copy.intensity = intensity;
}

void Light::readFields(const nlohmann::ordered_json& fields, const NodeTreeContext&) {
    type = static_cast<LightType>(fields.value("type", static_cast<int>(type)));
    color = fields::vec4(fields, "color", color);
    intensity = fields.value("intensity", intensity);
}

void Light::writeFields(nlohmann::ordered_json& fields, const NodeTreeContext&) const {
    fields["type"] = static_cast<int>(type);
    fields["color"] = fields::write(color);
    fields["intensity"] = fields::number(intensity);
}

}  // namespace engine
