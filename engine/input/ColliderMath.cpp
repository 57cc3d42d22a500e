/*
 * Brings world rays into a collider's local space and intersects them with spheres there.
 */
#include "engine/input/ColliderMath.h"

#include <cmath>

namespace engine::collider_math {

Ray toLocal(const Transform& t, const Ray& ray) {
    Vector3 origin = t.InverseTransformPoint(ray.origin);
    // The local direction spans one world unit and so is not normalised again: under scale 2 its
    // length is 0.5, which keeps t in world units.
    Vector3 ahead = t.InverseTransformPoint(ray.origin + ray.direction.normalized());
    return {origin, ahead - origin};
}

float get(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

std::optional<float> raySphere(const Ray& ray, Vector3 center, float radius) {
    Vector3 oc = ray.origin - center;
    float a = Vector3::Dot(ray.direction, ray.direction);
    float b = 2 * Vector3::Dot(oc, ray.direction);
    float c = Vector3::Dot(oc, oc) - radius * radius;
    float disc = b * b - 4 * a * c;
    if (a == 0 || disc < 0) return std::nullopt;
    float sq = std::sqrt(disc);
    float t0 = (-b - sq) / (2 * a), t1 = (-b + sq) / (2 * a);
    // A negative far crossing puts the sphere behind the origin; if only the near one is negative,
    // the origin is inside and the distance is 0.
    if (t1 < 0) return std::nullopt;
    return t0 >= 0 ? t0 : 0.0f;
}

}  // namespace engine::collider_math
