/*
 * Builds, combines and interpolates rotations held as unit quaternions. Angles enter and leave in
 * degrees, while most of the trigonometry runs in double and is narrowed to float at the end.
 * Euler composes three AngleAxis turns and eulerAngles undoes exactly that order through matrix
 * elements, so the two must change together. Slerp hands nearly equal rotations to Lerp, and
 * LookRotation goes from two directions through a rotation matrix to a quaternion.
 */
#include "engine/base/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kRadToDeg = 180.0 / std::numbers::pi;

// Maps an angle in degrees to [0, 360).
float wrapDegrees(double deg) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 on the next line.
    double r = std::fmod(deg, 360.0);
    if (r < 0) r += 360.0;
    // A tiny negative angle such as -1e-9 is now 359.999999999, which rounds to 360.0f; it is
    // folded to 0 to keep 360 out of the range.
    float f = static_cast<float>(r);
    return f >= 360.0f ? 0.0f : f;
}

}  // namespace

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    Vector3 n = axis.normalized();
    // A quaternion stores half the angle: 90 degrees about +Y gives (0, 0.7071, 0, 0.7071).
    double half = deg * kDegToRad * 0.5;
    float s = static_cast<float>(std::sin(half));
    return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) * AngleAxis(zDeg, Vector3::forward());
}

// Applied to a vector, a * b turns by b first and then by a; swapping the operands generally gives
// another rotation.
Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(Quaternion q, Vector3 v) {
    // v' = v + 2w(u x v) + 2u x (u x v), u = (x, y, z)
    Vector3 u{q.x, q.y, q.z};
    // Holds 2(u x v), which both remaining terms use. For 90 degrees about +Y and v = (0, 0, 1), t
    // is (1.414, 0, 0) and the sum is (1, 0, 0). The formula expects q to have unit length.
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    // A length near zero has no direction to keep, and dividing by it would give infinities or
    // NaN.
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::eulerAngles() const {
    // Rotation matrix of q = qY qX qZ (column vectors); angles read back from its elements.
    double qx = x, qy = y, qz = z, qw = w;
    double r02 = 2 * (qx * qz + qw * qy);
    double r12 = 2 * (qy * qz - qw * qx);
    double r22 = 1 - 2 * (qx * qx + qy * qy);
    double r10 = 2 * (qx * qy + qw * qz);
    double r11 = 1 - 2 * (qx * qx + qz * qz);
    double r00 = 1 - 2 * (qy * qy + qz * qz);
    double r20 = 2 * (qx * qz - qw * qy);
    // Rounding can push the element slightly past 1, where asin would return NaN.
    double sx = std::clamp(-r12, -1.0, 1.0);
    double ax = std::asin(sx);
    double ay, az;
    // The limit lies about 0.06 degrees from a pitch of 90. Closer than that, the four elements
    // read below all shrink towards zero with the cosine of the pitch, and their atan2 would be
    // mostly noise.
    if (std::abs(sx) < 0.9999995) {
        ay = std::atan2(r02, r22);
        az = std::atan2(r10, r11);
    } else {  // looking straight up or down: roll folds into yaw
        ay = std::atan2(-r20, r00);
        az = 0;
    }
    // asin yields only -90 to 90, so other pitches come back as an equal rotation with different
    // angles: Euler(100, 0, 0) reads as about (80, 180, 180).
    return {wrapDegrees(ax * kRadToDeg), wrapDegrees(ay * kRadToDeg), wrapDegrees(az * kRadToDeg)};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    double d = Dot(a, b);
    // q and -q are the same rotation; flipping b makes the blend take the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(theta) approaches zero and the weights below would lose
    // precision. This branch also keeps a dot product rounded above 1 away from acos.
    if (d > 0.9995) return Lerp(a, b, t);
    double theta = std::acos(d);
    double s = std::sin(theta);
    float wa = static_cast<float>(std::sin((1 - t) * theta) / s);
    float wb = static_cast<float>(std::sin(t * theta) / s);
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    // Blends along a straight line and rescales to unit length, so the turning speed is not quite
    // even over t.
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // abs treats q and -q as equal, which keeps the result within 0 to 180 degrees, and min guards
    // acos against rounding above 1.
    double d = std::min(std::abs(static_cast<double>(Dot(a, b))), 1.0);
    return static_cast<float>(2.0 * std::acos(d) * kRadToDeg);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    // normalized() returns an exact zero vector for very short input, so this test catches a
    // forward without direction.
    if (f.sqrMagnitude() == 0) return identity();
    Vector3 r = Vector3::Cross(up, f);
    // When up is parallel to f, their cross product vanishes. Crossing f with (right x f) then
    // yields the part of +X perpendicular to f: for forward and up both (0, 1, 0), r becomes +X.
    if (r.sqrMagnitude() < 1e-12f) r = Vector3::Cross(Vector3::right(), f).sqrMagnitude() > 1e-12f
                                           ? Vector3::Cross(f, Vector3::Cross(Vector3::right(), f))
                                           : Vector3::right();
    r = r.normalized();
    Vector3 u = Vector3::Cross(f, r);
    // Columns of the rotation matrix are r, u, f.
    double m00 = r.x, m01 = u.x, m02 = f.x;
    double m10 = r.y, m11 = u.y, m12 = f.y;
    double m20 = r.z, m21 = u.z, m22 = f.z;
    double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    // Each branch takes its square root for a component that is large, so that s, four times that
    // component, is never a tiny divisor. Facing straight back has the diagonal (-1, 1, -1) and
    // trace -1; the m11 branch gives s = 4 and qy = 1.
    if (trace > 0) {
        double s = std::sqrt(trace + 1.0) * 2;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        double s = std::sqrt(1.0 + m22 - m00 - m11) * 2;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    return Quaternion{float(qx), float(qy), float(qz), float(qw)}.normalized();
}

}  // namespace engine
