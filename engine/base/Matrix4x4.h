#pragma once
// 4x4 float matrix for points and directions (column vectors: p' = M p). Stored over glm so inverse and
// products stay in one tested library.
#include <glm/mat4x4.hpp>

#include "engine/base/Quaternion.h"
#include "engine/base/Vector3.h"
#include "engine/base/Vector4.h"

namespace engine {

class Matrix4x4 {
public:
    Matrix4x4() : m_(1.0f) {}
    explicit Matrix4x4(const glm::mat4& m) : m_(m) {}

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

    Matrix4x4 inverse() const;
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Vector4 column(int i) const;
    float operator()(int row, int col) const { return m_[col][row]; }
    const glm::mat4& glm() const { return m_; }

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) { return Matrix4x4(a.m_ * b.m_); }

private:
    glm::mat4 m_;
};

}  // namespace engine
