/*
 * Points the shading of a face along the head's current pose. Start may replace the first material
 * slot with the material the head mesh uses, and Update then writes two direction vectors into
 * each material that is set. The three transforms come from readFields or, for a copy, from
 * cloneInto.
 */
#include "foundation/behaviours/MirelFaceScript.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/resources/NodeTree.h"

namespace avm {

void MirelFaceScript::Start() {
    auto head = transform().Find("body_head");
    // Slot 0 is overwritten below, so an empty list has to end here.
    if (!head || faceMaterials.empty()) return;
    if (auto mesh = head->gameObject().GetComponent<engine::SkinnedMeshRenderer>()) faceMaterials[0] = mesh->material();
}

void MirelFaceScript::Update() {
    if (!haedTransform || !headForward || !headRight) return;
    const engine::Vector3 origin = haedTransform->position();
    // With the origin at (0, 1, 0) and headForward at (0, 1, 2), the difference (0, 0, 2) becomes
    // (0, 0, 1).
    const engine::Vector3 forward = (headForward->position() - origin).normalized();
    const engine::Vector3 right = (headRight->position() - origin).normalized();
    for (auto& material : faceMaterials) {
        if (!material) continue;
        material->SetVector("_ForwardVector", {forward.x, forward.y, forward.z, 0});
        material->SetVector("_RightVector", {right.x, right.y, right.z, 0});
    }
}

void MirelFaceScript::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) {
    auto transformAt = [&](const char* key) -> engine::Ref<engine::Transform> {
        // A missing key gives an empty reference, and Update then returns before it touches a
        // material.
        if (!fields.contains(key)) return {};
        auto go = context.resolve(fields[key].get<std::string>());
        return engine::Ref<engine::Transform>(&go->transform());
    };
    haedTransform = transformAt("haedTransform");
    headForward = transformAt("headForward");
    headRight = transformAt("headRight");
}

void MirelFaceScript::cloneInto(engine::Component& target, const engine::CloneRemap& remap) const {
    auto& t = static_cast<MirelFaceScript&>(target);
    t.haedTransform = remap(haedTransform);
    t.headForward = remap(headForward);
    t.headRight = remap(headRight);
    // The copy gets the same material references; just the transforms are remapped.
    t.faceMaterials = faceMaterials;
}

}  // namespace avm
