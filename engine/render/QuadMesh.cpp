#include "engine/render/QuadMesh.h"

namespace engine {

std::unique_ptr<Mesh> makeQuadMesh(std::string name) {
    auto g = std::make_shared<MeshGeometry>();
    // Seen from +z the viewer's right is -x, so u grows towards -x.
    g->positions = {{0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
    g->normals.assign(4, {0, 0, 1});
    g->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    g->colours.assign(4, {1, 1, 1, 1});
    g->indices = {0, 1, 2, 0, 2, 3};
    g->submeshes = {{0, 6}};
    auto mesh = std::make_unique<Mesh>(std::move(name));
    mesh->setGeometry(std::move(g), {});
    return mesh;
}

}  // namespace engine
