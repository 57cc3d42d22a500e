#pragma once
// An off-screen render target: a camera renders into it instead of the screen. It holds the last picture
// rendered into it (RGBA, bottom row first) and a depth-buffer size in bits.
//
//   auto target = engine.assets().add(std::make_unique<RenderTexture>(w, h, 16));
//   camera->setTargetTexture(target); camera->Render();
//   RenderTexture::setActive(target);
//   readPixels(*image, {0, 0, w, h}, 0, 0);
//   RenderTexture::setActive({}); camera->setTargetTexture({}); DestroyImmediate(*target);
#include <vector>

#include "engine/core/Ref.h"
#include "engine/image/Texture.h"
#include "engine/image/Texture2D.h"

namespace engine {

class Engine;

class RenderTexture : public Texture {
public:
    static constexpr AssetKind kind{"RenderTexture", &Texture::kind};
    const AssetKind& assetKind() const override { return kind; }

    RenderTexture(int width, int height, int depthBits, std::string name = {});
    int width() const override { return width_; }
    int height() const override { return height_; }
    int depth() const { return depth_; }

    // The last picture rendered into the target, width × height, bottom row first.
    const std::vector<Color32>& pixels() const { return pixels_; }
    void setPixels(std::vector<Color32> pixels);
    // The picture's storage, for a renderer that draws into it in place (kept between pictures).
    std::vector<Color32>& pixelBuffer() { return pixels_; }

    // The current engine's active render target; none reads from the screen.
    static Ref<RenderTexture> active();
    static void setActive(Ref<RenderTexture> target);

private:
    int width_;
    int height_;
    int depth_;
    std::vector<Color32> pixels_;
};

// Per engine: the active render target and the screen's last picture.
class RenderTargets {
public:
    explicit RenderTargets(Engine&) {}
    Ref<RenderTexture> active;
    int screenWidth = 0, screenHeight = 0;
    std::vector<Color32> screen;
};

struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
};

// Copies `source` of the active target (or of the screen) into `into` at (destX, destY). Pixels outside
// either picture are left as they are.
void readPixels(Texture2D& into, RectInt source, int destX, int destY);

}  // namespace engine
