/*
 * Wraps the one particle system found by Init; without one, Play and setDurtionLoop do nothing and
 * Playing is false, so a wait on it ends at once, while Active still works on the object.
 */
#include "storyboard/Effect.h"

namespace avm {

void Effect::Init(const std::string& name, engine::Ref<engine::GameObject> o, const std::string& bdname) {
    m_obj = std::move(o);
    m_name = name;
    m_bdname = bdname;
    m_particle = m_obj ? m_obj->GetComponentInChildren<engine::ParticleSystem>(true) : engine::Ref<engine::ParticleSystem>{};
    if (m_particle) m_particle->Stop();
}

void Effect::Play() {
    if (m_particle) m_particle->Play();
}

bool Effect::Playing() const { return m_particle && m_particle->isPlaying(); }

void Effect::Active(bool show) {
    if (m_obj) m_obj->SetActive(show);
}

void Effect::setDurtionLoop(float dur, bool loop) {
    if (!m_particle) return;
    m_particle->setDuration(dur);  // takes only a positive duration
    m_particle->setLoop(loop);
}

}  // namespace avm
