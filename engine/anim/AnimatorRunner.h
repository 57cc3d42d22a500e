#pragma once
// Steps every enabled animator on an active object in the animation phase, in creation order. Made by the
// first animator that wakes.
#include "engine/core/FramePhase.h"

namespace engine {

class Engine;

class AnimatorRunner {
public:
    explicit AnimatorRunner(Engine& engine);

private:
    void step();

    Engine& engine_;
    FramePhaseHook hook_;
};

}  // namespace engine
