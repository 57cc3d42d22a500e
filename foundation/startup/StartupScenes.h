#pragma once
// The build list and the component types of start-up, installed once by whoever makes the engine (the app,
// the end-to-end tests).
//
//   avm::registerStartupComponents();
//   avm::installBuildScenes(engine.scenes());   // then engine.scenes().load(0) opens the start scene
namespace engine {
class SceneManager;
}

namespace avm {

// Scene files below the resource folder, by build index.
inline constexpr const char* kBuildScenes[] = {"scenes/Start", "scenes/Storyboard", "scenes/AvatarEditor",
                                               "scenes/Showcase", "scenes/Showroom"};

// The start controller, the stub controllers and the small scene behaviours, by their class names.
void registerStartupComponents();
void installBuildScenes(engine::SceneManager& scenes);

}  // namespace avm
