#pragma once
// Something that gives the mixed output of the playing audio for the span of module time that has just
// elapsed (the listener; a tone in tests). The recorder's audio input reads it once a frame.
#include <span>

namespace engine {

class AudioMix {
public:
    virtual ~AudioMix() = default;
    // Fills `out` (interleaved, `channels` samples per frame, at `sampleRate`) with the span ending now.
    virtual void mix(std::span<float> out, int sampleRate, int channels) = 0;
};

}  // namespace engine
