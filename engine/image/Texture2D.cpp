/*
 * Stores a picture as a flat byte vector, four bytes per pixel, and gives access to it by pixel,
 * as a Color32 array or as raw bytes. Each of these calls requireReadable first, because
 * apply(true) frees the bytes while width and height keep their values.
 */
#include "engine/image/Texture2D.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace engine {

Texture2D::Texture2D(int width, int height, std::string name)
    : Texture(std::move(name)),
      width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

void Texture2D::requireReadable() const {
    if (!readable_) throw std::logic_error("texture '" + name() + "' is not readable");
}

Color32 Texture2D::getPixel(int x, int y) const {
    requireReadable();
    if (width_ == 0 || height_ == 0) return {};
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // In a texture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const auto* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Texture2D::setPixel(int x, int y, Color32 c) {
    requireReadable();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    auto* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

std::vector<Color32> Texture2D::getPixels32() const {
    requireReadable();
    std::vector<Color32> out(pixels_.size() / 4);
    // Works as a plain copy because Color32 is exactly four bytes in r, g, b, a order.
    std::memcpy(out.data(), pixels_.data(), pixels_.size());
    return out;
}

void Texture2D::setPixels32(std::span<const Color32> pixels) {
    requireReadable();
    // Checked before the copy, so a wrong count leaves the texture unchanged.
    if (pixels.size() * 4 != pixels_.size()) throw std::invalid_argument("pixel count does not match the texture size");
    std::memcpy(pixels_.data(), pixels.data(), pixels_.size());
}

std::span<const std::uint8_t> Texture2D::rawData() const {
    requireReadable();
    return pixels_;
}

std::span<std::uint8_t> Texture2D::rawData() {
    requireReadable();
    return pixels_;
}

void Texture2D::apply(bool makeNoLongerReadable) {
    ++applyCount_;
    if (makeNoLongerReadable) {
        readable_ = false;
        // Swapping with an empty vector releases the memory, which clear() need not do. Spans
        // taken from rawData earlier dangle from here on.
        std::vector<std::uint8_t>().swap(pixels_);
    }
}

}  // namespace engine
