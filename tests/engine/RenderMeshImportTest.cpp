// glTF import and the CPU deformation job: what is refused, and what a weight and a joint do to the vertices.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/GltfImport.h"
#include "engine/render/SkinningJob.h"

namespace {

std::vector<std::uint8_t> readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::filesystem::path kHead = std::filesystem::path(AVM_BINARY_DIR) / "samples-meshes" / "model_girl.r" / "body_head.mesh.glb";

TEST(RenderMeshImport, AGeneratedHeadHasItsSubMeshesSkinAndTheNamedMorphTargets) {
    std::string error;
    auto mesh = engine::GltfImport::readGlb(readBytes(kHead), "body_head", error);
    ASSERT_TRUE(mesh) << error;
    const auto& g = *mesh->geometry();
    EXPECT_EQ(g.submeshes.size(), 6u);  // one per material slot of the head
    EXPECT_EQ(g.jointNames, std::vector<std::string>{"headEndBone"});
    EXPECT_EQ(mesh->blendShapeCount(), 103);
    EXPECT_EQ(mesh->GetBlendShapeName(101), "head_big");
    EXPECT_EQ(g.normals.size(), g.vertexCount());
    EXPECT_GT(mesh->boundsSize().y, 0.3f);
    for (const auto& sub : g.submeshes) EXPECT_FALSE(sub.doubleSided) << "the head's pieces are closed";

    // An open piece (the hair base, a cap) is double-sided, as its glTF material says.
    const auto capFile = kHead.parent_path() / "hair_base.mesh.glb";
    auto cap = engine::GltfImport::readGlb(readBytes(capFile), "hair_base", error);
    ASSERT_TRUE(cap) << error;
    EXPECT_TRUE(cap->geometry()->submeshes.at(0).doubleSided);

    for (auto bytes : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{'g', 'l', 'T', 'F', 2, 0, 0, 0}}) {
        error.clear();
        EXPECT_FALSE(engine::GltfImport::readGlb(bytes, "broken", error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(RenderMeshImport, TheJobMorphsAtTheWeightThenBlendsTheJoints) {
    std::string error;
    auto mesh = engine::GltfImport::readGlb(readBytes(kHead), "body_head", error);
    ASSERT_TRUE(mesh) << error;
    const auto& g = *mesh->geometry();
    std::vector<glm::vec3> p, n;
    std::vector<float> weights(103, 0.0f);
    std::vector<glm::mat4> none;
    EXPECT_FALSE((engine::SkinningJob{&g, weights, none, &p, &n}.Run())) << "a skinned mesh needs one matrix per joint";
    EXPECT_FALSE((engine::SkinningJob{nullptr, weights, none, &p, &n}.Validate()));

    std::vector<glm::mat4> palette{glm::translate(glm::mat4(1), glm::vec3(0, 0, 2))};
    weights[101] = 50;  // half of "head_big"
    ASSERT_TRUE((engine::SkinningJob{&g, weights, palette, &p, &n}.Run()));
    const auto& target = g.targets[101];
    ASSERT_FALSE(target.vertices.empty());
    const auto v = target.vertices[0];
    const glm::vec3 expected = g.positions[v] + 0.5f * target.positions[0] + glm::vec3(0, 0, 2);
    EXPECT_NEAR(p[v].x, expected.x, 1e-5f);
    EXPECT_NEAR(p[v].y, expected.y, 1e-5f);
    EXPECT_NEAR(p[v].z, expected.z, 1e-5f);

    // Morphing only (the joints blended elsewhere): the palette is not needed and not applied.
    ASSERT_TRUE((engine::SkinningJob{&g, weights, none, &p, &n, false}.Run()));
    EXPECT_NEAR(p[v].z, expected.z - 2, 1e-5f);
}

}  // namespace
