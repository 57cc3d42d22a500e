#pragma once
// A screenshot through a camera: a width × height render target with a 16-bit depth buffer, one render, the
// whole target read from (0, 0) into an RGBA image, the targets cleared and the render target destroyed, then
// the image written as PNG at `path` (an existing file is replaced; the write goes through a temporary name).
#include <memory>
#include <string>

#include "engine/image/Texture2D.h"

namespace engine {

class Camera;

class ScreenCapture {
public:
    // The picture only.
    static std::unique_ptr<Texture2D> capture(Camera& camera, int width, int height);
    // Throws EngineError when the file cannot be written.
    static void captureToPng(Camera& camera, int width, int height, const std::string& path);
};

}  // namespace engine
