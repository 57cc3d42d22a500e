/*
 * Pairs a mesh with a list of blend-shape weights that is sized when the mesh is set. Access by
 * index goes through checkIndex, so reading, writing and loading from a file share one range rule.
 */
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/FieldJson.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace engine {

void SkinnedMeshRenderer::setSharedMesh(Ref<Mesh> mesh) {
    mesh_ = std::move(mesh);
    auto* m = mesh_.tryGet();
    // Old weights are dropped even when the same mesh is set again; no mesh leaves the list empty.
    weights_.assign(m ? m->blendShapeCount() : 0, 0.0f);
}

int SkinnedMeshRenderer::blendShapeCount() const {
    auto* m = mesh_.tryGet();
    return m ? m->blendShapeCount() : 0;
}

bool SkinnedMeshRenderer::checkIndex(int index, const char* operation) const {
    // The smaller count is the limit, because the mesh can go away while its weights remain: with
    // three weights and no live mesh, index 1 is rejected.
    int count = std::min<int>(blendShapeCount(), static_cast<int>(weights_.size()));
    if (index >= 0 && index < count) return true;
    Log::warning(std::string(operation) + ": blend shape " + std::to_string(index) + " is out of range on \"" +
                 gameObject().name() + "\" (" + std::to_string(count) + " shapes)");
    return false;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return checkIndex(index, "GetBlendShapeWeight") ? weights_[index] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (checkIndex(index, "SetBlendShapeWeight")) weights_[index] = weight;
}

Vector3 SkinnedMeshRenderer::boundsSize() const {
    auto* m = mesh_.tryGet();
    // While a mesh is live its size hides the one stored in the base class.
    return m ? m->boundsSize() : Renderer::boundsSize();
}

void SkinnedMeshRenderer::cloneInto(Component& target, const CloneRemap& remap) const {
    Renderer::cloneInto(target, remap);
    auto& copy = static_cast<SkinnedMeshRenderer&>(target);
    copy.mesh_ = mesh_;
    copy.weights_ = weights_;
}

void SkinnedMeshRenderer::readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) {
    Renderer::readFields(fields, context);
    if (auto it = fields.find("mesh"); it != fields.end())
        setSharedMesh(fields::asset<Mesh>(*it, [](const auto& j) { return Mesh::fromJson(j); }));
    // Weights must be read after the mesh, since setting a mesh resets them to 0. Keys are shape
    // indices as text, and std::stoi throws on a key that is not a number.
    if (auto it = fields.find("weights"); it != fields.end())
        for (auto& [index, weight] : it->items()) SetBlendShapeWeight(std::stoi(index), weight.get<float>());
}

void SkinnedMeshRenderer::writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const {
    Renderer::writeFields(fields, context);
    if (auto* m = mesh_.tryGet()) fields["mesh"] = m->toJson();
    auto weights = nlohmann::ordered_json::object();
    // Zero weights are left out: 0, 40, 0 is written as {"1": 40}, and reading the mesh back
    // restores the zeros.
    for (size_t i = 0; i < weights_.size(); ++i)
        if (weights_[i] != 0.0f) weights[std::to_string(i)] = fields::number(weights_[i]);
    if (!weights.empty()) fields["weights"] = weights;
}

}  // namespace engine
