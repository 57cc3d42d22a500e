#pragma once
// The MP4 file behind the recorder: H.264 video (yuv420p, converted from bottom-first RGBA) and AAC audio.
// Used from one thread at a time. Every step's failure is "step: cause"; after the first one, later writes do
// nothing and finish() reports it, having freed what it made either way.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/recorder/Recorder.h"

namespace engine {

class Mp4Writer {
public:
    Mp4Writer();
    ~Mp4Writer();
    Mp4Writer(const Mp4Writer&) = delete;
    Mp4Writer& operator=(const Mp4Writer&) = delete;

    std::optional<std::string> open(const RecorderSettings& settings);
    // width × height RGBA pixels, bottom row first.
    void writeVideo(const std::uint8_t* rgba);
    // Interleaved samples of the settings' channel count.
    void writeAudio(const float* samples, std::size_t frames);
    // Flushes both encoders and writes the trailer.
    std::optional<std::string> finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
