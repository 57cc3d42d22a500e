/*
 * Checks the image codec by encoding small generated textures, decoding the bytes and comparing
 * pixels. PNG must return identical pixels, while JPEG is compared within a tolerance. The
 * texture's row 0 is its bottom, whereas files begin with the top row, so one test reads the PNG
 * directly through libpng to see the stored order. Damaged input and textures that have given up
 * their pixels cover the failure results.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>

#include "engine/image/ImageCodec.h"

using namespace engine;

namespace {

std::unique_ptr<Texture2D> gradient(int w, int h) {
    auto t = std::make_unique<Texture2D>(w, h);
    // Each channel follows its own formula, so swapped channels, rows or columns show up. At (4,
    // 2) the pixel is {160, 120, 194, 135}. In the 8×8 use the casts wrap: x = 7 gives red 280,
    // stored as 24.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->setPixel(x, y, {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 60),
                              static_cast<std::uint8_t>(200 - x - y), static_cast<std::uint8_t>(255 - x * 30)});
    return t;
}

// Two halves: red at the bottom, blue at the top, 16×16 so JPEG blocks stay clean.
std::unique_ptr<Texture2D> halves() {
    auto t = std::make_unique<Texture2D>(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) t->setPixel(x, y, y < 8 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255});
    return t;
}

// Alpha is left out of the comparison, since JPEG does not carry it.
bool near(Color32 a, Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST(ImageCodec, PngRoundTripKeepsEveryPixelAndAlpha) {
    auto original = gradient(5, 3);
    auto png = encodePng(*original);
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(detectImageFormat(png), ImageFormat::Png);
    auto decoded = decodeImage(png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), 5);
    EXPECT_EQ(decoded->height(), 3);
    EXPECT_EQ(decoded->getPixels32(), original->getPixels32());
}

TEST(ImageCodec, FilesStoreTheTopRowFirst) {
    auto png = encodePng(*halves());
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    image.format = PNG_FORMAT_RGBA;
    // PNG_IMAGE_SIZE depends on the format and on the dimensions read from the header, so both
    // must be set before the buffer is sized.
    std::vector<std::uint8_t> rows(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rows.data(), 0, nullptr));
    // With four bytes per pixel, index 2 is the blue of the first pixel; for 16×16 the buffer
    // holds 1024 bytes, and index 1020 is the red of the last pixel.
    EXPECT_EQ(rows[2], 255);  // first row of the file is blue: the texture's top
    EXPECT_EQ(rows[rows.size() - 4], 255);  // last row is red: the texture's bottom
}

TEST(ImageCodec, JpegRoundTripIsClose) {
    auto jpeg = encodeJpeg(*halves(), 95);
    ASSERT_FALSE(jpeg.empty());
    EXPECT_EQ(detectImageFormat(jpeg), ImageFormat::Jpeg);
    auto decoded = decodeImage(jpeg);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), 16);
    // Sample points stay away from the colour edge between rows 7 and 8, where compression could
    // blend red and blue.
    EXPECT_TRUE(near(decoded->getPixel(4, 2), {255, 0, 0, 255}, 12));
    EXPECT_TRUE(near(decoded->getPixel(4, 13), {0, 0, 255, 255}, 12));
    EXPECT_EQ(decoded->getPixel(4, 13).a, 255);
}

TEST(ImageCodec, DamagedInputYieldsNothing) {
    auto png = encodePng(*gradient(8, 8));
    auto jpeg = encodeJpeg(*halves());
    struct Case {
        const char* label;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"text", {'<', 'h', 't', 'm', 'l', '>'}},
        {"png header only", {png.begin(), png.begin() + 8}},
        {"png cut in half", {png.begin(), png.begin() + static_cast<long>(png.size() / 2)}},
        {"jpeg cut in half", {jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2)}},
        {"jpeg magic only", {0xFF, 0xD8, 0xFF}},
    };
    // Failure is reported as a null result, not an exception, even when the leading bytes identify
    // a real format.
    for (const auto& c : cases) EXPECT_EQ(decodeImage(c.bytes), nullptr) << c.label;
}

TEST(Texture2D, ReadableStateAndKinds) {
    auto t = gradient(2, 2);
    t->setPixel(5, 5, {1, 2, 3, 4});  // outside: ignored
    EXPECT_EQ(t->getPixel(-3, 9), t->getPixel(0, 1));  // clamped reads
    // Passing true gives up the readable pixels: from here getPixel throws and encodePng returns
    // no bytes.
    t->apply(true);
    EXPECT_FALSE(t->isReadable());
    EXPECT_THROW(t->getPixel(0, 0), std::logic_error);
    EXPECT_TRUE(encodePng(*t).empty());
    EXPECT_EQ(t->width(), 2);  // size survives
    EXPECT_TRUE(t->isA(Texture::kind));  // "any texture" loads accept it
    EXPECT_FALSE(t->isA(Texture2D::kind) && !t->isA(Asset::kind));
}

}  // namespace
