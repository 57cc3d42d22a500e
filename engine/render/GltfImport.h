#pragma once
// Reads a glTF 2.0 binary file (.glb) into a mesh: the first mesh of the file, its primitives as sub-meshes in
// order (one per material slot), the skin of the node that shows it (joints by node name), and its morph
// targets named by the file's "extras.targetNames". Every count is checked before anything is kept: a file with
// attributes of different lengths, a joint index past the skin, joints without weights or a target whose length
// differs from its primitive is refused with the reason, never half read.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/render/Mesh.h"

namespace engine {

struct GltfImport {
    // Null with `error` set when the file cannot be read or fails a check.
    static std::unique_ptr<Mesh> readGlb(std::span<const std::uint8_t> bytes, const std::string& name, std::string& error);
};

}  // namespace engine
