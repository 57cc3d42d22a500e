#pragma once
// A recorder for tests: it keeps a log of what it was given instead of encoding, and can be told to fail at
// start or when finishing. Finishing completes through the main-thread queue, as the real one does.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/recorder/Recorder.h"

namespace engine {

class FakeRecorder : public Recorder {
public:
    struct Log {
        int starts = 0;
        int videoFrames = 0;
        std::size_t audioFrames = 0;
        std::vector<std::uint32_t> frameSums;  // a checksum per video frame, to tell pictures apart
        int finishes = 0;
    };

    std::optional<std::string> failStart;   // the error start() reports
    std::optional<std::string> failFinish;  // the error finishing reports

    std::optional<std::string> start(const RecorderSettings& settings) override;
    bool isRecording() const override { return recording_; }
    void addVideoFrame(std::span<const std::uint8_t> rgba) override;
    void addAudio(std::span<const float> samples) override;
    std::shared_ptr<RecorderFinish> finish() override;

    const Log& log() const { return log_; }

private:
    bool recording_ = false;
    Log log_;
};

}  // namespace engine
