#pragma once
// The MP4 file behind the recorder: H.264 video (yuv420p pictures, see YuvConverter) and AAC audio.
// Used from one thread at a time. Every step's failure is "step: cause"; after the first one, later writes do
// nothing and finish() reports it, having freed what it made either way.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/recorder/Recorder.h"
#include "engine/recorder/YuvConverter.h"

namespace engine {

class Mp4Writer {
public:
    Mp4Writer();
    ~Mp4Writer();
    Mp4Writer(const Mp4Writer&) = delete;
    Mp4Writer& operator=(const Mp4Writer&) = delete;

    std::optional<std::string> open(const RecorderSettings& settings);
    // The next picture; the encoder has taken what it needs of it when the call returns.
    void writeVideo(YuvPicture& picture);
    // Interleaved samples of the settings' channel count.
    void writeAudio(const float* samples, std::size_t frames);
    // A failure found outside the writer (converting a picture): later writes do nothing, finish() reports it.
    void fail(const std::string& error);
    // Flushes both encoders and writes the trailer.
    std::optional<std::string> finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
