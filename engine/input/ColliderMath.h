#pragma once
// Ray tests shared by the colliders, in a collider's local space.
#include <optional>

#include "engine/core/Transform.h"
#include "engine/input/Collider.h"

namespace engine::collider_math {

// The ray in the collider's local space. The map is affine, so a distance t along the local ray is the
// same t along the world ray.
Ray toLocal(const Transform& t, const Ray& ray);
float get(Vector3 v, int i);
std::optional<float> raySphere(const Ray& ray, Vector3 center, float radius);

}  // namespace engine::collider_math
