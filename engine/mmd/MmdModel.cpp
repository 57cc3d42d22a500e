/*
 * Builds the model's morph list, finds morphs by name, and carries the model's set-up through
 * cloning and the field JSON. Initialize rebuilds the list that GetMorph searches, and itself uses
 * GetMorph to skip blend shapes whose name is already taken. Rigid bodies and physics settings are
 * copied to a clone but are not part of the JSON.
 */
#include "engine/mmd/MmdModel.h"

#include "engine/core/GameObject.h"
#include "engine/render/FieldJson.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/resources/TextAsset.h"

namespace engine {

void MmdModel::Initialize() {
    ++initializeCount_;
    morphs_.clear();
    // Declared names go in first, and the first morph of a name wins: if two meshes both have a
    // blend shape "smile", only the first one found gets a morph.
    for (const auto& name : morphNames) morphs_.push_back(std::make_shared<MmdMorph>(name));
    for (auto& mesh : gameObject().GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
        auto* data = mesh->sharedMesh().tryGet();
        if (!data) continue;
        for (int i = 0; i < data->blendShapeCount(); ++i)
            if (!GetMorph(data->GetBlendShapeName(i))) morphs_.push_back(std::make_shared<MmdMorph>(data->GetBlendShapeName(i), mesh, i));
    }
}

std::shared_ptr<MmdMorph> MmdModel::GetMorph(const std::string& name) const {
    for (const auto& morph : morphs_)
        if (morph->name() == name) return morph;
    return nullptr;
}

void MmdModel::InitializeRigidBodies() {
    ++rigidBodyInits_;
    for (auto& body : rigidBodies) body.resets = 0;
}

// The target must be an MmdModel, as the cast is unchecked. Morphs, counters and physicsModel are
// left out, so a clone has no morphs until its own Initialize. The world property is uniquely
// owned and therefore copied as a new object.
void MmdModel::cloneInto(Component& target, const CloneRemap&) const {
    auto& copy = static_cast<MmdModel&>(target);
    copy.modelFile_ = modelFile_;
    copy.morphNames = morphNames;
    copy.physicsEngine = physicsEngine;
    if (physicsSettings.worldProperty)
        copy.physicsSettings.worldProperty = std::make_unique<MmdWorldProperty>(*physicsSettings.worldProperty);
    copy.rigidBodies = rigidBodies;
}

void MmdModel::readFields(const nlohmann::ordered_json& fields, const NodeTreeContext&) {
    if (auto it = fields.find("modelFile"); it != fields.end())
        modelFile_ = fields::asset<TextAsset>(*it, [](const auto& j) {
            return std::make_unique<TextAsset>(j.value("name", std::string()), j.value("text", std::string()));
        });
    // The current value is the default, so a missing key changes nothing.
    morphNames = fields.value("morphNames", morphNames);
    physicsEngine = static_cast<MmdPhysicsEngine>(fields.value("physicsEngine", static_cast<int>(physicsEngine)));
}

void MmdModel::writeFields(nlohmann::ordered_json& fields, const NodeTreeContext&) const {
    if (auto* file = modelFile_.tryGet()) fields["modelFile"] = {{"name", file->name()}, {"text", file->bytes()}};
    if (!morphNames.empty()) fields["morphNames"] = morphNames;
    fields["physicsEngine"] = static_cast<int>(physicsEngine);
}

}  // namespace engine
