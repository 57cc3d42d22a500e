#pragma once
// Colliders: the shapes that pointer events and ray tests hit. Centre and sizes are in the object's local
// space.
#include <optional>

#include "engine/base/Vector3.h"
#include "engine/core/Component.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;
};

class Collider : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger) { isTrigger_ = trigger; }
    Vector3 center() const { return center_; }
    void setCenter(Vector3 c) { center_ = c; }

    // Distance along the ray (direction normalised) to the first hit, none when it misses.
    virtual std::optional<float> Raycast(const Ray& ray) const = 0;

    void readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) override;
    void writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const override;

protected:
    void cloneInto(Component& target, const CloneRemap& remap) const override;

private:
    bool enabled_ = true;
    bool isTrigger_ = false;
    Vector3 center_{};
};

}  // namespace engine
