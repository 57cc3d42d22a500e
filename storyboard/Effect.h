#pragma once
// A particle effect of a shot (an instance of an effect model). The director keeps them by effect name:
// Init makes it stopped; each shot start sets its duration and loop flag and plays it; the shot's finish test
// waits while a non-looping one still plays.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace avm {

class Effect : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> m_obj;
    engine::Ref<engine::ParticleSystem> m_particle;
    std::string m_name;
    std::string m_bdname;

    // Keeps object, name and bundle name; finds the object's particle system (the object's own, else the
    // first below it) and stops it.
    void Init(const std::string& name, engine::Ref<engine::GameObject> o, const std::string& bdname);
    void Play();
    bool Playing() const;
    void Active(bool show);
    // A duration of 0 or less keeps the effect model's own.
    void setDurtionLoop(float dur, bool loop);
};

}  // namespace avm
