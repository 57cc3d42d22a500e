/*
 * Keeps an off-screen picture of fixed size and copies rectangles of pixels into a Texture2D. The
 * active target and the screen's picture live in the current engine's RenderTargets service, so
 * setActive decides where the next readPixels reads from; without a live active target it reads
 * the screen.
 */
#include "engine/image/RenderTexture.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits, std::string name)
    : Texture(std::move(name)),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      depth_(depthBits),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_)) {}

void RenderTexture::setPixels(std::vector<Color32> pixels) {
    // Whatever count is passed in, the buffer ends up with width × height entries: extra ones are
    // cut, missing ones become transparent black. readPixels relies on this when it indexes by
    // width and height.
    pixels.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    pixels_ = std::move(pixels);
}

Ref<RenderTexture> RenderTexture::active() { return Engine::current().service<RenderTargets>().active; }

void RenderTexture::setActive(Ref<RenderTexture> target) {
    Engine::current().service<RenderTargets>().active = std::move(target);
}

void readPixels(Texture2D& into, RectInt source, int destX, int destY) {
    auto& targets = Engine::current().service<RenderTargets>();
    const std::vector<Color32>* pixels = &targets.screen;
    int w = targets.screenWidth, h = targets.screenHeight;
    if (auto* target = targets.active.tryGet()) {
        pixels = &target->pixels();
        w = target->width();
        h = target->height();
    }
    // Throws std::logic_error for an unreadable destination, before any pixel is copied.
    auto out = into.rawData();
    for (int y = 0; y < source.height; ++y) {
        int sy = source.y + y, dy = destY + y;
        // Clipping is per pixel against both pictures, so the overlap keeps its place: source.x =
        // -2 with destX = 0 starts filling at destination column 2.
        if (sy < 0 || sy >= h || dy < 0 || dy >= into.height()) continue;
        for (int x = 0; x < source.width; ++x) {
            int sx = source.x + x, dx = destX + x;
            if (sx < 0 || sx >= w || dx < 0 || dx >= into.width()) continue;
            const Color32& c = (*pixels)[static_cast<size_t>(sy) * static_cast<size_t>(w) + static_cast<size_t>(sx)];
            size_t i = (static_cast<size_t>(dy) * static_cast<size_t>(into.width()) + static_cast<size_t>(dx)) * 4;
            out[i] = c.r;
            out[i + 1] = c.g;
            out[i + 2] = c.b;
            out[i + 3] = c.a;
        }
    }
}

}  // namespace engine
