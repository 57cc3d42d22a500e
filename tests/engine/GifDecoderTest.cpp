/*
 * Builds small GIF files in memory with giflib and checks what the decoder makes of them: frame
 * order, delays, loop count, compositing, interlacing and damaged input. The fixtures share a 4x4
 * screen and a four-colour palette, so a pixel's colour tells which frame or row it came from. The
 * file draws from the top row down while a texture's row 0 is at the bottom, so pixel checks go
 * through a helper that flips y. The last test hands decoded frames to an asset store and follows
 * their lifetime there.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <gif_lib.h>

#include "engine/gif/GifDecoder.h"
#include "engine/resources/AssetStore.h"

namespace {

using engine::Color32;

// One frame of a fixture: its rectangle on the screen, its palette indexes (row by row, top first) and its
// control block.
struct FixtureFrame {
    // By default a frame covers the whole 4x4 screen. A smaller frame must set its size and give
    // width * height pixels.
    int left = 0, top = 0, width = 4, height = 4;
    std::vector<GifByteType> pixels;
    int delayCs = 10;
    int disposal = DISPOSAL_UNSPECIFIED;
    int transparent = NO_TRANSPARENT_COLOR;
    bool interlaced = false;
};

// giflib calls this for each piece of output. The return value is the number of bytes taken, and
// anything less than count would be treated as a write error.
int writeToVector(GifFileType* gif, const GifByteType* data, int count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + count);
    return count;
}

// Palette: 0 red, 1 green, 2 blue, 3 white.
std::vector<std::uint8_t> makeGif(const std::vector<FixtureFrame>& frames, int loopCount = -1) {
    std::vector<std::uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, writeToVector, &error);
    // Selects GIF89a, the version that has the extension blocks used below. It has to come before
    // the screen descriptor, because that call writes the file's header.
    EGifSetGifVersion(gif, true);
    GifColorType colours[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    EXPECT_EQ(EGifPutScreenDesc(gif, 4, 4, 2, 0, map), GIF_OK);
    if (loopCount >= 0) {
        EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
        EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0");
        // The sub-block holds the id 1 and then the count with its low byte first, so a count of 3
        // is stored as 1, 3, 0. With the default of -1 no block is written at all.
        const GifByteType loop[3] = {1, static_cast<GifByteType>(loopCount & 0xff), static_cast<GifByteType>(loopCount >> 8)};
        EGifPutExtensionBlock(gif, 3, loop);
        EGifPutExtensionTrailer(gif);
    }
    for (const auto& f : frames) {
        // A control block applies to the image that follows it, so it's written before the image
        // descriptor.
        GraphicsControlBlock gcb{f.disposal, false, f.delayCs, f.transparent};
        GifByteType ext[4];
        EGifGCBToExtension(&gcb, ext);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, ext);
        // Passing null for the colour map makes the frame use the palette of the whole file.
        EXPECT_EQ(EGifPutImageDesc(gif, f.left, f.top, f.width, f.height, f.interlaced, nullptr), GIF_OK);
        // An interlaced image is written in pass order: rows 0,4,.. then 4 from 2,.. then 2 from 1,.. then odd rows.
        std::vector<int> order;
        if (f.interlaced) {
            // For 4 rows the passes give row 0, nothing, row 2, and rows 1 and 3, so the file
            // holds them in the order 0, 2, 1, 3.
            for (int start : {0, 4, 2, 1})
                for (int y = start; y < f.height; y += (start == 0 ? 8 : start == 4 ? 8 : start == 2 ? 4 : 2)) order.push_back(y);
        } else {
            for (int y = 0; y < f.height; ++y) order.push_back(y);
        }
        for (int y : order) {
            // Copies the row because EGifPutLine takes a pointer to non-const pixels, while the
            // fixture is const.
            std::vector<GifByteType> row(f.pixels.begin() + y * f.width, f.pixels.begin() + (y + 1) * f.width);
            EXPECT_EQ(EGifPutLine(gif, row.data(), f.width), GIF_OK);
        }
    }
    // Writes the trailer and frees the handle. The colour map made above belongs to this function
    // and is freed separately.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

// The default of 16 fills one full 4x4 frame.
std::vector<GifByteType> fill(GifByteType index, int count = 16) { return std::vector<GifByteType>(count, index); }

// The pixel at (x, y) counted from the top row, as the file draws it.
Color32 at(const engine::GifFrame& frame, int x, int y) { return frame.texture->getPixel(x, frame.texture->height() - 1 - y); }

constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kClear{0, 0, 0, 0};

engine::GifDecodeResult decode(const std::vector<std::uint8_t>& bytes) {
    return engine::decodeGif(bytes, engine::FilterMode::Bilinear, engine::TextureWrapMode::Clamp);
}

TEST(GifDecoder, FramesInOrderWithDelaysLoopCountAndTextureSettings) {
    // Delays are stored in hundredths of a second, so 25 must come out as 0.25 s. A delay of 0
    // stays 0 and isn't raised to a minimum.
    auto result = decode(makeGif({{.pixels = fill(0), .delayCs = 10}, {.pixels = fill(1), .delayCs = 25}, {.pixels = fill(2), .delayCs = 0}}, 3));
    ASSERT_TRUE(result) << result.error;
    ASSERT_EQ(result.frames.size(), 3u);
    EXPECT_EQ(result.loopCount, 3);
    EXPECT_EQ(result.width, 4);
    EXPECT_FLOAT_EQ(result.frames[0].delaySeconds, 0.1f);
    EXPECT_FLOAT_EQ(result.frames[1].delaySeconds, 0.25f);
    EXPECT_FLOAT_EQ(result.frames[2].delaySeconds, 0.0f);
    EXPECT_EQ(at(result.frames[0], 0, 0), kRed);
    EXPECT_EQ(at(result.frames[1], 3, 3), kGreen);
    EXPECT_EQ(at(result.frames[2], 2, 1), kBlue);
    EXPECT_EQ(result.frames[0].texture->filterMode, engine::FilterMode::Bilinear);
    EXPECT_EQ(result.frames[0].texture->wrapMode, engine::TextureWrapMode::Clamp);

    EXPECT_EQ(decode(makeGif({{.pixels = fill(0)}}, 0)).loopCount, 0);   // repeats without end
    EXPECT_EQ(decode(makeGif({{.pixels = fill(0)}})).loopCount, -1);     // no repeat block: shown once
}

TEST(GifDecoder, CompositesTransparencyDisposalAndInterlacing) {
    // Frame 0 red over the screen; frame 1 a 2x2 blue patch at (1,1) with a transparent corner, disposed to the
    // background; frame 2 a 1x1 green dot (restored afterwards); frame 3 draws nothing new (all transparent).
    std::vector<FixtureFrame> frames{
        {.pixels = fill(0)},
        {.left = 1, .top = 1, .width = 2, .height = 2, .pixels = {2, 2, 2, 3}, .disposal = DISPOSE_BACKGROUND, .transparent = 3},
        {.left = 0, .top = 0, .width = 1, .height = 1, .pixels = {1}, .disposal = DISPOSE_PREVIOUS},
        {.pixels = fill(3), .transparent = 3},
    };
    auto result = decode(makeGif(frames));
    ASSERT_TRUE(result) << result.error;
    ASSERT_EQ(result.frames.size(), 4u);
    // Each result holds the whole composited screen, not just the frame's own rectangle, so
    // positions are screen positions even for the 2x2 patch.
    EXPECT_EQ(at(result.frames[1], 1, 1), kBlue);
    EXPECT_EQ(at(result.frames[1], 2, 2), kRed);   // transparent pixel shows what lay below
    EXPECT_EQ(at(result.frames[1], 0, 0), kRed);
    EXPECT_EQ(at(result.frames[2], 1, 1), kClear);  // frame 1's patch went back to the background
    EXPECT_EQ(at(result.frames[2], 0, 0), kGreen);
    EXPECT_EQ(at(result.frames[3], 0, 0), kRed);    // frame 2's dot was undone
    EXPECT_EQ(at(result.frames[3], 1, 1), kClear);

    // Each row has its own colour. A decoder that kept the rows in file order would show blue in
    // the second row, because row 2 is stored there.
    auto bytes = makeGif({{.width = 4, .height = 4, .pixels = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}, .interlaced = true}});
    auto interlaced = decode(bytes);
    ASSERT_TRUE(interlaced) << interlaced.error;
    EXPECT_EQ(at(interlaced.frames[0], 0, 0), kRed);
    EXPECT_EQ(at(interlaced.frames[0], 0, 1), kGreen);
    EXPECT_EQ(at(interlaced.frames[0], 0, 2), kBlue);
}

TEST(GifDecoder, DamagedOrEmptyFilesFail) {
    auto good = makeGif({{.pixels = fill(0)}, {.pixels = fill(1)}});
    // 13 bytes are the 6-byte signature and the 7-byte screen descriptor. The other 12 are four
    // palette entries of three bytes each.
    std::vector<std::uint8_t> header(good.begin(), good.begin() + 13 + 12);  // screen and colours, no frame
    header.push_back(0x3B);                                                   // trailer
    // Ends partway through the data. The whole decode must then fail, and no frame that was read
    // before the break is handed out.
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() * 2 / 3));
    // The signature of a PNG file, an image of the wrong kind.
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', 13, 10, 26, 10};
    for (const auto& bytes : {header, cut, png, std::vector<std::uint8_t>{}}) {
        auto result = decode(bytes);
        EXPECT_FALSE(result);
        EXPECT_TRUE(result.frames.empty());
        EXPECT_FALSE(result.error.empty());
    }
}

TEST(GifDecoder, KeptFramesAreStoreTexturesThatReadAsNoneOnceDestroyed) {
    engine::AssetStore store;
    auto list = engine::keepGifFrames(decode(makeGif({{.pixels = fill(0), .delayCs = 7}, {.pixels = fill(1)}})), store);
    ASSERT_EQ(list.size(), 2u);
    // One texture in the store for each frame.
    EXPECT_EQ(store.count(), 2u);
    EXPECT_FLOAT_EQ(list[0].m_delaySec, 0.07f);
    // The list entry holds a handle and not the texture itself, so it reads false once the texture
    // is destroyed.
    engine::DestroyImmediate(*list[0].m_texture2d);
    EXPECT_FALSE(list[0].m_texture2d);
    // A failed decode can be passed straight on and gives an empty list.
    EXPECT_TRUE(engine::keepGifFrames(decode({}), store).empty());
}

}  // namespace
