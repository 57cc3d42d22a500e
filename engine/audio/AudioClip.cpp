/*
 * Holds a sound's interleaved samples in a buffer sized once at construction; reads wrap around
 * its end, writes stop there.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

// data_ is sized from the clamped members, which are initialised before it: a negative frame count
// gives an empty clip.
AudioClip::AudioClip(std::string name, int frames, int channels, int frequency, bool stream)
    : Asset(std::move(name)),
      frames_(std::max(0, frames)),
      channels_(std::max(1, channels)),
      frequency_(frequency),
      stream_(stream),
      data_(static_cast<size_t>(frames_) * static_cast<size_t>(channels_), 0.0f) {}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, int frames, int channels, int frequency, bool stream) {
    return std::make_unique<AudioClip>(std::move(name), frames, channels, frequency, stream);
}

bool AudioClip::GetData(std::span<float> out, int offsetFrames) const {
    if (data_.empty() || offsetFrames < 0) return false;
    // Wraps in samples: with 4 stereo frames (8 samples), offset 5 gives 10 % 8 = 2, the start of
    // frame 1.
    size_t start = (static_cast<size_t>(offsetFrames) * channels_) % data_.size();
    for (size_t i = 0; i < out.size(); ++i) out[i] = data_[(start + i) % data_.size()];
    return true;
}

bool AudioClip::SetData(std::span<const float> in, int offsetFrames) {
    if (offsetFrames < 0) return false;
    size_t start = static_cast<size_t>(offsetFrames) * channels_;
    if (start >= data_.size()) return false;
    // Never grows the clip; excess input is cut.
    size_t n = std::min(in.size(), data_.size() - start);
    std::copy_n(in.begin(), n, data_.begin() + static_cast<std::ptrdiff_t>(start));
    return true;
}

}  // namespace engine
