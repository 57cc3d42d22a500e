#pragma once
// Put on a camera object, it lets pointer events reach 3D objects through their colliders. Without an
// enabled one in the scene, presses on 3D objects go nowhere.
#include "engine/core/Behaviour.h"

namespace engine {

class PhysicsRaycaster : public Behaviour {};

}  // namespace engine
