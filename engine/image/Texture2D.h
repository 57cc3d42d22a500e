#pragma once
// A CPU-side RGBA32 texture asset. Rows are stored bottom-up: pixel (0, 0) is the lower-left corner, as screen
// coordinates and sprite rects expect; the codecs flip rows when they read or write files. A destroyed texture
// is gone for every Ref to it (caches treat that as a missing entry).
//
//   Ref<Texture2D> t = engine.assets().add(std::make_unique<Texture2D>(200, 200, "picker"));
//   t->setPixel(3, 4, {255, 0, 0, 255});
//   t->apply();
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/image/Texture.h"

namespace engine {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Color32&, const Color32&) = default;
};
static_assert(sizeof(Color32) == 4);

class Texture2D : public Texture {
public:
    static constexpr AssetKind kind{"Texture2D", &Texture::kind};
    const AssetKind& assetKind() const override { return kind; }

    // A w×h texture of transparent black pixels. Negative sizes count as 0.
    Texture2D(int width, int height, std::string name = {});

    int width() const override { return width_; }
    int height() const override { return height_; }

    // Pixel access needs a readable texture; otherwise it throws std::logic_error.
    bool isReadable() const { return readable_; }
    Color32 getPixel(int x, int y) const;  // clamped to the edges, like a clamped sampler
    void setPixel(int x, int y, Color32 colour);  // outside the texture: ignored
    // Row-major from the bottom row, width × height entries.
    std::vector<Color32> getPixels32() const;
    void setPixels32(std::span<const Color32> pixels);  // must hold width × height entries
    // The raw RGBA bytes, bottom row first (4 × width × height).
    std::span<const std::uint8_t> rawData() const;
    std::span<std::uint8_t> rawData();

    // Uploads pending changes (a no-op here beyond counting) and optionally drops the CPU copy.
    void apply(bool makeNoLongerReadable = false);
    int applyCount() const { return applyCount_; }

private:
    void requireReadable() const;

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    bool readable_ = true;
    int applyCount_ = 0;
};

}  // namespace engine
