#pragma once
// Canonical JSON of a subtree for table and golden tests: per object its name, active flag, local pose and
// the state of its engine components (renderers with their materials' properties, blend weights, animator
// state, colliders, UI widgets), then its children in order. Floats are written as their shortest float32
// text; blend weights list only the shapes that are not 0; maps are sorted by name.
#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class Material;

nlohmann::ordered_json dumpState(const GameObject& root);
nlohmann::ordered_json dumpMaterial(const Material& material);

}  // namespace engine
