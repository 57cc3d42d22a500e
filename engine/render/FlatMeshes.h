#pragma once
// Flat meshes for pictures, made in code (scenes that show a picture on a card or a wall need no mesh file):
// - a quad: a 1 × 1 square in the object's x-y plane, centred on it, showing a texture the right way round to a
//   viewer on its +z side (the side LookAt turns towards the viewer);
// - a plane: a 10 × 10 square in the x-z plane, centred on it, facing +y, its texture's u along +x and v along +z.
#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace engine {

std::unique_ptr<Mesh> makeQuadMesh(std::string name = "Quad");
std::unique_ptr<Mesh> makePlaneMesh(std::string name = "Plane");

}  // namespace engine
