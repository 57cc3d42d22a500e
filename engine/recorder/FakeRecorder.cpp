#include "engine/recorder/FakeRecorder.h"


namespace engine {

std::optional<std::string> FakeRecorder::start(const RecorderSettings& settings) {
    if (recording_) return "start: already recording";
    if (failStart) return failStart;
    settings_ = settings;
    recording_ = true;
    ++log_.starts;
    return std::nullopt;
}

void FakeRecorder::addVideoFrame(std::span<const std::uint8_t> rgba) {
    if (!recording_) return;
    std::uint32_t sum = 0;
    for (std::uint8_t byte : rgba) sum = sum * 31 + byte;
    log_.frameSums.push_back(sum);
    ++log_.videoFrames;
}

void FakeRecorder::addAudio(std::span<const float> samples) {
    if (!recording_ || settings_.audioChannels <= 0) return;
    log_.audioFrames += samples.size() / static_cast<std::size_t>(settings_.audioChannels);
}

std::shared_ptr<RecorderFinish> FakeRecorder::finish() {
    auto done = std::make_shared<RecorderFinish>(settings_.path);
    done->settle(recording_ ? failFinish : std::optional<std::string>("finish without start"));
    if (recording_) ++log_.finishes;
    recording_ = false;
    return done;
}

}  // namespace engine
