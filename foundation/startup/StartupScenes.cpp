/*
 * Ties scene data to code: component classes are registered under string names, and the build list
 * is numbered so that a scene can be loaded by index.
 */
#include "foundation/startup/StartupScenes.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "foundation/behaviours/FixEffectShader.h"
#include "foundation/behaviours/FixShader.h"
#include "foundation/behaviours/LoadingRotate.h"
#include "foundation/behaviours/MirelFaceScript.h"
#include "foundation/behaviours/revolve.h"
#include "foundation/startup/AsyncLoadScene.h"
#include "foundation/startup/SceneStub.h"

namespace avm {

void registerStartupComponents() {
    auto& registry = engine::ComponentRegistry::instance();
    registry.add<AsyncLoadScene>("AsyncLoadScene");
    registry.add<SceneStub>("SceneStub");
    registry.add<FixShader>("FixShader");
    registry.add<FixEffectShader>("FixEffectShader");
    registry.add<MirelFaceScript>("MirelFaceScript");
    registry.add<revolve>("revolve");
    registry.add<LoadingRotate>("LoadingRotate");
}

void installBuildScenes(engine::SceneManager& scenes) {
    // The index is the position in kBuildScenes: "scenes/Start" gets 0 and "scenes/Showroom" gets
    // 4, so reordering that array changes what load(n) opens.
    int index = 0;
    for (const char* path : kBuildScenes) scenes.setBuildScene(index++, path);
}

}  // namespace avm
