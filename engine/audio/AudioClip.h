#pragma once
// A sound: interleaved float samples, a channel count and a sample rate. length = frames / frequency.
//
//   auto clip = AudioClip::Create("RecVoice", 15 * 11000, 1, 11000, false);
//   clip->SetData(samples, 0);  clip->GetData(buffer, 0);
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/resources/Asset.h"

namespace engine {

class AudioClip : public Asset {
public:
    static constexpr AssetKind kind{"AudioClip", &Asset::kind};
    const AssetKind& assetKind() const override { return kind; }

    AudioClip(std::string name, int frames, int channels, int frequency, bool stream);
    static std::unique_ptr<AudioClip> Create(std::string name, int frames, int channels, int frequency, bool stream);

    // Sample frames (one sample per channel each).
    int samples() const { return frames_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    float length() const { return frequency_ > 0 ? static_cast<float>(frames_) / static_cast<float>(frequency_) : 0.0f; }
    bool isStream() const { return stream_; }
    bool is3D() const { return is3D_; }
    void setIs3D(bool on) { is3D_ = on; }

    // Copies samples from frame `offsetFrames` into `out` (as many as fit, wrapping at the end like a
    // looping source would); false when the clip has no data.
    bool GetData(std::span<float> out, int offsetFrames) const;
    // Writes samples from frame `offsetFrames`; whatever lies past the end is dropped. False when nothing fits.
    bool SetData(std::span<const float> in, int offsetFrames);
    const std::vector<float>& data() const { return data_; }

private:
    int frames_;
    int channels_;
    int frequency_;
    bool stream_;
    bool is3D_ = false;
    std::vector<float> data_;
};

}  // namespace engine
