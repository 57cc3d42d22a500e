/*
 * Copies, loads and saves the colour, material and raycast flag that drawn widgets share; derived
 * widgets call these methods before handling their own fields.
 */
#include "engine/ui/Graphic.h"
#include "engine/render/FieldJson.h"

#include "engine/render/Material.h"

namespace engine {

void Graphic::cloneInto(Component& target, const CloneRemap& remap) const {
    auto& copy = static_cast<Graphic&>(target);
    copy.color_ = color_;
    copy.material_ = remap(material_);
    copy.raycastTarget_ = raycastTarget_;
}

void Graphic::readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) {
    (void)context;
    color_ = fields::vec4(fields, "color", color_);
    raycastTarget_ = fields.value("raycastTarget", raycastTarget_);
    // Without the key, a material set earlier stays in place.
    if (auto it = fields.find("material"); it != fields.end())
        material_ = fields::asset<Material>(*it, [](const auto& j) { return Material::fromJson(j); });
}

void Graphic::writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const {
    (void)context;
    fields["color"] = fields::write(color_);
    // Written only when off, since a new component starts with it on and reading without the key
    // keeps that.
    if (!raycastTarget_) fields["raycastTarget"] = false;
    if (auto* m = material_.tryGet()) fields["material"] = m->toJson();
}

}  // namespace engine
