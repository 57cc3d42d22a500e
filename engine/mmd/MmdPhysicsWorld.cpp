#include "engine/mmd/MmdPhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/mmd/MmdModel.h"

namespace engine {

Ref<MmdPhysicsWorld> MmdPhysicsWorld::instance() { return FindObjectOfType<MmdPhysicsWorld>(); }

std::shared_ptr<MmdPhysicsModel> MmdPhysicsWorld::CreateModel(MmdModel& model) {
    auto representation = std::make_shared<MmdPhysicsModel>();
    representation->handle = nextHandle_++;
    ++created_;
    int body = 1;
    for (auto& rigidBody : model.rigidBodies) rigidBody.handle = representation->handle * 1000 + body++;
    return representation;
}

void MmdPhysicsWorld::DestroyModel(const std::shared_ptr<MmdPhysicsModel>& model) {
    if (!model || model->handle == 0) return;
    model->handle = 0;
    ++destroyed_;
}

}  // namespace engine
