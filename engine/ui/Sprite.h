#pragma once
// A sprite: a texture (the sprite's own) and the rectangle of it that the sprite shows, in pixels.
#include <memory>
#include <span>
#include <string>

#include "engine/core/Ref.h"
#include "engine/image/Texture2D.h"
#include "engine/resources/Asset.h"

namespace engine {

struct SpriteRect {
    float x = 0, y = 0, width = 0, height = 0;
};

class Sprite : public Asset {
public:
    static constexpr AssetKind kind{"Sprite", &Asset::kind};
    const AssetKind& assetKind() const override { return kind; }

    // A sprite over the whole texture.
    Sprite(std::string name, std::unique_ptr<Texture2D> texture);
    // A sprite over the rectangle of a texture that another owner keeps (a decoded GIF frame); once that
    // texture is destroyed the sprite has none.
    Sprite(std::string name, Ref<Texture2D> texture, SpriteRect rect);
    // A sprite of an image file's bytes (PNG or JPEG); null when they are not an image.
    static std::unique_ptr<Sprite> fromImage(std::span<const std::uint8_t> bytes, const std::string& name);

    Ref<Texture2D> texture() const { return texture_ ? Ref<Texture2D>(texture_.get()) : shared_; }
    SpriteRect rect() const { return rect_; }
    void setRect(SpriteRect rect) { rect_ = rect; }

private:
    std::unique_ptr<Texture2D> texture_;
    Ref<Texture2D> shared_;
    SpriteRect rect_;
};

}  // namespace engine
