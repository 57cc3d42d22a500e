#include "engine/mmd/MmdMorph.h"

#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

void MmdMorph::setWeight(float weight) {
    weight_ = weight;
    if (auto* mesh = mesh_.tryGet(); mesh && blendShape_ >= 0) mesh->SetBlendShapeWeight(blendShape_, weight * 100.0f);
}

}  // namespace engine
