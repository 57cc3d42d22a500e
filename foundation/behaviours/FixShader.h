#pragma once
// Re-binds the materials of a loaded object to the shaders available at run time, once, when it is created:
// every mesh and skinned-mesh material (the object's own instances) of the object and its active descendants,
// then every UI image's material, each to the run-time shader of its current shader's name. A material whose
// shader name is not available keeps its shader. The clothes loader adds one to each garment template.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace avm {

class FixShader : public engine::Behaviour {
public:
    FixShader();
    // Recorded pairwise: a material and the name of its shader when it was recorded.
    std::vector<engine::Ref<engine::Material>> thisMaterial;
    std::vector<std::string> shaders;

    void Awake() override;

private:
    void record(const engine::Ref<engine::Material>& material);
};

}  // namespace avm
