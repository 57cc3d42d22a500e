/*
 * Rebuilds a model's representation in the physics world and changes the gravity settings the
 * model carries.
 */
#include "avatar/morph/MmdModelAdditions.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/mmd/MmdPhysicsWorld.h"

namespace avm::mmd {

void ResetPhysics(engine::MmdModel& model) {
    // This happens even when _resetPhysicsEngine then returns early, for instance because no
    // physics world exists.
    model.InitializeRigidBodies();
    _resetPhysicsEngine(model);
}

void _resetPhysicsEngine(engine::MmdModel& model) {
    if (!model.modelFile()) {
        engine::Log::warning(model.gameObject().name() + ":modelFile is nothing.");
        return;
    }
    if (model.physicsEngine != engine::MmdPhysicsEngine::None &&
        model.physicsEngine != engine::MmdPhysicsEngine::RigidBody)
        return;
    auto world = engine::MmdPhysicsWorld::instance();
    if (!world) return;
    if (model.physicsModel) {
        world->DestroyModel(model.physicsModel);
        // Cleared before CreateModel receives the model, so that it never sees a handle to the
        // destroyed representation.
        model.physicsModel.reset();
    }
    model.physicsModel = world->CreateModel(model);
}

void SetGravity(engine::MmdModel& model, float gravityScale, float gravityNoise, engine::Vector3 gravityDirection) {
    auto& property = model.physicsSettings.worldProperty;
    // World settings are optional; they are not created here just to hold gravity.
    if (!property) return;
    property->gravityScale = gravityScale;
    property->gravityNoise = gravityNoise;
    property->gravityDirection = gravityDirection;
}

}  // namespace avm::mmd
