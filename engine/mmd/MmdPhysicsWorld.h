#pragma once
// The physics world of MMD-format models: at most one in a scene (it may be absent). It makes and destroys
// models' representations and counts both; nothing is simulated and no thread is started.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/mmd/MmdPhysics.h"

namespace engine {

class MmdModel;

class MmdPhysicsWorld : public Behaviour {
public:
    // The world of the loaded scenes, none when there is none.
    static Ref<MmdPhysicsWorld> instance();

    std::shared_ptr<MmdPhysicsModel> CreateModel(MmdModel& model);
    void DestroyModel(const std::shared_ptr<MmdPhysicsModel>& model);

    int createdCount() const { return created_; }
    int destroyedCount() const { return destroyed_; }
    int liveModels() const { return created_ - destroyed_; }

private:
    int created_ = 0;
    int destroyed_ = 0;
    int nextHandle_ = 1;
};

}  // namespace engine
