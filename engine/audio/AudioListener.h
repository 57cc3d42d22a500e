#pragma once
// The scene's ears: it mixes what the playing sources sound like for the span that has just elapsed, each clip
// resampled to the output rate and channel count (ClipResampler), summed and clipped to -1..1. Each source
// keeps its resampler while it plays, so the spans of consecutive frames join seamlessly. Output settings:
// sample rate and speaker mode.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/audio/AudioMix.h"
#include "engine/audio/ClipResampler.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour, public AudioMix {
public:
    static constexpr int kDefaultSampleRate = 48'000;
    int outputSampleRate = kDefaultSampleRate;
    int outputChannels = 2;  // 1 mono, 2 stereo

    void mix(std::span<float> out, int sampleRate, int channels) override;

private:
    struct Voice {
        int playCount = 0;
        std::unique_ptr<ClipResampler> resampler;
    };
    std::unordered_map<std::uint64_t, Voice> voices_;  // by the source's instance id
};

}  // namespace engine
