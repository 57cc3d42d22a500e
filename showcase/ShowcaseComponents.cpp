/*
 * Maps the component names found in scene files to C++ types through the shared registry; each
 * string is a lookup key, so renaming a class must not change its key here.
 */
#include "showcase/ShowcaseComponents.h"

#include "engine/camera/VideoPlayer.h"
#include "engine/core/ComponentRegistry.h"
#include "showcase/GravityAnimation.h"
#include "showcase/SceneCMainGame.h"
#include "showcase/SceneCMianCameraC.h"
#include "showcase/SceneDMainGame.h"

namespace avm {

void registerShowcaseComponents() {
    auto& registry = engine::ComponentRegistry::instance();
    registry.add<SceneCMainGame>("SceneCMainGame");
    registry.add<SceneCMianCameraC>("SceneCMianCameraC");
    registry.add<GravityAnimation>("GravityAnimation");
    registry.add<SceneDMainGame>("SceneDMainGame");
    registry.add<engine::VideoPlayer>("VideoPlayer");
}

}  // namespace avm
