#pragma once
// Base of the drawn widgets (text, image, raw image): a colour (float RGBA) and an optional material.
#include "engine/base/Vector4.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Material;

class Graphic : public Behaviour {
public:
    Vector4 color() const { return color_; }
    void setColor(Vector4 rgba) { color_ = rgba; }
    // None when the widget draws with the default UI material.
    Ref<Material> material() const { return material_; }
    void setMaterial(Ref<Material> material) { material_ = std::move(material); }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    void readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) override;
    void writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const override;

protected:
    void cloneInto(Component& target, const CloneRemap& remap) const override;

private:
    Vector4 color_{1, 1, 1, 1};
    Ref<Material> material_;
    bool raycastTarget_ = true;
};

}  // namespace engine
