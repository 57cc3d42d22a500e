/*
 * Checks what renderers rely on from materials, shaders and meshes: stored properties, private
 * copies of shared materials, shader lookup by name and blend shape weights. Each test starts its
 * own engine, whose asset store owns the shared objects while renderers and registry refer to
 * them. Several tests end by destroying such an object, since a reference to it must then read as
 * empty and its users must carry on.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderRegistry.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/resources/AssetStore.h"
#include "engine/testing/LogCapture.h"

using engine::Material;
using engine::Ref;
using engine::Vector2;
using engine::Vector4;

// Covers reading before and after setting; the unset reads come first because they must leave no
// trace in the bag.
TEST(RenderMaterial, PropertyBagReturnsWhatWasSetAndZeroOtherwise) {
    engine::Engine engine;
    // Made outside the asset store and without a shader: the properties need neither.
    Material m;
    EXPECT_EQ(m.GetFloat("_UseShyRouge"), 0.0f);
    EXPECT_EQ(m.GetColor("_MainColor"), (Vector4{}));
    EXPECT_FALSE(m.GetTexture("_BaseMap"));
    // An unset scale is 1,1 and not zero, the one default here that differs.
    EXPECT_EQ(m.GetTextureScale("_BaseMap"), (Vector2{1, 1}));
    // The GetColor above did not create the property by asking for it.
    EXPECT_FALSE(m.HasProperty("_MainColor"));

    m.SetColor("_MainColor", {1, 0.5f, 0.25f, 1});
    m.SetFloat("_UseShyRouge", 1);
    // The same value again on purpose: setCount counts calls, not changes, so it reaches 2.
    m.SetFloat("_UseShyRouge", 1);
    m.SetVector("_ForwardVector", {0, 0, 1, 0});
    m.SetTextureOffset("_TatooMap1", {0.1f, 0.2f});
    m.SetTextureScale("_SpecMap", {2, 2});
    // An empty texture is a delivery in its own right. The slot then exists and is marked, though
    // GetTexture still gives nothing; a name that was not set has no slot at all.
    m.SetEmptyTexture("_BraMap");
    m.setRenderQueue(4000);
    EXPECT_EQ(m.GetColor("_MainColor"), (Vector4{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(m.GetFloat("_UseShyRouge"), 1.0f);
    EXPECT_EQ(m.setCount("_UseShyRouge"), 2);
    EXPECT_EQ(m.setCount("_LipColor"), 0);
    EXPECT_EQ(m.GetVector("_ForwardVector"), (Vector4{0, 0, 1, 0}));
    EXPECT_EQ(m.GetTextureOffset("_TatooMap1"), (Vector2{0.1f, 0.2f}));
    EXPECT_EQ(m.GetTextureScale("_SpecMap"), (Vector2{2, 2}));
    ASSERT_NE(m.textureSlot("_BraMap"), nullptr);
    EXPECT_TRUE(m.textureSlot("_BraMap")->emptyDelivered);
    EXPECT_FALSE(m.GetTexture("_BraMap"));
    EXPECT_EQ(m.textureSlot("_TrunksMap"), nullptr);
    EXPECT_EQ(m.renderQueue(), 4000);
}

// Follows one shared material through two renderers and a clone, to show when a copy is made and
// who sees a change to it.
TEST(RenderMaterial, InstancesAreCopiedOnFirstAccessAndNeverTouchTheSharedAsset) {
    engine::Engine engine;
    auto shader = engine.service<engine::ShaderRegistry>().addBuiltin("Tashader/Hair");
    auto shared = engine.assets().add(std::make_unique<Material>(shader, "hair"));
    shared->SetColor("_MainColor", {1, 1, 1, 1});

    auto a = engine::GameObject::Create("a")->AddComponent<engine::MeshRenderer>();
    auto b = engine::GameObject::Create("b")->AddComponent<engine::MeshRenderer>();
    // Both slots of the first renderer hold the same asset, so the copy in slot 1 has to be told
    // apart by index, not by material.
    a->setSharedMaterials({shared, shared});
    b->setSharedMaterials({shared});
    EXPECT_FALSE(a->materialAt(5));  // out of range: skipped, nothing copied
    EXPECT_FALSE(a->hasInstances());

    // The first valid access makes the copy; from here the renderer uses its own material with
    // "(Instance)" added to the name and the same shader.
    auto mine = a->materialAt(1);
    ASSERT_TRUE(mine);
    EXPECT_FALSE(mine == shared);
    EXPECT_EQ(mine->name(), "hair (Instance)");
    EXPECT_EQ(mine->shader(), shader);
    mine->SetColor("_MainColor", {1, 0, 0, 1});
    // The red set on the copy has not reached the shared white.
    EXPECT_EQ(shared->GetColor("_MainColor"), (Vector4{1, 1, 1, 1}));
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(a->materials().size(), 2u);
    EXPECT_EQ(a->materials()[1], mine);  // taken once, kept

    // A clone starts out sharing what the original holds.
    auto copy = engine::Instantiate(a->gameObject());
    auto copyRenderer = copy->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(copyRenderer->sharedMaterials()[1], mine);
    // For the clone, the original's instance counts as a shared material, so its own first access
    // copies once more.
    EXPECT_FALSE(copyRenderer->materialAt(1) == mine);

    // The shared asset dies (its bundle unloaded): a renderer that never copied it reads none.
    engine::DestroyImmediate(*shared);
    EXPECT_FALSE(b->sharedMaterial());
    // The copies are objects of their own and outlive the asset they were made from.
    EXPECT_TRUE(a->materialAt(1));
}

// Two shaders may bear one name, a built-in and one from a bundle. Rebinding swaps a material's
// shader for the registered one of the same name; the registry itself prefers the one added later
// while it lives.
TEST(RenderShaderRegistry, RebindFindsByNameAndKeepsUnknownOnes) {
    engine::Engine engine;
    engine::testing::LogCapture log;
    auto& registry = engine.service<engine::ShaderRegistry>();
    auto runtime = registry.addBuiltin("Tashader/Hair");
    // Adding a built-in name twice gives back the first object, so references already held stay
    // valid.
    EXPECT_EQ(registry.addBuiltin("Tashader/Hair"), runtime);
    EXPECT_EQ(engine::Shader::Find("Tashader/Hair"), runtime);
    EXPECT_FALSE(engine::Shader::Find("Unlit/Texture"));

    // These two are in the asset store but not in the registry, as rebind looks for names there.
    auto bundled = engine.assets().add(std::make_unique<engine::Shader>("Tashader/Hair"));
    auto unknown = engine.assets().add(std::make_unique<engine::Shader>("Custom/Gone"));
    Material hair(bundled), other(unknown);
    EXPECT_TRUE(registry.rebind(hair));
    EXPECT_EQ(hair.shader(), runtime);
    // With no match the material keeps the shader it has, and a warning names it.
    EXPECT_FALSE(registry.rebind(other));
    EXPECT_EQ(other.shader(), unknown);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "Custom/Gone"));

    // A shader brought by a bundle becomes the one found, until its bundle is gone.
    registry.add(bundled);
    EXPECT_EQ(registry.find("Tashader/Hair"), bundled);
    engine::DestroyImmediate(*bundled);
    // The built-in was only covered by the bundled shader, not replaced, so it is found again.
    EXPECT_EQ(registry.find("Tashader/Hair"), runtime);
}

// With 103 shapes the valid indexes are 0 to 102, and the test uses the last valid one and the
// first invalid one.
TEST(RenderSkinnedMesh, BlendShapeWeightsByIndexWithBadIndexesIgnored) {
    engine::Engine engine;
    engine::testing::LogCapture log;
    auto mesh = engine.assets().add(std::make_unique<engine::Mesh>(
        "head", std::vector<std::string>(103, "s"), engine::Vector3{0.3f, 0.4f, 0.3f}));
    auto head = engine::GameObject::Create("body_head")->AddComponent<engine::SkinnedMeshRenderer>();
    head->setSharedMesh(mesh);
    EXPECT_EQ(head->blendShapeCount(), 103);
    head->SetBlendShapeWeight(44, 100);
    head->SetBlendShapeWeight(102, 37.5f);
    for (int bad : {103, -1, 500}) {
        head->SetBlendShapeWeight(bad, 50);
        EXPECT_EQ(head->GetBlendShapeWeight(bad), 0.0f);
    }
    EXPECT_EQ(head->GetBlendShapeWeight(44), 100.0f);
    EXPECT_EQ(head->GetBlendShapeWeight(102), 37.5f);
    // Three bad indexes, each used in one set and one get, log 6 lines: reading reports as well as
    // writing.
    EXPECT_EQ(log.count("out of range on \"body_head\" (103 shapes)"), 6u);
    EXPECT_EQ(head->boundsSize(), (engine::Vector3{0.3f, 0.4f, 0.3f}));

    // A mesh lost with its bundle: every index is out of range, nothing breaks.
    engine::DestroyImmediate(*mesh);
    // Index 44 was valid a moment ago; the range follows the mesh, and without one the earlier
    // weight of 100 is not readable either.
    head->SetBlendShapeWeight(44, 10);
    EXPECT_EQ(head->GetBlendShapeWeight(44), 0.0f);
}
