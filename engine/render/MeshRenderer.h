#pragma once
// A plain mesh renderer: materials and bounds only.
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {};

}  // namespace engine
