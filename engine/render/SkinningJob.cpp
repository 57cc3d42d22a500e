/*
 * Copies a mesh's rest vertices into the caller's buffers, adds the weighted morph deltas, then
 * blends joint matrices over the result. Run validates first, so a refused job leaves both outputs
 * as they were.
 */
#include "engine/render/SkinningJob.h"

#include <glm/geometric.hpp>

namespace engine {

bool SkinningJob::Validate() const {
    if (!geometry || !positions || !normals) return false;
    return !skin || !geometry->skinned() || palette.size() == geometry->jointNames.size();
}

bool SkinningJob::Run() const {
    if (!Validate()) return false;
    const MeshGeometry& g = *geometry;
    positions->assign(g.positions.begin(), g.positions.end());
    normals->assign(g.normals.begin(), g.normals.end());
    for (std::size_t t = 0; t < g.targets.size() && t < weights.size(); ++t) {
        // Weights are percentages: 25 adds a quarter of a target's deltas.
        const float w = weights[t] / 100.0f;
        if (w == 0.0f) continue;
        const auto& target = g.targets[t];
        for (std::size_t i = 0; i < target.vertices.size(); ++i) {
            (*positions)[target.vertices[i]] += w * target.positions[i];
            (*normals)[target.vertices[i]] += w * target.normals[i];
        }
    }
    if (!skin || !g.skinned()) return true;
    for (std::size_t v = 0; v < g.positions.size(); ++v) {
        const auto& j = g.joints[v];
        const glm::vec4& w = g.weights[v];
        glm::mat4 m = w.x * palette[j[0]] + w.y * palette[j[1]] + w.z * palette[j[2]] + w.w * palette[j[3]];
        (*positions)[v] = glm::vec3(m * glm::vec4((*positions)[v], 1.0f));
        // The 0 in w keeps the joints' translation out of the normal. Blending can shorten it,
        // hence the new normalisation; a length near zero is left undivided.
        glm::vec3 n = glm::vec3(m * glm::vec4((*normals)[v], 0.0f));
        const float len = glm::length(n);
        (*normals)[v] = len > 1e-6f ? n / len : n;
    }
    return true;
}

}  // namespace engine
