/*
 * Keeps the clock of a particle effect: Play restarts it at zero, step moves it on by the frame
 * time, and a non-looping system switches itself off at its duration.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/render/FieldJson.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleRunner.h"
#include "engine/render/ParticleSystemRenderer.h"

namespace engine {

void ParticleSystem::Play() {
    // Asking for the service makes sure a runner exists, since that is what calls step each frame.
    gameObject().engine().service<ParticleRunner>();
    playing_ = true;
    time_ = 0.0f;
    ++playCount_;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::setDuration(float seconds) {
    // Zero, negative and NaN values fail this test and leave the old duration, also for values
    // from readFields.
    if (seconds > 0.0f) duration_ = seconds;
}

Ref<ParticleSystemRenderer> ParticleSystem::renderer() const { return gameObject().GetComponent<ParticleSystemRenderer>(); }

void ParticleSystem::step(float dt) {
    if (!playing_) return;
    time_ += dt;
    // Frame times are float32 seconds: within a microsecond of the duration counts as reached.
    if (!loop_ && time_ + 1e-6f >= duration_) playing_ = false;
}

void ParticleSystem::cloneInto(Component& target, const CloneRemap&) const {
    // Only the settings are copied, so the clone of a playing system does not start out playing.
    auto& copy = static_cast<ParticleSystem&>(target);
    copy.duration_ = duration_;
    copy.loop_ = loop_;
}

void ParticleSystem::readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) {
    (void)context;
    setDuration(fields.value("duration", duration_));
    loop_ = fields.value("loop", loop_);
}

void ParticleSystem::writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const {
    (void)context;
    fields["duration"] = fields::number(duration_);
    fields["loop"] = loop_;
}

}  // namespace engine
