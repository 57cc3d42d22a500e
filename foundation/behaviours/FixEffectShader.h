#pragma once
// Re-binds the material of every particle system's renderer among the loaded objects to the run-time shader
// of the same name, once, when it is created.
#include "engine/core/Behaviour.h"

namespace avm {

class FixEffectShader : public engine::Behaviour {
public:
    void Awake() override;
};

}  // namespace avm
