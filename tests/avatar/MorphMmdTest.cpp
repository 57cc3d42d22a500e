// The players on the MMD model runtime's component, and the module's physics reset of such models.
#include <gtest/gtest.h>

#include "avatar/morph/MmdModelAdditions.h"
#include "avatar/morph/TavioMorphManager.h"
#include "avatar/morph/TavioMorphPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/mmd/MmdMorph.h"
#include "engine/mmd/MmdPhysicsWorld.h"
#include "engine/resources/AssetStore.h"
#include "engine/resources/TextAsset.h"
#include "engine/testing/EngineTest.h"

namespace avm {
namespace {

// Uses the engine's real model component in place of a fake, so that the binding between player
// and component is covered.
class MorphMmdTest : public engine::testing::EngineTest {
protected:
    // Without the file the model is still a complete component; only its model file is unset,
    // which is the case ResetPhysics has to report.
    engine::Ref<engine::MmdModel> makeModel(bool withFile) {
        auto go = engine::GameObject::Create("Actor");
        auto model = go->AddComponent<engine::MmdModel>();
        model->morphNames = {"smile"};
        if (withFile) model->setModelFile(engine().assets().add(std::make_unique<engine::TextAsset>("actor", "pmx")));
        return model;
    }
};

TEST_F(MorphMmdTest, PlayerBindsTheModelOfItsObject) {
    // The manager holds the definitions that the player looks up by name, so it is created and
    // filled first.
    auto manager = engine::GameObject::Create("TavioMorphManager")->AddComponent<TavioMorphManager>();
    manager->InitData(R"({"data":[{"_Time":1,"_morphname":"s","_cmds":[{"morphName":"smile","morphWeight":1,"morphSpeed":0}]}]})");
    auto model = makeModel(true);
    auto player = model->gameObject().AddComponent<TavioMorphPlayer>();
    // No setModel call comes before this: Setup has to find the model component on the player's
    // own object and initialize it once.
    player->Setup();
    EXPECT_EQ(model->initializeCount(), 1);
    player->PlayMorph("s");
    // With morphSpeed 0 the target weight is reached in a single frame.
    runFrames(1);
    EXPECT_FLOAT_EQ(model->GetMorph("smile")->weight(), 1);
    // A morph carries two weights, and the player must write both.
    EXPECT_FLOAT_EQ(model->GetMorph("smile")->weight2(), 1);
    player->resetAll();
    EXPECT_FLOAT_EQ(model->GetMorph("smile")->weight(), 0);
}

TEST_F(MorphMmdTest, ResetPhysicsGivesAFreshRepresentation) {
    auto world = engine::GameObject::Create("PhysicsWorld")->AddComponent<engine::MmdPhysicsWorld>();
    auto model = makeModel(true);
    // The test creates the first representation itself; the reset must destroy it and create a
    // second, hence one destroyed, one alive and a new handle.
    model->physicsModel = world->CreateModel(*model);
    const int before = model->physicsModel->handle;
    mmd::ResetPhysics(*model);
    EXPECT_EQ(model->rigidBodyInitCount(), 1);
    EXPECT_EQ(world->destroyedCount(), 1);
    EXPECT_EQ(world->liveModels(), 1);
    EXPECT_NE(model->physicsModel->handle, before);

    model->physicsEngine = engine::MmdPhysicsEngine::Other;
    mmd::ResetPhysics(*model);
    // Still 2, one made by the test and one by the first reset, so the second reset created
    // nothing.
    EXPECT_EQ(world->createdCount(), 2) << "another engine's models are left alone";
}

TEST_F(MorphMmdTest, ResetPhysicsWithoutFileOrWorld) {
    auto bare = makeModel(false);
    mmd::ResetPhysics(*bare);
    EXPECT_TRUE(log.contains("Actor:modelFile is nothing."));
    // The missing file is logged, but the rigid bodies are set up all the same.
    EXPECT_EQ(bare->rigidBodyInitCount(), 1);
    auto model = makeModel(true);
    mmd::ResetPhysics(*model);
    EXPECT_EQ(model->rigidBodyInitCount(), 1);
    EXPECT_FALSE(model->physicsModel) << "no physics world";
}

TEST_F(MorphMmdTest, GravityGoesToTheModelsOwnWorldSettings) {
    auto model = makeModel(true);
    mmd::SetGravity(*model, 2, 0.5f, {0, 0, -1});
    // Settings of its own are a precondition: without them the call does nothing and does not
    // create them.
    EXPECT_FALSE(model->physicsSettings.worldProperty);
    model->physicsSettings.worldProperty = std::make_unique<engine::MmdWorldProperty>();
    mmd::SetGravity(*model, 2, 0.5f, {0, 0, -1});
    EXPECT_FLOAT_EQ(model->physicsSettings.worldProperty->gravityScale, 2);
    EXPECT_FLOAT_EQ(model->physicsSettings.worldProperty->gravityNoise, 0.5f);
    EXPECT_FLOAT_EQ(model->physicsSettings.worldProperty->gravityDirection.z, -1);
}

}  // namespace
}  // namespace avm
