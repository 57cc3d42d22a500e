#pragma once
// GIF files to frames (over giflib). Each frame is an RGBA texture of the logical screen size, with the
// file's disposal, transparency and interlacing already composited, and its delay in seconds (the file's
// centiseconds / 100). A file that does not parse, is cut short or holds no frame is a failure, never an empty
// success.
//
//   auto gif = engine::decodeGif(bytes, FilterMode::Bilinear, TextureWrapMode::Clamp, false);
//   if (!gif) Log::error(gif.error);
//   GifTextureList frames = engine::keepGifFrames(std::move(gif), engine.assets());
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/image/Texture2D.h"

namespace engine {

class AssetStore;

struct GifFrame {
    std::unique_ptr<Texture2D> texture;
    float delaySeconds = 0.0f;
};

struct GifDecodeResult {
    std::vector<GifFrame> frames;  // display order
    int width = 0;
    int height = 0;
    // The file's repeat count: 0 repeats without end, -1 when the file sets none (shown once).
    int loopCount = -1;
    std::string error;  // why the decode failed; empty on success
    explicit operator bool() const { return error.empty(); }
};

// debug logs one line per frame (size, delay, disposal).
GifDecodeResult decodeGif(std::span<const std::uint8_t> bytes, FilterMode filterMode, TextureWrapMode wrapMode,
                          bool debug = false);

// A decoded frame kept in the asset store: players hold these; a destroyed texture reads as none.
struct GifTexture {
    Ref<Texture2D> m_texture2d;
    float m_delaySec = 0.0f;
};
using GifTextureList = std::vector<GifTexture>;

// Hands the frames' textures to the store; empty for a failed decode.
GifTextureList keepGifFrames(GifDecodeResult&& gif, AssetStore& store);

}  // namespace engine
