/*
 * Hit-tests a sphere by passing the local form of the world ray to raySphere. Cloning and JSON
 * handle the base fields first, then the radius.
 */
#include "engine/input/SphereCollider.h"
#include "engine/render/FieldJson.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/input/ColliderMath.h"

namespace engine {

using namespace collider_math;

std::optional<float> SphereCollider::Raycast(const Ray& worldRay) const {
    // The radius applies in local space, so uneven scaling makes the sphere an ellipsoid in the
    // world. An origin inside it gives distance 0.
    return raySphere(toLocal(transform(), worldRay), center(), radius_);
}

void SphereCollider::cloneInto(Component& target, const CloneRemap& remap) const {
    Collider::cloneInto(target, remap);
    static_cast<SphereCollider&>(target).radius_ = radius_;
}

void SphereCollider::readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) {
    Collider::readFields(fields, context);
    // Without this key the current radius stays, 0.5 on a new collider.
    radius_ = fields.value("radius", radius_);
}

void SphereCollider::writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const {
    Collider::writeFields(fields, context);
    fields["radius"] = fields::number(radius_);
}

}  // namespace engine
