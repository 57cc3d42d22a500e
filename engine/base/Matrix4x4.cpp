/*
 * Builds and applies transforms on glm's column-major matrices, where m[i] is column i: the first
 * three columns carry the scaled axes and the fourth the translation.
 */
#include "engine/base/Matrix4x4.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

namespace engine {

Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion r, Vector3 s) {
    // This glm constructor takes w first, unlike Quaternion's own order.
    glm::mat4 rot = glm::mat4_cast(glm::quat(r.w, r.x, r.y, r.z));
    glm::mat4 m = rot;
    // Scaling the columns, not the rows, makes scale act before rotation.
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = glm::vec4(p.x, p.y, p.z, 1.0f);
    return Matrix4x4(m);
}

Matrix4x4 Matrix4x4::inverse() const { return Matrix4x4(glm::inverse(m_)); }

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    // With w = 1 the translation takes part; the result is not divided by its w.
    glm::vec4 r = m_ * glm::vec4(p.x, p.y, p.z, 1.0f);
    return {r.x, r.y, r.z};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    // With w = 0 the translation column drops out, as a direction needs.
    glm::vec4 r = m_ * glm::vec4(v.x, v.y, v.z, 0.0f);
    return {r.x, r.y, r.z};
}

Vector4 Matrix4x4::column(int i) const { return {m_[i].x, m_[i].y, m_[i].z, m_[i].w}; }

}  // namespace engine
