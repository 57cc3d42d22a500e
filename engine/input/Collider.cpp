/*
 * Clones, reads and writes the state held in the Collider base; the shapes' overrides call these
 * methods first and then handle their own fields.
 */
#include "engine/input/Collider.h"
#include "engine/render/FieldJson.h"

namespace engine {

void Collider::cloneInto(Component& target, const CloneRemap&) const {
    auto& copy = static_cast<Collider&>(target);
    copy.enabled_ = enabled_;
    copy.isTrigger_ = isTrigger_;
    copy.center_ = center_;
}

void Collider::readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) {
    (void)context;
    // An absent key keeps the current value.
    enabled_ = fields.value("enabled", enabled_);
    isTrigger_ = fields.value("isTrigger", isTrigger_);
    center_ = fields::vec3(fields, "center", center_);
}

void Collider::writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const {
    (void)context;
    // The two flags are written only when they differ from a new collider's defaults, so reading
    // into a new collider restores them.
    if (!enabled_) fields["enabled"] = false;
    if (isTrigger_) fields["isTrigger"] = true;
    fields["center"] = fields::write(center_);
}

}  // namespace engine
