#include "engine/audio/AudioSource.h"

#include <cmath>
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
        float dt = static_cast<float>(engine_.clock().deltaNs() * 1e-9);
        for (auto& source : FindObjectsOfType<AudioSource>())
            if (auto* s = source.tryGet()) s->step(dt);
    }
    Engine& engine_;
    FramePhaseHook hook_;
};

}  // namespace

void AudioSource::setClip(Ref<AudioClip> clip) {
    if (clip.tryGet() != clip_.tryGet()) Stop();
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    if (!clip_ || !isActiveAndEnabled()) return;
    gameObject().engine().service<AudioRunner>();
    playing_ = true;
    time_ = 0.0f;
    ++playCount_;
}

void AudioSource::Stop() {
    playing_ = false;
    time_ = 0.0f;
}

void AudioSource::step(float dt) {
    if (!playing_) return;
    auto* clip = clip_.tryGet();
    float length = clip ? clip->length() : 0.0f;
    if (length <= 0.0f) return Stop();
    time_ += dt;
    // Frame times are float32 seconds: within a microsecond of the end counts as reached.
    if (time_ + 1e-6f < length) return;
    if (loop)
        time_ = std::fmod(time_, length);
    else
        Stop();
}

void AudioSource::cloneInto(Component& target, const CloneRemap&) const {
    auto& copy = static_cast<AudioSource&>(target);
    copy.clip_ = clip_;
    copy.loop = loop;
}

void AudioSource::readFields(const nlohmann::ordered_json& fields, const NodeTreeContext&) {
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
