#pragma once
// A sphere collider: centre and radius in the object's local space.
#include "engine/input/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r; }
    std::optional<float> Raycast(const Ray& ray) const override;

    void readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) override;
    void writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const override;

protected:
    void cloneInto(Component& target, const CloneRemap& remap) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
