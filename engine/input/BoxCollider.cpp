/*
 * Tests a ray or a world point against a box aligned to the object's local axes. Both tests first
 * bring their input into local space, so the object's rotation needs no handling here. Cloning and
 * JSON let the Collider base do its part, then add the size.
 */
#include "engine/input/BoxCollider.h"
#include "engine/render/FieldJson.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/input/ColliderMath.h"

namespace engine {

using namespace collider_math;

std::optional<float> BoxCollider::Raycast(const Ray& worldRay) const {
    Ray ray = toLocal(transform(), worldRay);
    Vector3 lo = center() - size_ * 0.5f, hi = center() + size_ * 0.5f;
    // tmin to tmax is the stretch of the ray within the axis ranges handled so far. Starting at 0
    // leaves out what lies behind the origin, so an origin inside the box gives 0. For a unit box
    // at 0, origin z = -5 and direction z = 1 give t1 = 4.5, t2 = 5.5 and the result 4.5.
    float tmin = 0, tmax = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        float o = get(ray.origin, i), d = get(ray.direction, i);
        // A ray parallel to these two faces never crosses them: it misses unless its origin lies
        // between them, and dividing by d would give no usable distance.
        if (std::fabs(d) < 1e-12f) {
            if (o < get(lo, i) || o > get(hi, i)) return std::nullopt;
            continue;
        }
        float t1 = (get(lo, i) - o) / d, t2 = (get(hi, i) - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    return tmin;
}

bool BoxCollider::Contains(Vector3 worldPoint) const {
    const Vector3 p = transform().InverseTransformPoint(worldPoint) - center();
    for (int i = 0; i < 3; ++i)
        if (std::fabs(get(p, i)) > std::fabs(get(size_, i)) * 0.5f) return false;
    return true;
}

void BoxCollider::cloneInto(Component& target, const CloneRemap& remap) const {
    Collider::cloneInto(target, remap);
    static_cast<BoxCollider&>(target).size_ = size_;
}

void BoxCollider::readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) {
    Collider::readFields(fields, context);
    size_ = fields::vec3(fields, "size", size_);
}

void BoxCollider::writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const {
    Collider::writeFields(fields, context);
    fields["size"] = fields::write(size_);
}

}  // namespace engine
