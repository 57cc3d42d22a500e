/*
 * Turns a GIF held in memory into one full-canvas texture per frame and passes those textures on
 * to an asset store. decodeGif lets giflib read the bytes through a small cursor, then walks the
 * frames in file order over one shared canvas, so a frame can depend on what earlier ones left
 * there. For each frame the order is draw, copy to a texture, then dispose. keepGifFrames comes
 * afterwards and empties the result it is given.
 */
#include "engine/gif/GifDecoder.h"

#include <cstring>

#include <gif_lib.h>

#include "engine/base/Log.h"
#include "engine/resources/AssetStore.h"

namespace engine {

namespace {

// The cursor behind giflib's reads. It views the caller's bytes without owning them, and offset
// never passes bytes.size(), which keeps the subtraction in readFromMemory from wrapping.
struct MemoryReader {
    std::span<const std::uint8_t> bytes;
    size_t offset = 0;
};

// Hands out at most what is left: with 10 bytes and offset 8, a request for 5 copies 2 and returns
// 2, and the next returns 0. giflib treats a short count as a read error.
int readFromMemory(GifFileType* gif, GifByteType* out, int count) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    size_t n = std::min(static_cast<size_t>(std::max(count, 0)), reader->bytes.size() - reader->offset);
    if (n > 0) std::memcpy(out, reader->bytes.data() + reader->offset, n);  // an empty input has no data pointer
    reader->offset += n;
    return static_cast<int>(n);
}

// Deleter that closes the file on every return path of decodeGif; an error from closing is
// dropped.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// The NETSCAPE2.0 application block's repeat count, -1 without one.
int loopCountOf(const ExtensionBlock* blocks, int count) {
    // The name and its data are neighbouring blocks, so the loop stops one short to keep blocks[i
    // + 1] in range; a count of 0 or 1 yields -1.
    for (int i = 0; i + 1 < count; ++i) {
        const auto& app = blocks[i];
        if (app.Function != APPLICATION_EXT_FUNC_CODE || app.ByteCount != 11) continue;
        if (std::memcmp(app.Bytes, "NETSCAPE2.0", 11) != 0 && std::memcmp(app.Bytes, "ANIMEXTS1.0", 11) != 0) continue;
        const auto& data = blocks[i + 1];
        // After the leading 1 the count is stored low byte first: bytes 1, 44, 1 give 44 + 256 =
        // 300.
        if (data.Function == CONTINUE_EXT_FUNC_CODE && data.ByteCount >= 3 && data.Bytes[0] == 1)
            return data.Bytes[1] | (data.Bytes[2] << 8);
    }
    return -1;
}

// The prefix keeps error non-empty, which is what makes the result test as false.
GifDecodeResult failure(std::string why) {
    GifDecodeResult result;
    result.error = "GIF: " + std::move(why);
    return result;
}

}  // namespace

GifDecodeResult decodeGif(std::span<const std::uint8_t> bytes, FilterMode filterMode, TextureWrapMode wrapMode, bool debug) {
    MemoryReader reader{bytes};
    int error = 0;
    // reader is declared before gif, so it is still alive when the file is closed.
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, readFromMemory, &error));
    // Without a GifFileType the code comes from the out parameter; later failures are read from
    // gif->Error.
    if (!gif) return failure(std::string("not a GIF file: ") + GifErrorString(error));
    if (DGifSlurp(gif.get()) != GIF_OK) return failure(std::string("damaged file: ") + GifErrorString(gif->Error));
    const int width = gif->SWidth;
    const int height = gif->SHeight;
    if (gif->ImageCount <= 0) return failure("no frame");
    if (width <= 0 || height <= 0) return failure("empty logical screen");

    GifDecodeResult result;
    result.width = width;
    result.height = height;
    // The canvas in file order (top row first); each frame is a copy of it after drawing.
    std::vector<Color32> canvas(static_cast<size_t>(width) * height);
    // Holds the canvas from before a frame that asks for its predecessor to be restored.
    std::vector<Color32> previous;
    for (int f = 0; f < gif->ImageCount; ++f) {
        const SavedImage& image = gif->SavedImages[f];
        const GifImageDesc& desc = image.ImageDesc;
        // These values stand for a frame without a graphics control block: no disposal, no delay,
        // no transparent index.
        GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
        DGifSavedExtensionToGCB(gif.get(), f, &gcb);
        // A frame's own colour table wins over the shared one. Having neither fails the whole
        // decode, including frames already built.
        const ColorMapObject* colours = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        if (!colours) return failure("frame " + std::to_string(f) + " has no colour table");
        // giflib attaches extension blocks to the image that follows them. The search ends at the
        // first count found, and 0 counts as found.
        if (result.loopCount < 0) result.loopCount = loopCountOf(image.ExtensionBlocks, image.ExtensionBlockCount);
        // Must be copied before the drawing below changes the canvas.
        if (gcb.DisposalMode == DISPOSE_PREVIOUS) previous = canvas;

        // giflib has already put interlaced rows in display order. Pixels outside the screen are clipped.
        for (int y = 0; y < desc.Height; ++y) {
            const int cy = desc.Top + y;
            if (cy < 0 || cy >= height) continue;
            for (int x = 0; x < desc.Width; ++x) {
                const int cx = desc.Left + x;
                if (cx < 0 || cx >= width) continue;
                const int index = image.RasterBits[static_cast<size_t>(y) * desc.Width + x];
                // A skipped pixel keeps what earlier frames left on the canvas.
                // NO_TRANSPARENT_COLOR is -1, so no raster index matches it.
                if (index == gcb.TransparentColor || index >= colours->ColorCount) continue;
                const GifColorType& c = colours->Colors[index];
                canvas[static_cast<size_t>(cy) * width + cx] = {c.Red, c.Green, c.Blue, 255};
            }
        }

        auto texture = std::make_unique<Texture2D>(width, height, "gif_frame_" + std::to_string(f));
        texture->filterMode = filterMode;
        texture->wrapMode = wrapMode;
        auto pixels = texture->rawData();
        // With height 3, canvas row 0 goes to texture row 2. The raw copy relies on Color32 being
        // four bytes in the texture's channel order.
        for (int y = 0; y < height; ++y)  // textures keep the bottom row first
            std::memcpy(pixels.data() + static_cast<size_t>(height - 1 - y) * width * 4,
                        canvas.data() + static_cast<size_t>(y) * width, static_cast<size_t>(width) * 4);
        const float delay = static_cast<float>(gcb.DelayTime) / 100.0f;
        if (debug)
            Log::info("GIF frame " + std::to_string(f) + ": " + std::to_string(desc.Width) + "x" +
                      std::to_string(desc.Height) + " at " + std::to_string(desc.Left) + "," + std::to_string(desc.Top) +
                      ", delay " + std::to_string(gcb.DelayTime) + " cs, disposal " + std::to_string(gcb.DisposalMode));
        result.frames.push_back({std::move(texture), delay});

        // Runs after the texture was filled, so it affects later frames only. The frame's
        // rectangle, clipped to the screen, is reset to a default Color32, not to the file's
        // background colour: Left 8 and Width 5 on a 10 wide screen clears columns 8 and 9.
        if (gcb.DisposalMode == DISPOSE_BACKGROUND) {
            for (int y = std::max(desc.Top, 0); y < std::min(desc.Top + desc.Height, height); ++y)
                for (int x = std::max(desc.Left, 0); x < std::min(desc.Left + desc.Width, width); ++x)
                    canvas[static_cast<size_t>(y) * width + x] = {};
        } else if (gcb.DisposalMode == DISPOSE_PREVIOUS) {
            // Moving is enough, because the next frame that needs previous copies the canvas into
            // it again.
            canvas = std::move(previous);
        }
    }
    // Blocks after the last image belong to the file, not to a frame, so they are searched last.
    if (result.loopCount < 0) result.loopCount = loopCountOf(gif->ExtensionBlocks, gif->ExtensionBlockCount);
    return result;
}

// Keeps frame order and delays.
GifTextureList keepGifFrames(GifDecodeResult&& gif, AssetStore& store) {
    GifTextureList list;
    if (!gif) return list;
    for (auto& frame : gif.frames) list.push_back({store.add(std::move(frame.texture)), frame.delaySeconds});
    // The entries hold only moved-from texture pointers by now.
    gif.frames.clear();
    return list;
}

}  // namespace engine
