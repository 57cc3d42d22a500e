#pragma once
// A flat picture card: a 1 × 1 square in the object's x-y plane, centred on it, that shows a texture the right
// way round to a viewer on its +z side (the side LookAt turns towards the viewer).
#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace engine {

std::unique_ptr<Mesh> makeQuadMesh(std::string name = "Quad");

}  // namespace engine
