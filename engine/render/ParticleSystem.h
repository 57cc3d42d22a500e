#pragma once
// A particle effect's timing: play from the start, stop, whether it is playing. A non-looping system stops
// playing once its duration has passed on the engine clock; a looping one plays until stopped.
#include "engine/core/Component.h"

namespace engine {

class ParticleSystemRenderer;

class ParticleSystem : public Component {
public:
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    float time() const { return time_; }

    float duration() const { return duration_; }
    // Only a positive duration is taken.
    void setDuration(float seconds);
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    // How many times Play() was called.
    int playCount() const { return playCount_; }

    // The renderer on the same object, none without one.
    Ref<ParticleSystemRenderer> renderer() const;

    // Advances the clock of a playing system (the animation phase of a frame).
    void step(float dt);

    void readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) override;
    void writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const override;

protected:
    void cloneInto(Component& target, const CloneRemap& remap) const override;

private:
    float duration_ = 5.0f;
    bool loop_ = true;
    bool playing_ = false;
    float time_ = 0.0f;
    int playCount_ = 0;
};

}  // namespace engine
