#pragma once
// Texture: the "any texture" asset kind; Texture2D and later render textures derive from it.
#include "engine/resources/Asset.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };

class Texture : public Asset {
public:
    static constexpr AssetKind kind{"Texture", &Asset::kind};
    const AssetKind& assetKind() const override { return kind; }

    virtual int width() const = 0;
    virtual int height() const = 0;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

protected:
    explicit Texture(std::string name) : Asset(std::move(name)) {}
};

}  // namespace engine
