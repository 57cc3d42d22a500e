#pragma once
// Stand-in for the model component of an MMD-format model runtime: the model file, an initialisation call,
// morphs by name, the physics choice and settings, the model's rigid bodies and its representation in the
// physics world.
//
// Initialize() makes the morphs from `morphNames` and from the blend shapes of the skinned meshes below the
// object (a blend shape's morph writes its weight to the mesh).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/mmd/MmdMorph.h"
#include "engine/mmd/MmdPhysics.h"

namespace engine {

class TextAsset;

class MmdModel : public Behaviour {
public:
    Ref<TextAsset> modelFile() const { return modelFile_; }
    void setModelFile(Ref<TextAsset> file) { modelFile_ = std::move(file); }

    void Initialize();
    int initializeCount() const { return initializeCount_; }
    // None when the model has no morph of that name.
    std::shared_ptr<MmdMorph> GetMorph(const std::string& name) const;
    std::vector<std::string> morphNames;

    MmdPhysicsEngine physicsEngine = MmdPhysicsEngine::None;
    MmdPhysicsSettings physicsSettings;
    std::vector<MmdRigidBody> rigidBodies;
    // The runtime's own rigid-body set-up from the model data (counted).
    void InitializeRigidBodies();
    int rigidBodyInitCount() const { return rigidBodyInits_; }
    // The model's representation in the physics world, none before one is made.
    std::shared_ptr<MmdPhysicsModel> physicsModel;

    void readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) override;
    void writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const override;

protected:
    void cloneInto(Component& target, const CloneRemap& remap) const override;

private:
    Ref<TextAsset> modelFile_;
    std::vector<std::shared_ptr<MmdMorph>> morphs_;
    int initializeCount_ = 0;
    int rigidBodyInits_ = 0;
};

}  // namespace engine
