/*
 * Ties each storyboard component type to a string key in the shared component registry, so that a
 * description can name a component without its C++ type being known there.
 */
#include "storyboard/StoryboardStageComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "storyboard/CameraController.h"
#include "storyboard/Effect.h"
#include "storyboard/FancyCameraManger.h"
#include "storyboard/GifPlayer.h"
#include "storyboard/GifPlayer2.h"
#include "storyboard/PhotoSticker.h"
#include "storyboard/PhotoSticker2.h"
#include "storyboard/Scene2D.h"

namespace avm {

void registerStoryboardStageComponents() {
    auto& registry = engine::ComponentRegistry::instance();
    registry.add<CameraController>("CameraController");
    // The key is spelled exactly like the class, and a description has to use the same spelling to
    // be matched.
    registry.add<FancyCameraManger>("FancyCameraManger");
    registry.add<GifPlayer>("GifPlayer");
    registry.add<GifPlayer2>("GifPlayer2");
    registry.add<PhotoSticker>("PhotoSticker");
    registry.add<PhotoSticker2>("PhotoSticker2");
    registry.add<Effect>("Effect");
    registry.add<Scene2D>("Scene2D");
}

}  // namespace avm
