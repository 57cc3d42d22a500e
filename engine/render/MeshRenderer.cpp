/*
 * Adds one mesh reference to what the base renderer copies, reads and writes; the base version
 * runs first in each override.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/FieldJson.h"

namespace engine {

void MeshRenderer::cloneInto(Component& target, const CloneRemap& remap) const {
    Renderer::cloneInto(target, remap);
    // The reference is copied as it stands, not passed through remap as the material slots are.
    static_cast<MeshRenderer&>(target).mesh = mesh;
}

void MeshRenderer::readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) {
    Renderer::readFields(fields, context);
    if (auto it = fields.find("mesh"); it != fields.end())
        mesh = fields::asset<Mesh>(*it, [](const auto& j) { return Mesh::fromJson(j); });
}

void MeshRenderer::writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const {
    Renderer::writeFields(fields, context);
    if (auto* m = mesh.tryGet()) fields["mesh"] = m->toJson();
}

}  // namespace engine
