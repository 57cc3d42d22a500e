/*
 * Keeps a source's playback position as whole nanoseconds on the engine's clock. Play() resets the
 * position and makes sure a runner service exists; the runner then calls step() on the sources in
 * the animation phase, which wraps or stops them at the clip's end. No sound is produced here,
 * only the state a mixer reads.
 */
#include "engine/audio/AudioSource.h"

#include <cstdint>
#include <mutex>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/FieldJson.h"

namespace engine {

namespace {

// Advances every playing source on an active object in the animation phase. Made by the first Play().
class AudioRunner {
public:
    explicit AudioRunner(Engine& engine) : engine_(engine), hook_(engine, FramePhase::Animators, [this] { step(); }) {}

private:
    void step() {
        const std::int64_t dt = engine_.clock().deltaNs();
        for (auto& source : FindObjectsOfType<AudioSource>())
            if (auto* s = source.tryGet()) s->step(dt);
    }
    Engine& engine_;
    FramePhaseHook hook_;
};

}  // namespace

void AudioSource::setClip(Ref<AudioClip> clip) {
    // Compared by object, so setting the same clip again does not interrupt it.
    if (clip.tryGet() != clip_.tryGet()) Stop();
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    // Called for its effect: without a runner nothing here would advance timeNs_.
    gameObject().engine().service<AudioRunner>();
    playing_ = true;
    timeNs_ = 0;
    // Lets a reader notice a restart that happens while the source is already playing.
    ++playCount_;
}

void AudioSource::Stop() {
    playing_ = false;
    timeNs_ = 0;
}

void AudioSource::step(std::int64_t dtNs) {
    if (!playing_) return;
    auto* clip = clip_.tryGet();
    // Whole nanoseconds, so that a clip of 2 s ends exactly after 60 frames of 1/30 s.
    const std::int64_t lengthNs =
        clip && clip->frequency() > 0 ? static_cast<std::int64_t>(clip->samples()) * 1000000000 / clip->frequency() : 0;
    // Also taken when the clip has been destroyed, and it keeps the modulo below from dividing by
    // zero.
    if (lengthNs <= 0) return Stop();
    timeNs_ += dtNs;
    if (timeNs_ < lengthNs) return;
    // The modulo keeps the overshoot: a 2 s clip at 1.99 s stepped by 0.03 s goes on from 0.02 s.
    if (loop)
        timeNs_ %= lengthNs;
    else
        Stop();
}

// Playing state, position and play count are not copied here.
void AudioSource::cloneInto(Component& target, const CloneRemap&) const {
    auto& copy = static_cast<AudioSource&>(target);
    copy.clip_ = clip_;
    copy.loop = loop;
}

void AudioSource::readFields(const nlohmann::ordered_json& fields, const NodeTreeContext&) {
    // A missing "loop" keeps the current value.
    loop = fields.value("loop", loop);
}

void AudioSource::writeFields(nlohmann::ordered_json& fields, const NodeTreeContext&) const {
    if (auto* clip = clip_.tryGet()) fields["clip"] = clip->name();
    fields["loop"] = loop;
}

void registerAudioTypes() {
    static std::once_flag once;
    std::call_once(once, [] { ComponentRegistry::instance().add<AudioSource>("AudioSource"); });
}

}  // namespace engine
