#pragma once
// Turns the camera's bottom-first RGBA pictures into the yuv420p pictures the H.264 encoder takes. The scaler
// splits each picture into slices over threads of its own; the rows are read bottom up in place, so the
// flip costs no copy.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct AVFrame;
struct SwsContext;

namespace engine {

// A yuv420p picture, made once and reused frame after frame.
class YuvPicture {
public:
    YuvPicture(int width, int height);
    ~YuvPicture();
    YuvPicture(const YuvPicture&) = delete;
    YuvPicture& operator=(const YuvPicture&) = delete;

    // Null when the picture could not be allocated.
    AVFrame* frame() { return frame_; }

private:
    AVFrame* frame_;
};

class YuvConverter {
public:
    YuvConverter() = default;
    ~YuvConverter();
    YuvConverter(const YuvConverter&) = delete;
    YuvConverter& operator=(const YuvConverter&) = delete;

    // `threads` slices at once (0: as many as the machine has cores).
    std::optional<std::string> open(int width, int height, int threads);
    // width × height RGBA pixels, bottom row first, into `out` (top row first). The error as "step: cause".
    std::optional<std::string> convert(const std::uint8_t* rgba, YuvPicture& out);

private:
    int width_ = 0;
    int height_ = 0;
    SwsContext* context_ = nullptr;
    AVFrame* source_ = nullptr;
};

}  // namespace engine
