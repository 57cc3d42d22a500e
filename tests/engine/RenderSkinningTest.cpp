// Skinned pictures: a mesh's joints move its vertices in the picture, whether the vertex shader blends them or,
// past the joints it takes, the CPU does; a morph weight moves them too, and a weight set back moves them back.
#include <gtest/gtest.h>

#include <memory>

#include "engine/camera/Camera.h"
#include "engine/camera/ScreenCapture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshGeometry.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/gl/GlPictureRenderer.h"
#include "engine/resources/AssetStore.h"
#include "engine/testing/EngineTest.h"

namespace {

constexpr int kW = 64, kH = 48;

// A unit quad facing the camera, every vertex on the last of `joints` joints (all bound at the origin), with one
// morph target that lifts it by 1.
std::shared_ptr<engine::MeshGeometry> quad(std::size_t joints) {
    auto g = std::make_shared<engine::MeshGeometry>();
    g->positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
    g->normals.assign(4, {0, 0, -1});
    g->uvs = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    g->colours.assign(4, glm::vec4(1));
    g->indices = {0, 1, 2, 2, 1, 3};
    g->submeshes = {{0, 6, true}};
    for (std::size_t j = 0; j < joints; ++j) g->jointNames.push_back("j" + std::to_string(j));
    g->inverseBinds.assign(joints, glm::mat4(1));
    const auto last = static_cast<std::uint16_t>(joints - 1);
    g->joints.assign(4, {last, 0, 0, 0});
    g->weights.assign(4, {1, 0, 0, 0});
    g->targets = {{{0, 1, 2, 3}, std::vector<glm::vec3>(4, {0, 1, 0}), std::vector<glm::vec3>(4, glm::vec3(0))}};
    return g;
}

// Pixels of the quad (not the background) left and right of the picture's middle, and above and below it.
struct Coverage {
    int left = 0, right = 0, above = 0, below = 0;
};

Coverage coverage(const engine::Texture2D& t) {
    const auto background = t.getPixel(0, 0);
    Coverage c;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            if (t.getPixel(x, y) == background) continue;
            (x < kW / 2 ? c.left : c.right)++;
            (y < kH / 2 ? c.below : c.above)++;
        }
    return c;
}

class RenderSkinningTest : public engine::testing::EngineTest {};

TEST_F(RenderSkinningTest, JointsAndMorphWeightsMoveTheMeshOnTheGpuAndPastItsJointsOnTheCpu) {
    ASSERT_TRUE(engine::GlPictureRenderer::available()) << "this machine has Mesa's EGL: scripts/setup installs it";
    auto eye = engine::GameObject::Create("Main Camera");
    eye->transform().setPosition({0, 0, -5});
    auto camera = eye->AddComponent<engine::Camera>();
    auto material = engine().assets().add(std::make_unique<engine::Material>());
    material->SetColor("_MainColor", {1, 1, 1, 1});

    std::vector<std::unique_ptr<engine::Texture2D>> pictures;
    for (std::size_t joints : {std::size_t{2}, engine::kMaxGpuJoints + 2}) {
        SCOPED_TRACE(joints);
        auto rig = engine::GameObject::Create("rig");
        for (std::size_t j = 0; j < joints; ++j) engine::GameObject::Create("j" + std::to_string(j))->transform().SetParent(&rig->transform(), false);
        rig->transform().GetChild(static_cast<int>(joints - 1)).setLocalPosition({1, 0, 0});  // the quad's joint
        auto mesh = engine().assets().add(std::make_unique<engine::Mesh>("quad"));
        mesh->setGeometry(quad(joints), {"lift"});
        auto piece = engine::GameObject::Create("quad");
        piece->transform().SetParent(&rig->transform(), false);
        auto renderer = piece->AddComponent<engine::SkinnedMeshRenderer>();
        renderer->setSharedMesh(mesh);
        renderer->setSharedMaterials({material});

        auto placed = engine::ScreenCapture::capture(*camera, kW, kH);
        const Coverage c = coverage(*placed);
        EXPECT_GT(c.right, 20) << "the joint carries the quad to the right";
        EXPECT_EQ(c.left, 0);
        EXPECT_GT(c.below, 0);

        renderer->SetBlendShapeWeight(0, 100);
        const Coverage lifted = coverage(*engine::ScreenCapture::capture(*camera, kW, kH));
        EXPECT_EQ(lifted.below, 0) << "the morph lifts it above the middle";
        EXPECT_GT(lifted.above, c.above);

        renderer->SetBlendShapeWeight(0, 0);
        pictures.push_back(engine::ScreenCapture::capture(*camera, kW, kH));
        EXPECT_EQ(coverage(*pictures.back()).below, c.below) << "back where it was";
        engine::DestroyImmediate(*rig);
    }
    // Skinned on the GPU or on the CPU, the same picture.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) ASSERT_EQ(pictures[0]->getPixel(x, y), pictures[1]->getPixel(x, y)) << x << "," << y;
}

}  // namespace
