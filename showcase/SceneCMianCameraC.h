#pragma once
// On the showcase's main camera: touching a trigger zone ends the camera move where it is.
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/TriggerPoint.h"

namespace engine {
class Animator;
}

namespace avm {

class SceneCMianCameraC : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;
    void Start() override;
    void OnTriggerEnter();

private:
    std::optional<engine::TriggerPoint> trigger_;
};

}  // namespace avm
