#pragma once
// Building blocks of the sample meshes: a mesh under construction (sub-meshes of vertices with normals, texture
// coordinates and skin weights; morph targets as per-vertex offsets) and the stylised shapes it is made of.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace meshgen {

struct Vertex {
    glm::vec3 position, normal;
    glm::vec2 uv;
    std::array<int, 4> joints{0, 0, 0, 0};
    glm::vec4 weights{1, 0, 0, 0};
    glm::vec4 colour{1, 1, 1, 1};
};

struct Primitive {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<std::vector<glm::vec3>> targets;  // per target, one offset per vertex (filled at the end)
    bool doubleSided = false;                     // holds an open piece, seen from inside too
};

// Picks the joints and weights of a vertex from its position.
using Skinner = std::function<void(Vertex&)>;
// Maps a point on a shape to texture coordinates (glTF's: v from the top).
using UvMap = std::function<glm::vec2(const glm::vec3& p, float u, float v)>;

struct MeshBuilder {
    std::vector<Primitive> primitives;
    std::vector<std::string> jointNames;
    std::vector<glm::mat4> inverseBinds;
    std::vector<std::string> targetNames;
    glm::vec4 paint{1, 1, 1, 1};  // the colour of the vertices added next

    Primitive& primitive(std::size_t index);
    // A closed ellipsoid (or a band of it, open); a tube between two rings (ellipses in the XZ plane) with optional
    // caps; a flat quad. Open pieces make their primitive double-sided.
    void ellipsoid(std::size_t prim, glm::vec3 centre, glm::vec3 radii, const Skinner& skin, const UvMap& uv = {},
                   float fromV = 0, float toV = 1);
    void tube(std::size_t prim, glm::vec3 a, glm::vec2 radiiA, glm::vec3 b, glm::vec2 radiiB, const Skinner& skin,
              const UvMap& uv = {}, bool caps = true, int sides = 24);
    void quad(std::size_t prim, glm::vec3 corner, glm::vec3 edgeU, glm::vec3 edgeV, const Skinner& skin);
    // Adds a target: offsets from a function of the vertex (per primitive).
    void target(const std::string& name, const std::function<glm::vec3(std::size_t prim, const Vertex&)>& offset);
    // Writes a .glb: one mesh of the primitives, skinned when there are joints.
    bool write(const std::string& path, const std::string& meshName) const;
};

}  // namespace meshgen
