// Camera views of the editing areas, tuned per body, and the screenshot with its fixed framing.
#include <array>
#include <optional>

#include "avatar/AvatarModel.h"
#include "avatar_editor/AvatarCanvasDirector.h"
#include "avatar_editor/DirectorScene.h"
#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/camera/ScreenCapture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"

namespace avm {

namespace {

// The camera is placed in two ways: MoveCamera tweens it to a row of kViews and turns the
// character to match, while placeFinishingView and the screenshot put it at a fixed framing at
// once through frame(). The rows are found by the numeric value of SceneBCameraEnum, so the table
// and the enumerators must keep the same order. The position depends on the gender of the edited
// character, which is "" without one, and MoveCamera then changes nothing.
struct CameraView {
    engine::Vector3 female;
    engine::Vector3 male;
    engine::Vector3 rotation;
    float characterYaw;
};

// By SceneBCameraEnum value.
constexpr std::array<CameraView, 10> kViews{{
    {{0, 1.3f, 4.18f}, {0, 1.3f, 4.18f}, {5, -180, 0}, 0},             // Main
    {{0, 1.3f, 4.18f}, {0, 1.3f, 4.18f}, {5, -180, 0}, 0},             // Main2
    {{-0.23f, 1.47f, 1.3f}, {-0.23f, 1.5f, 1.3f}, {0, -190, 0}, 0},    // Head
    {{-0.25f, 1.27f, 1.45f}, {-0.25f, 1.3f, 1.45f}, {-10, -190, 0}, 0},  // HeadWear
    {{0, 1.28f, 4.4f}, {0, 1.28f, 4.4f}, {8, -180, 0}, 0},             // Dress
    {{0, 1.47f, 2.8f}, {0, 1.47f, 3.4f}, {8, -180, 0}, 0},             // Jacket
    {{0, 1.56f, 4}, {0, 1.56f, 4}, {20, -180, 0}, 0},                  // Trousers
    {{0, 1.25f, 3.23f}, {0, 1.25f, 3.23f}, {20, -180, 0}, 0},          // Stockings
    {{0, 1, 2.7f}, {0, 1, 2.7f}, {20, -180, 0}, 0},                    // Foot
    {{0, 2, 3.9f}, {0, 2.25f, 3.9f}, {16.95f, -180, 0}, 180},          // Back: the character turns its back
}};

// The same angles as the Main view, used by both the finishing view and the screenshot.
constexpr engine::Vector3 kFramingRotation{5, -180, 0};

// Places the camera at once: the position by gender (unchanged for another), the fixed rotation.
void frame(engine::Transform& camera, const std::string& gender, engine::Vector3 female, engine::Vector3 male) {
    if (gender == kFemale) camera.setPosition(female);
    else if (gender == kMale) camera.setPosition(male);
    camera.setEulerAngles(kFramingRotation);
}

}  // namespace

void AvatarCanvasDirector::MoveCamera(SceneBCameraEnum cameraType) {
    const std::string g = gender();
    const int index = static_cast<int>(cameraType);
    // The bounds are checked before kViews is indexed, so a value cast from an integer such as -1
    // or 10 returns here. Tweens and sceneCamera are then left as they were.
    if ((g != kFemale && g != kMale) || index < 0 || index >= static_cast<int>(kViews.size())) return;
    const CameraView& view = kViews[index];
    auto& tweens = gameObject().engine().service<engine::TweenManager>();
    if (mainCamera) {
        engine::Transform& camera = mainCamera->transform();
        engine::LocalMove(tweens, camera, g == kFemale ? view.female : view.male, 0.3f);
        engine::LocalRotate(tweens, camera, view.rotation, 0.3f);
    }
    // In the action editor a return to Main keeps the direction the character faces. Main2 has the
    // same numbers as Main but still turns the character to yaw 0.
    const bool keepsYaw = cameraType == SceneBCameraEnum::Main && businessType == business::Actions;
    if (roleModel && !keepsYaw) engine::LocalRotate(tweens, roleModel->transform(), {0, view.characterYaw, 0}, 0.3f);
    // Main is not recorded: after Head and then Main, sceneCamera still holds Head, the last
    // editing area.
    if (cameraType != SceneBCameraEnum::Main) sceneCamera = cameraType;
}

void AvatarCanvasDirector::placeFinishingView() {
    if (mainCamera) frame(mainCamera->transform(), gender(), {0, 1.3f, 2}, {0, 1.3f, 2.06f});
}

std::string AvatarCanvasDirector::ScreenShot_ReadPixelsWithCamera(const std::string& photoName) {
    auto pool = Singleton<PoolManger>::Instance();
    if (!mainCamera || !pool) return {};
    // The camera is framed before the name is checked and is not put back, so it stays at this
    // view after the call.
    frame(mainCamera->transform(), gender(), {0, 1.42f, 4.25f}, {0, 1.425f, 4.25f});
    if (!editorScene::photoName({photoName})) {
        engine::Log::warning("ScreenShot_ReadPixelsWithCamera: \"" + photoName + "\" is not a safe file name");
        return {};
    }
    const std::string path = pool->getLocalStreamDir() + photoName + ".png";
    // An exception ends here as an empty path, so a batch can go on to its next outfit and
    // finishing can still send its result.
    try {
        engine::ScreenCapture::captureToPng(*mainCamera, engine::Screen::width(), engine::Screen::height(), path);
    } catch (const std::exception& e) {
        engine::Log::error("ScreenShot_ReadPixelsWithCamera: " + path + " was not written: " + e.what());
        return {};
    }
    return path;
}

}  // namespace avm
