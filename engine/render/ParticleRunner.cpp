/*
 * In the Animators phase, turns the engine clock's nanosecond delta into float seconds and steps
 * each particle system it finds by that amount.
 */
#include "engine/render/ParticleRunner.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

ParticleRunner::ParticleRunner(Engine& engine)
    : engine_(engine), hook_(engine, FramePhase::Animators, [this] { step(); }) {}

void ParticleRunner::step() {
    float dt = static_cast<float>(engine_.clock().deltaNs() * 1e-9);
    for (auto& system : FindObjectsOfType<ParticleSystem>())
        if (auto* s = system.tryGet()) s->step(dt);
}

}  // namespace engine
