#pragma once
// Physics records of an MMD-format model: the physics engine it asks for, its world settings, and the
// handles the physics world gives out. Nothing is simulated; the handles count their resets.
#include <memory>

#include "engine/base/Vector3.h"

namespace engine {

// The physics engine a model asks for: none, the rigid-body engine the physics world runs, or another one
// the world does not run.
enum class MmdPhysicsEngine { None = 0, RigidBody = 1, Other = 2 };

struct MmdWorldProperty {
    float gravityScale = 1.0f;
    float gravityNoise = 0.0f;
    Vector3 gravityDirection{0, -1, 0};
};

struct MmdPhysicsSettings {
    // Absent when the model does not set its own world.
    std::unique_ptr<MmdWorldProperty> worldProperty;
};

// A native handle in the physics world; reset() counts while the handle is set.
struct MmdNativeHandle {
    int handle = 0;
    int resets = 0;
    void reset() {
        if (handle != 0) ++resets;
    }
};

// A model's representation in the physics world.
struct MmdPhysicsModel : MmdNativeHandle {};
// One rigid body of a model.
struct MmdRigidBody : MmdNativeHandle {};

}  // namespace engine
