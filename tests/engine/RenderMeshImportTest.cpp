// glTF import and the CPU deformation job: what is refused, and what a weight and a joint do to the vertices.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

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

// The storyboard's person models are not assembled as a character is, so their trees must carry every bone their
// generated meshes are skinned to, where the meshes were bound: a missing or misplaced bone leaves the head at the
// scene's origin or folds the arms into the chest.
TEST(RenderMeshImport, EveryBoneOfAPersonModelsMeshesStandsInItsTreeWhereTheMeshWasBound) {
    namespace fs = std::filesystem;
    int checked = 0;
    for (const auto& dir : fs::directory_iterator(fs::path(AVM_SOURCE_DIR) / "samples" / "bundles")) {
        const std::string bundle = dir.path().filename().string();
        if (!bundle.starts_with("model_m")) continue;
        std::map<std::string, glm::vec3> bones;  // world positions in the tree, first of a name
        const auto collect = [&](const auto& self, const nlohmann::json& node, glm::vec3 parent) -> void {
            glm::vec3 at = parent;
            if (node.contains("position")) at += glm::vec3(node["position"][0], node["position"][1], node["position"][2]);
            bones.emplace(node.value("name", std::string()), at);
            for (const auto& child : node.value("children", nlohmann::json::array())) self(self, child, at);
        };
        for (const auto& file : fs::directory_iterator(dir.path()))
            if (file.path().string().ends_with(".tree.json"))
                collect(collect, nlohmann::json::parse(std::ifstream(file.path())), glm::vec3(0));
        for (const auto& glb : fs::directory_iterator(fs::path(AVM_BINARY_DIR) / "samples-meshes" / bundle)) {
            std::string error;
            auto mesh = engine::GltfImport::readGlb(readBytes(glb.path()), glb.path().stem().string(), error);
            ASSERT_TRUE(mesh) << error;
            const auto& g = *mesh->geometry();
            for (std::size_t j = 0; j < g.jointNames.size(); ++j) {
                const auto& name = g.jointNames[j];
                auto it = bones.find(name);
                ASSERT_NE(it, bones.end()) << bundle << " " << glb.path().filename() << " is skinned to " << name;
                const glm::vec3 bound = -glm::vec3(g.inverseBinds[j][3]);
                EXPECT_LT(glm::length(it->second - bound), 1e-3f) << bundle << " " << name;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 10);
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
