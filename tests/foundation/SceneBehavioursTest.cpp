// The small scene behaviours: shader re-binding of loaded objects and effects, face shading, the turntable
// and the loading spinner.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/ShaderRegistry.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/resources/AssetStore.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Image.h"
#include "foundation/behaviours/FixEffectShader.h"
#include "foundation/behaviours/FixShader.h"
#include "foundation/behaviours/LoadingRotate.h"
#include "foundation/behaviours/MirelFaceScript.h"
#include "foundation/behaviours/revolve.h"

namespace avm {
namespace {

using engine::Ref;

class SceneBehavioursTest : public engine::testing::EngineTest {
protected:
    engine::ShaderRegistry& shaders() { return engine().service<engine::ShaderRegistry>(); }
    // A material bound to a shader of that name that a bundle brought, not the run-time one.
    Ref<engine::Material> bundleMaterial(const std::string& shaderName) {
        // A separate shader object that shares just its name with the built-in one, so comparing
        // the two shows whether a material was re-bound.
        auto shader = engine().assets().add(std::make_unique<engine::Shader>(shaderName));
        return engine().assets().add(std::make_unique<engine::Material>(shader, "m"));
    }
    Ref<engine::GameObject> child(Ref<engine::GameObject> parent, const std::string& name) {
        auto go = engine::GameObject::Create(name);
        go->transform().SetParent(&parent->transform());
        return go;
    }
};

TEST_F(SceneBehavioursTest, FixShaderRebindsRenderersAndImagesOfActiveObjectsOnce) {
    auto base = shaders().addBuiltin("Tashader/Base");
    auto hair = shaders().addBuiltin("Tashader/Hair");
    auto shared = bundleMaterial("Tashader/Base");
    auto hairMaterial = bundleMaterial("Tashader/Hair");
    auto custom = bundleMaterial("Custom/NotAtRunTime");

    auto root = engine::GameObject::Create("garment");
    auto mesh = root->AddComponent<engine::MeshRenderer>();
    mesh->setSharedMaterials({shared, shared});  // one material in two slots: recorded twice, same result
    auto skinned = child(root, "skin")->AddComponent<engine::SkinnedMeshRenderer>();
    skinned->setSharedMaterials({hairMaterial, custom});
    auto image = child(root, "badge")->AddComponent<engine::Image>();
    image->setMaterial(bundleMaterial("Tashader/Base"));
    auto hidden = child(root, "hidden");
    auto hiddenMesh = hidden->AddComponent<engine::MeshRenderer>();
    hiddenMesh->setSharedMaterials({bundleMaterial("Tashader/Base")});
    // Hidden before FixShader is added, because the component does its work as soon as it is
    // added; no frame runs before the checks.
    hidden->SetActive(false);

    auto fix = root->AddComponent<FixShader>();
    // Two slots on the mesh, two on the skinned mesh and one image make five. The hidden object's
    // material is not counted.
    EXPECT_EQ(fix->thisMaterial.size(), 5u);
    // The names are recorded in the order of thisMaterial, renderers first and the image last, and
    // a shader that could not be replaced is listed too.
    EXPECT_EQ(fix->shaders, (std::vector<std::string>{"Tashader/Base", "Tashader/Base", "Tashader/Hair",
                                                      "Custom/NotAtRunTime", "Tashader/Base"}));
    EXPECT_TRUE(mesh->materialAt(0)->shader() == base);
    EXPECT_TRUE(mesh->materialAt(1)->shader() == base);
    EXPECT_TRUE(skinned->materialAt(0)->shader() == hair);
    EXPECT_EQ(skinned->materialAt(1)->shader()->name(), "Custom/NotAtRunTime") << "kept when not available";
    EXPECT_TRUE(image->material()->shader() == base);
    EXPECT_FALSE(hiddenMesh->sharedMaterial()->shader() == base) << "inactive objects are left alone";
    // The mesh now shows the built-in shader while the shared material keeps its own, so the
    // change was made on the renderer's copy. Changing the shared one would reach other users of
    // the asset.
    EXPECT_FALSE(shared->shader() == base) << "the loaded asset's own material is not touched";
}

TEST_F(SceneBehavioursTest, FixEffectShaderRebindsEveryParticleRenderer) {
    auto additive = shaders().addBuiltin("Particles/Additive");
    std::vector<Ref<engine::ParticleSystemRenderer>> renderers;
    for (const char* name : {"sparks", "smoke"}) {
        auto go = engine::GameObject::Create(name);
        go->AddComponent<engine::ParticleSystem>();
        renderers.push_back(go->AddComponent<engine::ParticleSystemRenderer>());
        renderers.back()->setSharedMaterials({bundleMaterial("Particles/Additive")});
    }
    // The component sits on an object that is no parent of "sparks" or "smoke", so it has to find
    // the renderers across the scene and not just below itself.
    engine::GameObject::Create("effect")->AddComponent<FixEffectShader>();
    for (auto& r : renderers) EXPECT_TRUE(r->material()->shader() == additive);
}

TEST_F(SceneBehavioursTest, MirelFaceScriptFeedsTheHeadOrientationToTheFaceMaterials) {
    auto character = engine::GameObject::Create("character");
    auto head = child(character, "body_head");
    auto headMesh = head->AddComponent<engine::SkinnedMeshRenderer>();
    headMesh->setSharedMaterials({bundleMaterial("Tashader/Face")});
    auto centre = child(character, "centre");
    auto front = child(character, "front");
    auto right = child(character, "right");
    // From the centre, front lies at (0, 0, 2) and right at (3, 0, 0). The expected vectors (0, 0,
    // 1) and (1, 0, 0) show that the distances are normalised away.
    centre->transform().setPosition({1, 2, 3});
    front->transform().setPosition({1, 2, 5});
    right->transform().setPosition({4, 2, 3});
    auto extra = bundleMaterial("Tashader/Face");

    auto face = character->AddComponent<MirelFaceScript>();
    // The references are filled in after the component is added but before the first frame, which
    // is when they are needed.
    face->haedTransform = Ref<engine::Transform>(&centre->transform());
    face->headForward = Ref<engine::Transform>(&front->transform());
    face->headRight = Ref<engine::Transform>(&right->transform());
    // Entry 0 is a placeholder that gives way to the head mesh's material, while the second entry
    // stays and must receive the same vectors.
    face->faceMaterials = {bundleMaterial("Tashader/Face"), extra};
    runFrames(1);
    ASSERT_TRUE(face->faceMaterials[0] == headMesh->material()) << "the head mesh's first material replaces entry 0";
    for (auto& m : face->faceMaterials) {
        // Directions are passed with w = 0.
        EXPECT_EQ(m->GetVector("_ForwardVector"), engine::Vector4(0, 0, 1, 0));
        EXPECT_EQ(m->GetVector("_RightVector"), engine::Vector4(1, 0, 0, 0));
    }
}

TEST_F(SceneBehavioursTest, RevolveTurnsSlowlyAboutItsOwnUpAxis) {
    auto table = engine::GameObject::Create("turntable");
    // The tilt of 90 degrees about z lays the table's up axis along the world's x axis, so a turn
    // about the world's up would give a different rotation.
    const auto tilted = engine::Quaternion::Euler(0, 0, 90);  // its own up axis is not the world's
    table->transform().setLocalRotation(tilted);
    auto spin = table->AddComponent<revolve>();
    EXPECT_FLOAT_EQ(spin->speed, -0.3f);
    // At -0.3 degrees a second, ten seconds give -3 degrees.
    advance(10.0);  // -3 degrees
    // With the turn on the right of the product it applies in the table's own frame; the other
    // order would turn about the world's axis.
    const auto expected = tilted * engine::Quaternion::AngleAxis(-3.0f, engine::Vector3::up());
    // The turn is added up over many frames, so a small rounding error is allowed.
    EXPECT_LT(engine::Quaternion::Angle(table->transform().rotation(), expected), 0.01f);
}

TEST_F(SceneBehavioursTest, LoadingRotateStepsWhenMoreThanATenthOfASecondHasGathered) {
    auto spinner = engine::GameObject::Create("spinner");
    std::vector<Ref<engine::GameObject>> images;
    for (int i = 0; i < 6; ++i) {
        images.push_back(child(spinner, "image" + std::to_string(i)));
        // Begins with the first image alone switched on, which matches a step count of 0.
        images.back()->SetActive(i == 0);
    }
    auto rotate = spinner->AddComponent<LoadingRotate>();
    rotate->LoadingImages = images;
    // Lists the active images, so comparing with a single index also proves that the other five
    // are off.
    auto shown = [&] {
        std::vector<int> out;
        for (int i = 0; i < 6; ++i)
            if (images[i]->activeSelf()) out.push_back(i);
        return out;
    };
    // The time gathered is 0.05, 0.10, then 0.15, which is the first value above 0.1, so the third
    // frame steps and gathering starts again. Frames four and five reach 0.10, which is not
    // enough.
    runFrames(5, 0.05);  // 0.25 s: one step, at the third frame
    EXPECT_EQ(rotate->i, 1);
    EXPECT_EQ(shown(), std::vector<int>{1});
    runFrames(1, 0.05);  // the sixth frame steps again
    EXPECT_EQ(rotate->i, 2);
    EXPECT_EQ(shown(), std::vector<int>{2});
    // Twelve frames at three per step are four steps, taking i from 2 to 6. The count itself reads
    // 6 and not 0 here, although the image shown is the first again.
    runFrames(12, 0.05);  // wraps round the six images
    EXPECT_EQ(rotate->i, 6);
    EXPECT_EQ(shown(), std::vector<int>{0});
}

}  // namespace
}  // namespace avm
