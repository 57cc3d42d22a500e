/*
 * Mixes one span by having each playing source's resampler add into a zeroed buffer. voices_
 * carries the resamplers from call to call and is rebuilt each time from the sources still
 * playing.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace engine {

void AudioListener::mix(std::span<float> out, int sampleRate, int channels) {
    std::fill(out.begin(), out.end(), 0.0f);
    if (sampleRate <= 0 || channels <= 0) return;
    const std::size_t frames = out.size() / static_cast<std::size_t>(channels);
    const double span = static_cast<double>(frames) / sampleRate;
    std::unordered_map<std::uint64_t, Voice> playing;
    for (const auto& ref : FindObjectsOfType<AudioSource>()) {
        auto* source = ref.tryGet();
        if (!source || !source->isPlaying() || !source->clip()) continue;
        const AudioClip& clip = *source->clip();
        auto found = voices_.find(source->instanceId());
        Voice voice = found != voices_.end() ? std::move(found->second) : Voice{};
        // A different play count means Play() ran again, so the clip needs a fresh stream even
        // when clip, loop flag and output format are the same.
        if (!voice.resampler || voice.playCount != source->playCount() ||
            !voice.resampler->matches(clip, source->loop, sampleRate, channels))
            voice = Voice{source->playCount(), std::make_unique<ClipResampler>(clip, source->loop, sampleRate, channels)};
        // The source's time is where it is now: the span ends there.
        voice.resampler->addInto(out, source->time() - span);
        playing.emplace(source->instanceId(), std::move(voice));
    }
    voices_ = std::move(playing);  // the sources that stopped let theirs go
    // Clamped once, after the sum, so the order of the sources does not change where clipping
    // occurs: 0.8 + 0.7 comes out as 1.0.
    for (float& v : out) v = std::clamp(v, -1.0f, 1.0f);
}

}  // namespace engine
