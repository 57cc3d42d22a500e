#pragma once
// Marks the backdrop object of a 2D scene model: when it starts it registers its object as the camera rig's
// Scene2D, which the rig then turns with each camera pose.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace avm {

class Scene2D : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> scene2d;

    void Start() override;
};

}  // namespace avm
