#pragma once
// The module's additions to the MMD-format model runtime: a physics reset that gives a model a fresh
// representation in the physics world (used when recording begins and when playback is over), and gravity
// settings.
#include "engine/base/Vector3.h"
#include "engine/mmd/MmdModel.h"

namespace avm::mmd {

// Re-initialises the model's rigid bodies, then _resetPhysicsEngine.
void ResetPhysics(engine::MmdModel& model);
// Without a model file: logs "<object name>:modelFile is nothing." and keeps the physics. Otherwise, when the
// model uses no or the rigid-body engine and a physics world exists: its old representation is destroyed and a
// new one made.
void _resetPhysicsEngine(engine::MmdModel& model);
// Sets the gravity of the model's own world settings; nothing when it has none.
void SetGravity(engine::MmdModel& model, float gravityScale, float gravityNoise, engine::Vector3 gravityDirection);

}  // namespace avm::mmd
