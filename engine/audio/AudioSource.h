#pragma once
// A sound source on a scene object: a clip, a loop flag, play from the start, stop. It plays on the engine's
// clock (advanced in the animation phase): a source that does not loop stops once the clip's length has
// passed; a looping one wraps its time. It stops when it is disabled or its object is deactivated, and when
// its clip is destroyed.
//
//   auto source = go->GetComponent<AudioSource>();
//   if (!source) source = go->AddComponent<AudioSource>();
//   source->setClip(clip);  source->loop = false;  source->Play();
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    bool loop = false;

    Ref<AudioClip> clip() const { return clip_; }
    // Changing the clip stops the source.
    void setClip(Ref<AudioClip> clip);

    // From the start; nothing without a clip (or while the source is not active and enabled).
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the clip.
    float time() const { return static_cast<float>(static_cast<double>(timeNs_) * 1e-9); }
    // How many times Play() started the clip.
    int playCount() const { return playCount_; }

    // Advances a playing source (the engine's audio timer).
    void step(std::int64_t dtNs);

    void OnDisable() override { Stop(); }

    void readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) override;
    void writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const override;

protected:
    void cloneInto(Component& target, const CloneRemap& remap) const override;

private:
    Ref<AudioClip> clip_;
    bool playing_ = false;
    std::int64_t timeNs_ = 0;
    int playCount_ = 0;
};

// Registers AudioSource under its type name for node-tree files (idempotent).
void registerAudioTypes();

}  // namespace engine
