/*
 * Checks the MMD model component and its physics world against a real engine, without any model
 * file. The first test builds an actor with a face child, so that initializing the model gathers
 * morphs from its own names and from the child mesh's blend shapes. The second follows a physics
 * model handle through creation, reset and destruction, using the world's and the handle's
 * counters to show which calls took effect.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/mmd/MmdModel.h"
#include "engine/mmd/MmdPhysicsWorld.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/resources/AssetStore.h"

TEST(MmdModel, MorphsByNameWithTwoWeightsMirroredOntoBlendShapes) {
    engine::Engine engine;
    auto model = engine::GameObject::Create("mmd_actor");
    auto face = engine::GameObject::Create("face");
    face->transform().SetParent(&model->transform(), false);
    // The order of these names sets the blend shape indices, so まばたき is index 0 in the check
    // below.
    auto mesh = engine.assets().add(std::make_unique<engine::Mesh>("face", std::vector<std::string>{"まばたき", "あ"}));
    auto skinned = face->AddComponent<engine::SkinnedMeshRenderer>();
    skinned->setSharedMesh(mesh);
    auto mmd = model->AddComponent<engine::MmdModel>();
    // This name has no blend shape on the mesh, so finding it later shows that a morph can exist
    // by name alone. Both sources must be in place before Initialize.
    mmd->morphNames = {"笑い"};
    mmd->Initialize();
    EXPECT_EQ(mmd->initializeCount(), 1);

    auto blink = mmd->GetMorph("まばたき");
    ASSERT_TRUE(blink);
    blink->setWeight(0.5f);
    blink->setWeight2(0.25f);
    EXPECT_EQ(blink->weight(), 0.5f);
    EXPECT_EQ(blink->weight2(), 0.25f);
    // Blend shapes run from 0 to 100, so 0.5 becomes 50. The second weight of 0.25 is not added
    // in, or this would read 75.
    EXPECT_EQ(skinned->GetBlendShapeWeight(0), 50.0f);
    auto laugh = mmd->GetMorph("笑い");
    ASSERT_TRUE(laugh);
    laugh->setWeight(1);
    EXPECT_FALSE(mmd->GetMorph("怒り"));
}

TEST(MmdPhysicsWorld, MayBeAbsentAndCountsRepresentationsAndResets) {
    engine::Engine engine;
    EXPECT_FALSE(engine::MmdPhysicsWorld::instance());
    auto world = engine::GameObject::Create("physics")->AddComponent<engine::MmdPhysicsWorld>();
    EXPECT_EQ(engine::MmdPhysicsWorld::instance(), world);

    auto mmd = engine::GameObject::Create("actor")->AddComponent<engine::MmdModel>();
    mmd->rigidBodies.resize(2);
    mmd->InitializeRigidBodies();
    EXPECT_EQ(mmd->rigidBodyInitCount(), 1);
    mmd->physicsModel = world->CreateModel(*mmd);
    ASSERT_TRUE(mmd->physicsModel);
    EXPECT_NE(mmd->physicsModel->handle, 0);
    mmd->physicsModel->reset();
    mmd->rigidBodies[1].reset();
    EXPECT_EQ(mmd->physicsModel->resets, 1);
    EXPECT_EQ(mmd->rigidBodies[1].resets, 1);

    // Holding the handle here keeps it usable after the world has destroyed it and the model has
    // been given a new one.
    auto old = mmd->physicsModel;
    world->DestroyModel(old);
    world->DestroyModel(old);  // twice: counted once
    mmd->physicsModel = world->CreateModel(*mmd);
    // Two creations less one counted destruction leave one live model, although DestroyModel ran
    // twice.
    EXPECT_EQ(world->createdCount(), 2);
    EXPECT_EQ(world->destroyedCount(), 1);
    EXPECT_EQ(world->liveModels(), 1);
    old->reset();  // a destroyed handle resets nothing
    EXPECT_EQ(old->resets, 1);
}
