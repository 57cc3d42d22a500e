#pragma once
// Advances the clocks of the particle systems on active objects in the animation phase. Made by the first
// Play() of a particle system.
#include "engine/core/FramePhase.h"

namespace engine {

class Engine;

class ParticleRunner {
public:
    explicit ParticleRunner(Engine& engine);

private:
    void step();

    Engine& engine_;
    FramePhaseHook hook_;
};

}  // namespace engine
