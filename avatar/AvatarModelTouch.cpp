// Handling the character directly in the showcase scene and the showroom: one finger turns (or lifts) it, two
// fingers move the showcase camera, a tap on head or body goes to the host; the eyes follow the turn.
#include <algorithm>
#include <cmath>

#include "avatar/AvatarModel.h"
#include "avatar/SceneHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "foundation/bridge/MsgMgr.h"

namespace avm {

namespace {

// Straight-line distance between two fingers, in the units of the touch positions.
float distance(const engine::Touch& a, const engine::Touch& b) {
    const float dx = a.position.x - b.position.x, dy = a.position.y - b.position.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

void AvatarModel::BeginEyeIK() { playEyeIK = true; }

// LateUpdate stops writing once the switch is off, so without this reset the eyes would stay at
// their last angle.
void AvatarModel::FinishEyeIK() {
    playEyeIK = false;
    if (EyesBone) EyesBone->setLocalEulerAngles({0, 0, 0});
}

void AvatarModel::SetEyeIK(engine::Ref<engine::GameObject>) {}

void AvatarModel::LateUpdate() {
    if (!playEyeIK || !roleModel || !EyesBone) return;
    float y = roleModel->transform().localEulerAngles().y;
    // The same 60 degrees to either side of the front, whether the angle is given as -30, 330 or
    // -330. Beyond that the eyes keep their last angle.
    const bool inRange = (y > -60 && y < 60) || (y > 300 && y < 360) || (y > -360 && y < -300);
    if (!inRange) return;
    if (y > 300) y -= 360;
    if (y < -300) y += 360;
    // Scales 60 degrees of body turn to 3 degrees of eye turn: 330 becomes -30 above and gives
    // -1.5.
    EyesBone->setLocalEulerAngles({y / 60 * 3, 0, 0});
}

void AvatarModel::OnDrag(engine::PointerEventData& data) {
    const int touches = engine::Input::touchCount();
    if (touches == 1 && isOnDrag == 1) {
        // The first drag event decides between turning (1) and lifting (2), and the choice holds
        // until OnPointerUp resets it. Lifting needs isFluctuate and a vertical step of more than
        // 3.
        if (isOnDragType == 0) isOnDragType = isFluctuate == 1 && (data.delta.y > 3 || data.delta.y < -3) ? 2 : 1;
        if (!roleModel) return;
        engine::Transform& t = roleModel->transform();
        if (isOnDragType == 1) {
            const engine::Vector3 e = t.localEulerAngles();
            t.setLocalEulerAngles({e.x, e.y + data.delta.x * -0.2f, e.z});
        } else if (isOnDragType == 2) {
            engine::Vector3 p = t.localPosition();
            // A drag of 100 lifts by 0.1, and the height stays within half a unit of zero.
            p.y = std::clamp(p.y + data.delta.y / 1000, -0.5f, 0.5f);
            t.setLocalPosition(p);
        }
    } else if (touches == 2 && isZoom == 1) {
        const auto phase = engine::Input::GetTouch(0).phase;
        if (phase == engine::TouchPhase::Moved) zoomStep();
    }
}

void AvatarModel::zoomStep() {
    if (engine::Input::touchCount() != 2) return;
    const engine::Touch first = engine::Input::GetTouch(0);
    const engine::Touch second = engine::Input::GetTouch(1);
    // A new second finger or an empty memory starts the measurement afresh, so the camera does not
    // jump from an old finger position.
    if (second.phase == engine::TouchPhase::Began || !oldTouch1 || !oldTouch2) {
        oldTouch1 = first;
        oldTouch2 = second;
        return;
    }
    // Spreading the fingers from 300 to 400 gives -0.5, so z falls from 2.0 to 1.5.
    const float d = (distance(*oldTouch1, *oldTouch2) - distance(first, second)) / 200;
    // Small steps return without updating the remembered touches, so a slow pinch adds up until it
    // reaches 0.1, a change of 20 in distance.
    if (d > -0.1f && d < 0.1f) return;
    auto* scene = SceneHooks::current().showcase();
    if (auto camera = scene ? scene->mainCamera() : engine::Ref<engine::Transform>{}) {
        const float z = std::clamp(camera->localPosition().z + d, 0.8f, 2.8f);
        camera->setLocalPosition({0, 1.7f, z});
    }
    oldTouch1 = first;
    oldTouch2 = second;
}

void AvatarModel::OnPointerDown(engine::PointerEventData&) {}

void AvatarModel::OnPointerUp(engine::PointerEventData& data) {
    // Reset before the early returns, so the next drag chooses its kind again even when taps are
    // switched off.
    isOnDragType = 0;
    if (isPointerUp == 0 || !PointerType) return;
    const std::string hit = data.pointerPressRaycast ? data.pointerPressRaycast->name() : std::string();
    const bool head = hit == part::Head, bodyHit = hit == part::Body;
    const engine::Vector2 at = data.pressPosition;
    if (*PointerType == "1") {
        // In this mode only a release at the exact press position counts as a tap, which keeps the
        // end of a turn from being reported. Mode 2 has no such test.
        if (data.pressPosition.x != data.position.x || data.pressPosition.y != data.position.y) return;
        if (!head && !bodyHit) return;
        MsgMgr::SendMsg(std::string(head ? "3301" : "3302"), std::string());
        if (auto* scene = SceneHooks::current().showcase()) scene->PlayClickEffeect(at);
    } else if (*PointerType == "2") {
        if (!head && !bodyHit) return;
        MsgMgr::SendMsg(std::string(head ? "3303" : "3304"), std::string());
        if (auto* room = SceneHooks::current().showroom()) room->PlayClickEffeect(at);
    }
}

}  // namespace avm
