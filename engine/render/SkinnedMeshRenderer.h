#pragma once
// A skinned mesh: its mesh (blend-shape names and count) and one weight per blend shape, 0 to 100.
// An index the mesh does not have is ignored and logged, never undefined.
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    Ref<Mesh> sharedMesh() const { return mesh_; }
    // Weights start at 0 for every shape of the new mesh.
    void setSharedMesh(Ref<Mesh> mesh);
    int blendShapeCount() const;

    // 0 for an index the mesh does not have (logged).
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);
    const std::vector<float>& blendShapeWeights() const { return weights_; }

    Vector3 boundsSize() const override;

    void readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) override;
    void writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const override;

protected:
    void cloneInto(Component& target, const CloneRemap& remap) const override;

private:
    bool checkIndex(int index, const char* operation) const;

    Ref<Mesh> mesh_;
    std::vector<float> weights_;
};

}  // namespace engine
