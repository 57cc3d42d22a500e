/*
 * Builds sprites that either own their texture or refer to one kept elsewhere.
 */
#include "engine/ui/Sprite.h"

#include "engine/image/ImageCodec.h"

namespace engine {

Sprite::Sprite(std::string name, std::unique_ptr<Texture2D> texture) : Asset(std::move(name)), texture_(std::move(texture)) {
    // Tests the member because the parameter has been moved from. Without a texture the rectangle
    // stays all zero.
    if (texture_) rect_ = {0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
}

// texture_ stays null here, which makes texture() return the shared reference.
Sprite::Sprite(std::string name, Ref<Texture2D> texture, SpriteRect rect)
    : Asset(std::move(name)), shared_(std::move(texture)), rect_(rect) {}

std::unique_ptr<Sprite> Sprite::fromImage(std::span<const std::uint8_t> bytes, const std::string& name) {
    auto texture = decodeImage(bytes);
    if (!texture) return nullptr;
    texture->setName(name);
    return std::make_unique<Sprite>(name, std::move(texture));
}

}  // namespace engine
