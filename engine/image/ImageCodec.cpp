/*
 * Converts between PNG or JPEG bytes and RGBA textures. Decoding picks the codec from the leading
 * bytes; encoding starts from a readable texture. Files run top row first and textures bottom row
 * first, so each path flips the rows once: PNG through a negative stride, JPEG by copying. The
 * JPEG helpers work on plain top-down buffers and turn libjpeg's error jumps into a false return,
 * which callers report as a null texture or an empty vector.
 */
#include "engine/image/ImageCodec.h"

#include <png.h>
// jpeglib.h needs size_t and FILE declared first.
#include <cstdio>
#include <csetjmp>
#include <cstring>
#include <jpeglib.h>

namespace engine {
namespace {

// 2^28 is 268,435,456 pixels, or 1 GiB at four bytes each. A 16384 x 16384 image is exactly at the
// limit and passes.
constexpr size_t kMaxPixels = size_t{1} << 28;  // refuse absurd sizes from a hostile header

// mgr must stay the first member: libjpeg knows only its address, and jpegErrorExit casts that
// back to the whole struct.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// libjpeg does not expect error_exit to return, so this jumps back to the setjmp of the running
// helper.
void jpegErrorExit(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void jpegSilence(j_common_ptr, int) {}

// Decodes into `rows` (top row first) without C++ objects on the frame, since libjpeg reports errors by longjmp.
bool readJpeg(const std::uint8_t* data, size_t size, std::vector<std::uint8_t>& rows, int& width, int& height) {
    jpeg_decompress_struct info;
    JpegError err;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegSilence;
    // Fatal libjpeg errors in the calls below resume here, so the jump target must be set before
    // the first of them.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Must be chosen between reading the header and starting decompression. This libjpeg-turbo
    // format gives four bytes per pixel with opaque alpha, ready for a texture.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    // Checked before rows is sized, so an oversized image costs no pixel buffer here.
    if (static_cast<size_t>(width) * height > kMaxPixels) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    rows.resize(static_cast<size_t>(width) * height * 4);
    // jpeg_read_scanlines advances output_scanline, so the row address is worked out anew on each
    // pass.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rows.data() + static_cast<size_t>(info.output_scanline) * width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    // A file cut short gives a warning and grey rows, not an error: treat it as damaged.
    bool complete = info.err->num_warnings == 0;
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return complete;
}

// Expects tightly packed rows of width * 3 bytes. out is written only on success.
bool writeJpeg(const std::uint8_t* rgbTopDown, int width, int height, int quality, std::vector<std::uint8_t>& out) {
    jpeg_compress_struct info;
    JpegError err;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return false;
    }
    jpeg_create_compress(&info);
    // libjpeg allocates the buffer with malloc and may replace it as it grows; buffer and size are
    // final only after jpeg_finish_compress. Hence the copy and the free at the end.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space and reset the quantisation tables, so this comes after
    // the colour space and before the quality.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The cast only satisfies the parameter type; libjpeg reads the row.
        JSAMPROW row = const_cast<std::uint8_t*>(rgbTopDown) + static_cast<size_t>(info.next_scanline) * width * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    out.assign(buffer, buffer + size);
    std::free(buffer);
    return true;
}

}  // namespace

// The length tests come first, so short or empty input is Unknown and is never read past its end.
ImageFormat detectImageFormat(std::span<const std::uint8_t> b) {
    static constexpr std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() >= 8 && std::memcmp(b.data(), png, 8) == 0) return ImageFormat::Png;
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

// Null covers both an unknown format and a failed decode.
std::unique_ptr<Texture2D> decodeImage(std::span<const std::uint8_t> bytes) {
    switch (detectImageFormat(bytes)) {
        case ImageFormat::Png: return decodePng(bytes);
        case ImageFormat::Jpeg: return decodeJpeg(bytes);
        case ImageFormat::Unknown: break;
    }
    return nullptr;
}

std::unique_ptr<Texture2D> decodePng(std::span<const std::uint8_t> bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // Reads just the header. Width and height are known from here, while the pixels wait for
    // png_image_finish_read in the format set below.
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return nullptr;
    image.format = PNG_FORMAT_RGBA;
    if (static_cast<size_t>(image.width) * image.height > kMaxPixels) {
        png_image_free(&image);
        return nullptr;
    }
    auto texture = std::make_unique<Texture2D>(static_cast<int>(image.width), static_cast<int>(image.height));
    auto pixels = texture->rawData();
    // A negative stride stores the file's top row last, giving the bottom-up layout.
    auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    // Even with a negative stride, libpng takes the start of the buffer, not its last row.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), stride, nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    return texture;
}

// Decodes into a separate top-down buffer first, so a texture is created only once readJpeg has
// succeeded.
std::unique_ptr<Texture2D> decodeJpeg(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> rows;
    int width = 0, height = 0;
    if (bytes.empty() || !readJpeg(bytes.data(), bytes.size(), rows, width, height)) return nullptr;
    auto texture = std::make_unique<Texture2D>(width, height);
    auto pixels = texture->rawData();
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    // With height 3, texture row 0 is taken from file row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * rowBytes,
                    rows.data() + static_cast<size_t>(height - 1 - y) * rowBytes, rowBytes);
    return texture;
}

// An unreadable or zero-sized texture gives an empty vector, as does a libpng failure.
std::vector<std::uint8_t> encodePng(const Texture2D& texture) {
    if (!texture.isReadable() || texture.width() == 0 || texture.height() == 0) return {};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(texture.width());
    image.height = static_cast<png_uint_32>(texture.height());
    image.format = PNG_FORMAT_RGBA;
    auto pixels = texture.rawData();
    auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    png_alloc_size_t size = 0;
    // A null buffer makes libpng only measure the output; the second call writes into a vector of
    // that size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), stride, nullptr)) return {};
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), stride, nullptr)) return {};
    // The second call stores the number of bytes written in size.
    out.resize(size);
    return out;
}

// Alpha is dropped, not blended, so a transparent pixel keeps its stored colour.
std::vector<std::uint8_t> encodeJpeg(const Texture2D& texture, int quality) {
    if (!texture.isReadable() || texture.width() == 0 || texture.height() == 0) return {};
    const int w = texture.width(), h = texture.height();
    auto pixels = texture.rawData();
    std::vector<std::uint8_t> rgb(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // For a 2 x 3 texture, x 1 and y 0 read from byte (2 * 2 + 1) * 4 = 20 and write to
            // byte 3.
            const auto* src = &pixels[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
            auto* dst = &rgb[(static_cast<size_t>(y) * w + x) * 3];
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
        }
    std::vector<std::uint8_t> out;
    if (!writeJpeg(rgb.data(), w, h, quality, out)) return {};
    return out;
}

}  // namespace engine
