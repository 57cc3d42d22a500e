#pragma once
// Registers the camera rig's, the GIF players', the stickers', the effects' and the 2D backdrop's component
// types by the names scene and template descriptions use ("CameraController", "GifPlayer", "GifPlayer2",
// "PhotoSticker", "PhotoSticker2", "Effect", "Scene2D", "FancyCameraManger"). Idempotent.

namespace avm {

void registerStoryboardStageComponents();

}  // namespace avm
