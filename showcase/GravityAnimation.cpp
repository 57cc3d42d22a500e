/*
 * Keeps yaw and pitch as offsets from a rest pose and writes them to `gO`, with `gO2` following
 * the yaw. A drag picks up the current pose, changes it by the pointer's movement and ends with
 * tweens back to rest. The offsets are not reset at the end, because the next drag reads them from
 * the transform again.
 */
#include "showcase/GravityAnimation.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/resources/NodeTree.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "foundation/bridge/MsgMgr.h"

namespace avm {

namespace {

// An engine angle (0 to 360) as a signed one in (-180, 180], so that a pitch below zero reads as negative.
float signedAngle(float degrees) {
    // fmod keeps the sign, so both ends need a shift: 350 becomes -10 and -190 becomes 170.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

}  // namespace

void GravityAnimation::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) {
    auto object = [&](const char* key) { return context.resolveField(fields, key); };
    gO = object("gO");
    gO2 = object("gO2");
    // A missing or non-numeric key keeps the default limit.
    auto number = [&](const char* key, float& out) {
        if (fields.contains(key) && fields[key].is_number()) out = fields[key].get<float>();
    };
    number("maxRotationY", maxRotationY);
    number("minRotationY", minRotationY);
    number("maxRotationX", maxRotationX);
    number("minRotationX", minRotationX);
}

void GravityAnimation::Start() {
    RotationY = 0;
    RotationX = 0;
}

// 8 and 180 are the rest pose; OnBeginDrag subtracts the same values, so change them together,
// along with the target in OnEndDrag.
void GravityAnimation::applyPose() {
    if (gO) gO->transform().setLocalEulerAngles({RotationX + 8, RotationY + 180, 0});
}

void GravityAnimation::OnBeginDrag(engine::PointerEventData&) {
    if (!enabled()) return;
    auto& tweens = gameObject().engine().service<engine::TweenManager>();
    if (gO) {
        // A return swing still running would otherwise keep turning the object against the drag.
        tweens.KillTarget(&gO->transform());
        const auto e = gO->transform().localEulerAngles();
        // Yaw 200 gives 20; pitch 358 gives -2 - 8 = -10.
        RotationY = std::clamp(signedAngle(e.y - 180.0f), minRotationY, maxRotationY);
        RotationX = std::clamp(signedAngle(e.x) - 8.0f, minRotationX, maxRotationX);
    }
    if (gO2) tweens.KillTarget(&gO2->transform());
    MsgMgr::SendMsg("1302", "");
}

void GravityAnimation::OnDrag(engine::PointerEventData& data) {
    if (!enabled()) return;
    // 100 units to the right turn the yaw by -10 degrees.
    RotationY = std::clamp(RotationY + data.delta.x / -10.0f, minRotationY, maxRotationY);
    RotationX = std::clamp(RotationX + data.delta.y / 30.0f, minRotationX, maxRotationX);
    applyPose();
    // Runs from -12 at rest to 12 at full yaw; a yaw of 60 out of 120 gives 0.
    if (gO2) gO2->transform().setLocalEulerAngles({0, 90, std::fabs(RotationY / maxRotationY) * 24 - 12});
}

void GravityAnimation::OnEndDrag(engine::PointerEventData&) {
    if (!enabled()) return;
    auto& tweens = gameObject().engine().service<engine::TweenManager>();
    if (gO) engine::LocalRotate(tweens, gO->transform(), {8, -180, 0}, 3);
    if (gO2) engine::LocalRotate(tweens, gO2->transform(), {0, 90, -12}, 3);
    MsgMgr::SendMsg("1303", "");
}

void GravityAnimation::gyroscopeSpin(engine::Vector3 g) {
    // A positive component leans towards the minimum: x = 0.5 gives -60. Nothing is clamped, so
    // the limits hold only for components within -1 to 1.
    RotationY = (g.x > 0 ? minRotationY : maxRotationY) * std::fabs(g.x);
    RotationX = (g.y > 0 ? minRotationX : maxRotationX) * std::fabs(g.y);
    applyPose();
    const float k = std::fabs(RotationY / maxRotationY);
    // Falls from -12 to about -28.6 at k = 0.66, then climbs to about -20.4 at k = 1.
    const float z = k > 0.66f ? (1.333f - k) * -25.1f - 12 : k * -25.1f - 12;
    if (gO2) gO2->transform().setLocalEulerAngles({0, 90, z});
}

}  // namespace avm
