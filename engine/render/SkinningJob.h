#pragma once
// Deforms a mesh on the CPU for one picture: adds each morph target at its weight (0..100, zero weights skipped),
// then blends the four joint matrices of each vertex (joint world matrix × inverse bind). A rigid mesh is only
// morphed. The job owns nothing: the caller keeps the output buffers and reuses them picture after picture.
//
//   SkinningJob job{&geometry, weights, palette, &positions, &normals};
//   if (!job.Validate()) ...; job.Run();
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/MeshGeometry.h"

namespace engine {

struct SkinningJob {
    const MeshGeometry* geometry = nullptr;
    std::span<const float> weights;        // per morph target, 0..100; fewer than the targets count as 0
    std::span<const glm::mat4> palette;    // one per joint of a skinned mesh; unused for a rigid one
    std::vector<glm::vec3>* positions = nullptr;  // resized to the vertex count
    std::vector<glm::vec3>* normals = nullptr;
    bool skin = true;  // false: only the morph targets (the joints are blended elsewhere, e.g. on the GPU)

    // False without geometry or outputs, or when a mesh to skin has not one palette matrix per joint.
    bool Validate() const;
    bool Run() const;
};

}  // namespace engine
