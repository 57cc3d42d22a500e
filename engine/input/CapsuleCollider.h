#pragma once
// A capsule collider: centre, radius, height and axis in the object's local space.
#include "engine/input/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r; }
    float height() const { return height_; }
    void setHeight(float h) { height_ = h; }
    // Axis of the capsule: 0 x, 1 y, 2 z.
    int direction() const { return direction_; }
    void setDirection(int axis) { direction_ = axis; }
    std::optional<float> Raycast(const Ray& ray) const override;

    void readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) override;
    void writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const override;

protected:
    void cloneInto(Component& target, const CloneRemap& remap) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
