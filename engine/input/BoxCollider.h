#pragma once
// A box collider: centre and size in the object's local space.
#include "engine/input/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 size() const { return size_; }
    void setSize(Vector3 s) { size_ = s; }
    std::optional<float> Raycast(const Ray& ray) const override;
    // Whether a world point lies inside the box (its surface included).
    bool Contains(Vector3 worldPoint) const;

    void readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) override;
    void writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const override;

protected:
    void cloneInto(Component& target, const CloneRemap& remap) const override;

private:
    Vector3 size_{1, 1, 1};
};

}  // namespace engine
