#pragma once
// The renderer of a particle system, on the same object: its material is re-bound like any renderer's.
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystemRenderer : public Renderer {};

}  // namespace engine
