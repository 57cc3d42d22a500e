#pragma once
// The storyboard scene's camera rig, a single instance (Singleton<CameraController>) on the scene camera's
// object. Two levels: the parent object (m_DynamicCamera) stands where the followed actor stands, re-placed in
// every late step; the camera object under it carries the shot's camera pose as its local pose.
//
// The scene must hold the camera object under a parent object, with a Camera, a PostProcessLayer and a
// PostProcessVolume on the camera object. The rig finds them when it wakes, and when it starts builds the
// camera-move table (FancyCameraManger::Init), which hands the move list to the editor.
//
// What the director sets or calls:
//   - maybeQ: the person model's maybeQ (1 asks for the minimum head distance), from the start-up requests;
//   - InitCamera(role, pos, rot) when an actor has been created (the rig then follows it; the head used by the
//     distance correction is the humanoid head bone of that actor's Animator);
//   - SetCameraTra(pos, rot, delay, true) with a shot entry's pose, then FancyCameraManger::Get(entry move);
//   - SetPostprofile / ResetPostprofile / OpenPostpro / ClosePostpro.
// Scene2D registers the 2D backdrop itself when it starts.
#include <string>

#include "engine/base/Quaternion.h"
#include "engine/base/Vector3.h"
#include "engine/camera/Camera.h"
#include "engine/camera/PostProcessLayer.h"
#include "engine/camera/PostProcessVolume.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace avm {

class CameraController : public engine::Behaviour {
public:
    // Default pose (InitCameraTra), parking pose of the delayed apply, minimum head distance.
    static constexpr engine::Vector3 kDefaultPos{0, 0.93f, 3.1f};
    static constexpr engine::Vector3 kDefaultRot{0, -180, 0};
    static constexpr engine::Vector3 kParkPos{0, 1, 10};
    static constexpr engine::Vector3 kParkRot{0, -180, 0};
    static constexpr float kMinHeadDistance = 1.6f;

    engine::Ref<engine::GameObject> m_DynamicCamera;
    engine::Ref<engine::GameObject> m_CameraObj;
    engine::Ref<engine::Camera> m_Camera;
    engine::Ref<engine::GameObject> m_Role;
    engine::Ref<engine::PostProcessLayer> m_postProcessLayer;
    engine::Ref<engine::PostProcessVolume> m_postProcessVolume;
    engine::Vector3 CameraPos{};
    engine::Quaternion CameraRot{};
    engine::Vector3 CameraRotV3{};
    engine::Ref<engine::GameObject> Scene2D;
    int maybeQ = 0;
    int CameraDelay = 0;
    bool nextCameraDelay = false;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void InitCamera(engine::Ref<engine::GameObject> role);
    void InitCamera(engine::Ref<engine::GameObject> role, engine::Vector3 pos, engine::Quaternion rot);
    void InitCameraTra();
    // pos: local position under the parent; rot: Euler degrees; delay 1 arms the delayed apply of the next
    // pose; b allows the head-distance correction.
    void SetCameraTra(engine::Vector3 pos, engine::Vector3 rot, int delay, bool b);
    void RestoreCameraTra();

    // Tween moves of the camera object's local position (linear; time in seconds).
    void SetCameraToOriginMove(engine::Vector3 pos, float time);
    void SetCameraToTargetMove(engine::Vector3 pos, float time);
    void SetCameraToOriginMoveY(float dis, float time);
    void SetCameraToTargetMoveY(float dis, float time);
    void SetCameraShake(float duration, float strength, int vibrato, float randomness, bool fadeOut);
    void SetCameraMovePunch(engine::Vector3 pos, float time);
    void DoKill();

    // Loads the post-processing profile bundle fileName through the resource pool.
    void SetPostprofile(const std::string& fileName);
    void ResetPostprofile();
    bool GetPostprofileRuning() const;
    void OpenPostpro();
    void ClosePostpro();

private:
    void findRigObjects();
    void setPostpro(bool on);
    // Kills the camera's tweens and puts it at CameraPos: where every move starts. Null without a camera.
    engine::Transform* moveStart();
};

}  // namespace avm
