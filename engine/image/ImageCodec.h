#pragma once
// PNG and JPEG files to and from textures. A decode either yields the whole picture or nothing.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/image/Texture2D.h"

namespace engine {

enum class ImageFormat { Unknown, Png, Jpeg };

ImageFormat detectImageFormat(std::span<const std::uint8_t> bytes);

// PNG or JPEG by content; nullptr for anything else or a damaged file.
std::unique_ptr<Texture2D> decodeImage(std::span<const std::uint8_t> bytes);
std::unique_ptr<Texture2D> decodePng(std::span<const std::uint8_t> bytes);
std::unique_ptr<Texture2D> decodeJpeg(std::span<const std::uint8_t> bytes);

// 8-bit RGBA PNG of a readable texture; empty when the texture cannot be read.
std::vector<std::uint8_t> encodePng(const Texture2D& texture);
// For fixtures and screenshots in JPEG form (quality 1..100); alpha is dropped.
std::vector<std::uint8_t> encodeJpeg(const Texture2D& texture, int quality = 90);

}  // namespace engine
