#pragma once
// The scene's ears: it mixes what the playing sources sound like for the span that has just elapsed, each clip
// resampled to the output rate (linear), its channels mapped to the output's (mono to both sides, stereo
// averaged for a mono output), summed and clipped to -1..1. Output settings: sample rate and speaker mode.
#include "engine/audio/AudioMix.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour, public AudioMix {
public:
    static constexpr int kDefaultSampleRate = 48'000;
    int outputSampleRate = kDefaultSampleRate;
    int outputChannels = 2;  // 1 mono, 2 stereo

    void mix(std::span<float> out, int sampleRate, int channels) override;
};

}  // namespace engine
