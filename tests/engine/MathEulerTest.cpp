/*
 * Checks rotation conventions: the range of Euler angles read back, the order in which axes are
 * applied, and agreement between quaternions and matrices. Two helpers compare with tolerances,
 * one for angles on the circle and one for vectors.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Matrix4x4.h"
#include "engine/base/Quaternion.h"

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Angles compare on the circle, so 359.9999 and 0 are equal.
void expectAngle(float actual, float expected, const char* axis) {
    // Takes the shorter way round: 359.9999 against 0 gives d = 359.9999, and 360 - d is about
    // 0.0001, within the limit.
    float d = std::fmod(std::fabs(actual - expected), 360.0f);
    EXPECT_LT(std::min(d, 360.0f - d), 1e-3f) << axis << " read " << actual << ", expected " << expected;
}

void expectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

}  // namespace

TEST(MathEuler, ReadBackLiesInZeroTo360) {
    struct Row {
        Vector3 set, read;
    };
    // Pitch past 90 degrees comes back in another form: 190 is read as 350 with yaw and roll both
    // 180, which describes the same orientation.
    const Row rows[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, -180, 0}, {10, 180, 0}},
        {{0, 30, 0}, {0, 30, 0}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{-5.5f, 200, 0}, {354.5f, 200, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, -30}, {0, 0, 330}},
        {{30, 45, 60}, {30, 45, 60}},
        {{190, 0, 0}, {350, 180, 180}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, 720.5f, 0}, {0, 0.5f, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "set " << r.set.x << "," << r.set.y << "," << r.set.z);
        Vector3 e = Quaternion::Euler(r.set).eulerAngles();
        // The range needs its own check, since expectAngle would accept 360 or -10 in place of 0
        // or 350.
        for (float v : {e.x, e.y, e.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
        expectAngle(e.x, r.read.x, "x");
        expectAngle(e.y, r.read.y, "y");
        expectAngle(e.z, r.read.z, "z");
    }
}

TEST(MathEuler, AppliedZThenXThenYInLeftHandedAxes) {
    expectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());  // yaw right
    expectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());   // pitch down
    expectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    // Z first turns up to -X, then Y turns -X to +Z.
    expectNear(Quaternion::Euler(0, 90, 90) * Vector3::up(), Vector3::forward());
    Quaternion q = Quaternion::Euler(20, 30, 40);
    // In a product the right-hand factor acts first, so this applies Z, then X, then Y.
    Quaternion composed = Quaternion::Euler(0, 30, 0) * Quaternion::Euler(20, 0, 0) * Quaternion::Euler(0, 0, 40);
    EXPECT_NEAR(Quaternion::Angle(q, composed), 0.0f, 1e-3f);
}

TEST(MathEuler, InverseLookRotationAndMatrixAgree) {
    Quaternion q = Quaternion::Euler(15, 250, -40);
    Vector3 v{0.3f, -2, 5};
    expectNear(Quaternion::Inverse(q) * (q * v), v);
    expectNear(Quaternion::LookRotation(Vector3{1, 0, 1}) * Vector3::forward(), Vector3{1, 0, 1}.normalized());
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, q, {2, 2, 2});
    // TRS scales first, then rotates and finally translates, so v is doubled before q turns it and
    // {1, 2, 3} is added last.
    expectNear(m.MultiplyPoint(v), q * (v * 2.0f) + Vector3{1, 2, 3});
    expectNear(m.inverse().MultiplyPoint(m.MultiplyPoint(v)), v);
    Quaternion half = Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0, 90, 0), 0.5f);
    expectAngle(half.eulerAngles().y, 45, "y");
}
