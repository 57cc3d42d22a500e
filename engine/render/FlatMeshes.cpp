#include "engine/render/FlatMeshes.h"

#include <array>

namespace engine {

namespace {

// Two triangles over four corners given with their texture coordinates.
std::unique_ptr<Mesh> square(std::string name, const std::array<glm::vec3, 4>& corners, glm::vec3 normal,
                             const std::array<glm::vec2, 4>& uvs) {
    auto g = std::make_shared<MeshGeometry>();
    g->positions.assign(corners.begin(), corners.end());
    g->normals.assign(4, normal);
    g->uvs.assign(uvs.begin(), uvs.end());
    g->colours.assign(4, {1, 1, 1, 1});
    g->indices = {0, 1, 2, 0, 2, 3};
    g->submeshes = {{0, 6, true}};  // cards and walls are seen from either side
    auto mesh = std::make_unique<Mesh>(std::move(name));
    mesh->setGeometry(std::move(g), {});
    return mesh;
}

constexpr std::array<glm::vec2, 4> kCornerUvs{glm::vec2{0, 0}, {1, 0}, {1, 1}, {0, 1}};

}  // namespace

std::unique_ptr<Mesh> makeQuadMesh(std::string name) {
    // Seen from +z the viewer's right is -x, so u grows towards -x.
    return square(std::move(name), {glm::vec3{0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}},
                  {0, 0, 1}, kCornerUvs);
}

std::unique_ptr<Mesh> makePlaneMesh(std::string name) {
    return square(std::move(name), {glm::vec3{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 1, 0}, kCornerUvs);
}

}  // namespace engine
