/*
 * Places the camera under its followed parent and runs short tween moves around that pose.
 * SetCameraTra stores the pose in CameraPos, CameraRot and CameraRotV3 and applies it, or parks
 * the camera and leaves the pose to LateUpdate. CameraDelay carries that wait: 0 idle, 1 armed, 2
 * parked, 3 due. The moves begin at moveStart, which kills running tweens and returns to
 * CameraPos, so a move cut short leaves no drift and the pose must be set before the move.
 */
#include "storyboard/CameraController.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/core/Engine.h"
#include "engine/time/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "storyboard/FancyCameraManger.h"

namespace avm {

using engine::Quaternion;
using engine::Vector3;

namespace {

engine::TweenManager& tweens() { return engine::Engine::current().service<engine::TweenManager>(); }

bool isZero(Vector3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }

// Flattened camera-relative displacement of the moves: the offset turned by the camera's world rotation, its
// vertical part dropped, at the offset's full length.
Vector3 horizontalDisplacement(const engine::Transform& camera, Vector3 pos) {
    Vector3 v = camera.rotation() * pos;
    // Measured before y is dropped: with the camera pitched 30 degrees, (0, 0, -1) keeps about
    // 0.87 of horizontal length and is stretched back to 1.
    float m = v.magnitude();
    v.y = 0;
    return v.normalized() * m;
}

// Shake: the camera jumps to a new random offset `vibrato` times a second within `strength` (fading to
// nothing when asked) and ends where it started.
engine::TweenHandle shakePosition(engine::Transform& t, float duration, float strength, int vibrato, float randomness,
                                  bool fadeOut) {
    const Vector3 start = t.localPosition();
    // At least one step, so offsets is never empty and the size() - 1 below cannot wrap around.
    const int steps = std::max(1, static_cast<int>(std::lround(duration * static_cast<float>(std::max(vibrato, 1)))));
    std::vector<Vector3> offsets;
    float angle = engine::Random::Range(0.0f, 360.0f);
    for (int i = 0; i < steps; ++i) {
        float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(steps) : 1.0f;
        // Half a turn plus jitter throws each offset to roughly the opposite side of the previous
        // one.
        angle += 180.0f + engine::Random::Range(-randomness, randomness);
        float rad = angle * std::numbers::pi_v<float> / 180.0f;
        offsets.push_back(Vector3{std::cos(rad), std::sin(rad), 0} * (strength * fade));
    }
    engine::Ref<engine::Transform> ref(t);
    return tweens()
        .start([ref, start, offsets](float e, bool done) {
            if (done) return ref->setLocalPosition(start);
            // With 10 offsets, e = 0.35 picks index 3; e = 1 would give 10, one past the end,
            // hence the clamp.
            size_t i = std::min(offsets.size() - 1, static_cast<size_t>(e * static_cast<float>(offsets.size())));
            ref->setLocalPosition(start + offsets[i]);
        }, duration)
        .SetEase(engine::Ease::Linear)
        .SetTarget(&t)
        .SetOwner(t);
}

// Punch: a swing along the offset, `vibrato` half-waves over the duration, dying out, back to the start (with
// elasticity 1 it swings as far behind the start as ahead of it).
engine::TweenHandle punchPosition(engine::Transform& t, Vector3 punch, float duration, int vibrato) {
    const Vector3 start = t.localPosition();
    engine::Ref<engine::Transform> ref(t);
    return tweens()
        .start([ref, start, punch, vibrato](float e, bool done) {
            if (done) return ref->setLocalPosition(start);
            // With vibrato 3 the sine peaks at e = 1/6, giving about 0.83 of the punch, and at e =
            // 1/2 it gives -0.5, behind the start.
            float swing = std::sin(e * std::numbers::pi_v<float> * static_cast<float>(vibrato));
            ref->setLocalPosition(start + punch * (swing * (1 - e)));
        }, duration)
        .SetEase(engine::Ease::Linear)
        .SetTarget(&t)
        .SetOwner(t);
}

}  // namespace

void CameraController::Awake() { findRigObjects(); }

// Runs from both Awake and Start, so the second pass picks up a parent or component attached in
// between.
void CameraController::findRigObjects() {
    m_CameraObj = gameObject().ref();
    if (auto* parent = transform().parent()) m_DynamicCamera = parent->gameObject().ref();
    m_Camera = gameObject().GetComponent<engine::Camera>();
    m_postProcessLayer = gameObject().GetComponent<engine::PostProcessLayer>();
    m_postProcessVolume = gameObject().GetComponent<engine::PostProcessVolume>();
}

void CameraController::Start() {
    findRigObjects();
    CameraDelay = 0;
    if (auto table = Singleton<FancyCameraManger>::Instance()) table->Init();
}

void CameraController::LateUpdate() {
    if (m_Role && m_DynamicCamera) m_DynamicCamera->transform().setPosition(m_Role->transform().position());
    // State 3 is tested before 2 so that one step cannot do both: the first late step after
    // parking only counts, the second applies the stored pose.
    if (CameraDelay == 3) {
        // Cleared first, because SetCameraTra with delay 0 leaves the counter alone and a
        // remaining 3 would reapply the pose in every step.
        CameraDelay = 0;
        SetCameraTra(CameraPos, CameraRotV3, nextCameraDelay ? 1 : 0, true);
    } else if (CameraDelay == 2) {
        CameraDelay = 3;
    }
}

void CameraController::InitCamera(engine::Ref<engine::GameObject> role) { m_Role = std::move(role); }

void CameraController::InitCamera(engine::Ref<engine::GameObject> role, Vector3 pos, Quaternion rot) {
    // Repeating the current role keeps the present pose; a null role gets past this test, which
    // ends the following and resets the pose.
    if (role && role.tryGet() == m_Role.tryGet()) return;
    m_Role = std::move(role);
    CameraPos = pos;
    CameraRot = rot;
    DoKill();
    if (m_DynamicCamera) {
        // pos and rot go to the parent, while InitCameraTra below replaces the stored pose with
        // the default one. With a role set, the parent's position lasts until the next LateUpdate;
        // its rotation stays.
        m_DynamicCamera->transform().setLocalPosition(pos);
        m_DynamicCamera->transform().setLocalRotation(rot);
    }
    InitCameraTra();
}

void CameraController::InitCameraTra() { SetCameraTra(kDefaultPos, kDefaultRot, 0, false); }

// The correction needs maybeQ 1 and b together, so this flag keeps it off: CameraPos may already
// hold a corrected position, which must not be scaled again.
void CameraController::RestoreCameraTra() { SetCameraTra(CameraPos, CameraRot.eulerAngles(), 0, maybeQ != 1); }

void CameraController::SetCameraTra(Vector3 pos, Vector3 rot, int delay, bool b) {
    // An all-zero pose counts as no pose: the camera, its tweens and the delay state stay as they
    // are.
    if (isZero(pos) && isZero(rot)) return;
    CameraPos = pos;
    CameraRotV3 = rot;
    CameraRot = Quaternion::Euler(rot);
    auto& camera = transform();
    // An earlier call with delay 1 armed this branch. The new pose is already in the fields, so
    // the camera can wait at the parking pose until LateUpdate applies it; a further delay request
    // is kept in nextCameraDelay because CameraDelay is busy counting.
    if (CameraDelay == 1) {
        DoKill();
        camera.setLocalPosition(kParkPos);
        camera.setLocalEulerAngles(kParkRot);
        if (Scene2D) Scene2D->transform().setEulerAngles(kParkRot);
        CameraDelay = 2;
        if (delay == 1) nextCameraDelay = true;
        return;
    }
    // A tween still running would overwrite the new position on its next update.
    DoKill();
    camera.setLocalPosition(CameraPos);
    camera.setLocalRotation(CameraRot);
    if (maybeQ == 1 && b && m_Role) {
        if (auto animator = m_Role->GetComponent<engine::Animator>()) {
            if (auto head = animator->GetBoneTransform(engine::HumanBodyBones::Head)) {
                // Measured after the camera is placed, since both positions are world positions.
                float d = Vector3::Distance(head->position(), camera.position());
                if (kMinHeadDistance - d > 0) {
                    // At d = 1.2, k is 1.4, so a local (0, 0.93, 1) becomes (0, 0.93, 1.4):
                    // farther from the parent at the same height. CameraPos takes the result so
                    // that later moves start from it.
                    float k = (kMinHeadDistance - d) + 1;
                    CameraPos = Vector3{k * pos.x, pos.y, k * pos.z};
                    camera.setLocalPosition(CameraPos);
                }
            }
        }
    }
    // The backdrop follows the yaw alone and stays upright when the camera is pitched.
    if (Scene2D) Scene2D->transform().setEulerAngles(Vector3{0, rot.y, 0});
    if (delay == 1) CameraDelay = 1;
    nextCameraDelay = false;
}

engine::Transform* CameraController::moveStart() {
    DoKill();
    transform().setLocalPosition(CameraPos);
    return &transform();
}

void CameraController::SetCameraToOriginMove(Vector3 pos, float time) {
    auto* camera = moveStart();
    // The camera jumps to the displaced point and the tween brings it back to CameraPos.
    camera->setPosition(camera->position() + horizontalDisplacement(*camera, pos));
    engine::LocalMove(tweens(), *camera, CameraPos, time).SetEase(engine::Ease::Linear);
}

void CameraController::SetCameraToTargetMove(Vector3 pos, float time) {
    auto* camera = moveStart();
    Vector3 world = camera->position() + horizontalDisplacement(*camera, pos);
    // The displacement is a world vector but the tween works on the local position, so the end
    // point is converted into the parent's space.
    Vector3 end = camera->parent() ? camera->parent()->InverseTransformPoint(world) : world;
    engine::LocalMove(tweens(), *camera, end, time).SetEase(engine::Ease::Linear);
}

void CameraController::SetCameraToOriginMoveY(float dis, float time) {
    auto* camera = moveStart();
    // This height is added in world space, while SetCameraToTargetMoveY adds it in the parent's
    // space; the two agree while the parent is upright and unscaled.
    camera->setPosition(camera->position() + Vector3{0, dis, 0});
    engine::LocalMove(tweens(), *camera, CameraPos, time).SetEase(engine::Ease::Linear);
}

void CameraController::SetCameraToTargetMoveY(float dis, float time) {
    auto* camera = moveStart();
    engine::LocalMove(tweens(), *camera, CameraPos + Vector3{0, dis, 0}, time).SetEase(engine::Ease::Linear);
}

void CameraController::SetCameraShake(float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    shakePosition(*moveStart(), duration, strength, vibrato, randomness, fadeOut);
}

void CameraController::SetCameraMovePunch(Vector3 pos, float time) { punchPosition(*moveStart(), pos, time, 3); }

// Finds the shake and punch tweens by the transform they were given as target; a tween started
// without that target would survive a pose change.
void CameraController::DoKill() {
    tweens().KillTarget(&transform());
    if (m_Camera) tweens().KillTarget(m_Camera.get());
}

void CameraController::SetPostprofile(const std::string& fileName) {
    auto pool = Singleton<PoolManger>::Instance();
    if (!pool) return;
    engine::Ref<CameraController> self(this);
    pool->LoadingProfile(fileName, [self, fileName](const std::string&, engine::Ref<engine::AssetBundle> bundle) {
        // The load may finish after the rig has been destroyed.
        if (!self) return;
        // Comes before the bundle test, so a failed load still enables the layer and volume, with
        // the profile they had.
        self->OpenPostpro();
        if (!bundle) return;
        if (self->m_postProcessVolume)
            self->m_postProcessVolume->profile = bundle->loadAsset<engine::PostProcessProfile>(fileName);
        bundle->unload(false);
    });
}

void CameraController::ResetPostprofile() {
    if (m_postProcessVolume) m_postProcessVolume->profile = {};
}

bool CameraController::GetPostprofileRuning() const { return m_postProcessVolume && m_postProcessVolume->hasEffects(); }

void CameraController::setPostpro(bool on) {
    if (m_postProcessLayer) m_postProcessLayer->setEnabled(on);
    if (m_postProcessVolume) m_postProcessVolume->setEnabled(on);
}

void CameraController::OpenPostpro() { setPostpro(true); }
void CameraController::ClosePostpro() { setPostpro(false); }

}  // namespace avm
