/*
 * Intersects a ray with a capsule made of two end spheres and the cylinder side between them, all
 * in local space, and returns the smallest distance found. Cloning and JSON handle the base
 * Collider fields first, then radius, height and axis.
 */
#include "engine/input/CapsuleCollider.h"
#include "engine/render/FieldJson.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/input/ColliderMath.h"

namespace engine {

using namespace collider_math;

std::optional<float> CapsuleCollider::Raycast(const Ray& worldRay) const {
    Ray ray = toLocal(transform(), worldRay);
    // A direction other than 0 or 2 means the y axis.
    Vector3 axis = direction_ == 0 ? Vector3::right() : (direction_ == 2 ? Vector3::forward() : Vector3::up());
    // Height includes the round ends: the defaults 2 and 0.5 put the sphere centres 0.5 either
    // side of the centre. A height of at most twice the radius gives 0, which leaves a single
    // sphere.
    float half = std::max(0.0f, height_ * 0.5f - radius_);
    Vector3 a = center() - axis * half, b = center() + axis * half;
    std::optional<float> best;
    auto consider = [&](std::optional<float> t) {
        if (t && (!best || *t < *best)) best = t;
    };
    consider(raySphere(ray, a, radius_));
    consider(raySphere(ray, b, radius_));
    // The side: distance from the axis, ignoring the component along it.
    Vector3 oc = ray.origin - a;
    // With the parts along the axis removed, the side becomes a circle in the plane across it, and
    // the length of oPerp + t * dPerp equals the radius at a hit: a quadratic in t.
    Vector3 dPerp = ray.direction - axis * Vector3::Dot(ray.direction, axis);
    Vector3 oPerp = oc - axis * Vector3::Dot(oc, axis);
    float qa = Vector3::Dot(dPerp, dPerp), qb = 2 * Vector3::Dot(oPerp, dPerp),
          qc = Vector3::Dot(oPerp, oPerp) - radius_ * radius_;
    float disc = qb * qb - 4 * qa * qc;
    // qa is 0 for a ray parallel to the axis, which can enter only through the end spheres.
    if (qa > 0 && disc >= 0) {
        float sq = std::sqrt(disc);
        for (float t : {(-qb - sq) / (2 * qa), (-qb + sq) / (2 * qa)}) {
            if (t < 0) continue;
            // The quadratic describes an endless cylinder, so a root counts only between the two
            // sphere centres.
            float along = Vector3::Dot(oc + ray.direction * t, axis);
            if (along >= 0 && along <= 2 * half) consider(t);
        }
    }
    return best;
}

void CapsuleCollider::cloneInto(Component& target, const CloneRemap& remap) const {
    Collider::cloneInto(target, remap);
    auto& copy = static_cast<CapsuleCollider&>(target);
    copy.radius_ = radius_;
    copy.height_ = height_;
    copy.direction_ = direction_;
}

void CapsuleCollider::readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) {
    Collider::readFields(fields, context);
    radius_ = fields.value("radius", radius_);
    height_ = fields.value("height", height_);
    direction_ = fields.value("direction", direction_);
}

void CapsuleCollider::writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const {
    Collider::writeFields(fields, context);
    fields["radius"] = fields::number(radius_);
    fields["height"] = fields::number(height_);
    fields["direction"] = direction_;
}

}  // namespace engine
