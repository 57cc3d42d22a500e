/*
 * Hands the backdrop object to the camera rig at start, if one exists.
 */
#include "storyboard/Scene2D.h"

#include "foundation/common/Singleton.h"
#include "storyboard/CameraController.h"

namespace avm {

void Scene2D::Start() {
    scene2d = gameObject().ref();
    if (auto rig = Singleton<CameraController>::Instance()) rig->Scene2D = scene2d;
}

}  // namespace avm
