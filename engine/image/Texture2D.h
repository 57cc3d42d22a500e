#pragma once
// A CPU-side RGBA32 texture. Rows are stored bottom-up: pixel (0, 0) is the lower-left corner, as screen
// coordinates and sprite rects expect; the codecs flip rows when they read or write files.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Color32&, const Color32&) = default;
};
static_assert(sizeof(Color32) == 4);

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };

class Texture2D {
public:
    // A w×h texture of transparent black pixels. Negative sizes count as 0.
    Texture2D(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    // Pixel access needs a readable, unreleased texture; otherwise it throws std::logic_error.
    bool isReadable() const { return readable_ && !released_; }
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

    // Frees the pixels; the texture then counts as gone for caches that check it.
    void release();
    bool released() const { return released_; }

private:
    void requireReadable() const;

    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    bool readable_ = true;
    bool released_ = false;
    int applyCount_ = 0;
};

}  // namespace engine
