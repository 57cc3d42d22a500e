/*
 * Renders a camera once into a temporary render texture, reads the pixels back and can store them
 * as a PNG. The target has to be set on the camera before the render and made active before the
 * read.
 */
#include "engine/camera/ScreenCapture.h"

#include <memory>

#include "engine/base/Errors.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/fs/File.h"
#include "engine/image/ImageCodec.h"
#include "engine/image/RenderTexture.h"
#include "engine/resources/AssetStore.h"

namespace engine {

std::unique_ptr<Texture2D> ScreenCapture::capture(Camera& camera, int width, int height) {
    Ref<RenderTexture> target = camera.gameObject().engine().assets().add(std::make_unique<RenderTexture>(width, height, 16));
    camera.setTargetTexture(target);
    camera.Render();
    RenderTexture::setActive(target);
    auto image = std::make_unique<Texture2D>(width, height);
    readPixels(*image, {0, 0, width, height}, 0, 0);
    image->apply();
    camera.setTargetTexture({});
    RenderTexture::setActive({});
    // Destroyed only after the camera and the active slot have let go of it, so neither still
    // refers to it.
    DestroyImmediate(*target);
    return image;
}

void ScreenCapture::captureToPng(Camera& camera, int width, int height, const std::string& path) {
    std::vector<std::uint8_t> png = encodePng(*capture(camera, width, height));
    // Reached only once the picture is encoded, so an exception before this leaves the old file in
    // place.
    if (File::exists(path)) File::deleteFile(path);
    if (!File::writeAllBytes(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size())))
        throw EngineError("cannot write " + path);
}

}  // namespace engine
