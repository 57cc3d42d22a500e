#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

// The clip's sample of `channel` at `seconds` into it, between its two neighbours; silence outside the clip.
float sampleAt(const AudioClip& clip, double seconds, int channel, bool loop) {
    const int frames = clip.samples();
    if (frames <= 0 || clip.frequency() <= 0) return 0.0f;
    double position = seconds * clip.frequency();
    if (position < 0 && position > -1) position = 0;  // the clock's rounding at the clip's start
    if (loop) position = std::fmod(std::fmod(position, frames) + frames, frames);
    if (position < 0 || position >= frames) return 0.0f;
    const int first = static_cast<int>(position);
    const int second = first + 1 < frames ? first + 1 : (loop ? 0 : first);
    const auto fraction = static_cast<float>(position - first);
    const int ch = std::min(channel, clip.channels() - 1);
    const auto& data = clip.data();
    const float a = data[static_cast<std::size_t>(first) * clip.channels() + ch];
    const float b = data[static_cast<std::size_t>(second) * clip.channels() + ch];
    return a + (b - a) * fraction;
}

}  // namespace

void AudioListener::mix(std::span<float> out, int sampleRate, int channels) {
    std::fill(out.begin(), out.end(), 0.0f);
    if (sampleRate <= 0 || channels <= 0) return;
    const std::size_t frames = out.size() / static_cast<std::size_t>(channels);
    const double span = static_cast<double>(frames) / sampleRate;
    for (const auto& source : FindObjectsOfType<AudioSource>()) {
        if (!source->isPlaying() || !source->clip()) continue;
        const AudioClip& clip = *source->clip();
        // The source's time is where it is now: the span ends there.
        const double start = source->time() - span;
        for (std::size_t i = 0; i < frames; ++i) {
            const double at = start + static_cast<double>(i) / sampleRate;
            for (int c = 0; c < channels; ++c) {
                float value;
                if (channels == 1 && clip.channels() > 1)
                    value = 0.5f * (sampleAt(clip, at, 0, source->loop) + sampleAt(clip, at, 1, source->loop));
                else
                    value = sampleAt(clip, at, c, source->loop);
                out[i * channels + c] += value;
            }
        }
    }
    for (float& v : out) v = std::clamp(v, -1.0f, 1.0f);
}

}  // namespace engine
