#pragma once
// The drawable part of a mesh, read from a glTF file: one vertex array shared by the sub-meshes (one per material
// slot), the skin (joint names with their inverse bind matrices, four joints and weights per vertex) and the
// morph targets (sparse position and normal offsets, in the mesh's blend-shape order). Immutable once built.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct MeshGeometry {
    struct Submesh {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        bool doubleSided = false;  // as its glTF material says; a single-sided one shows only its front faces
    };
    // Offsets of the vertices a target moves, at its full weight (100).
    struct MorphTarget {
        std::vector<std::uint32_t> vertices;
        std::vector<glm::vec3> positions;
        std::vector<glm::vec3> normals;
    };

    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colours;  // white where the file has none
    std::vector<std::uint32_t> indices;  // triangles
    std::vector<Submesh> submeshes;

    // Empty for a rigid mesh.
    std::vector<std::string> jointNames;
    std::vector<glm::mat4> inverseBinds;
    std::vector<std::array<std::uint16_t, 4>> joints;
    std::vector<glm::vec4> weights;

    std::vector<MorphTarget> targets;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    bool skinned() const { return !jointNames.empty(); }
};

}  // namespace engine
