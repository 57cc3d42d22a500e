// Face shape by blend shapes of the head, and the head size, which also moves and scales the head-wear frame.
#include "avatar/AvatarModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace avm {

namespace {

// Applies face shape and head size to the meshes and keeps the values in the description, so they
// can be applied again later, as ClearRoleEmoji does with the face shapes. Weights go through this
// range check, so an index the mesh lacks is ignored.
void weight(engine::SkinnedMeshRenderer* mesh, int index, float value) {
    if (mesh && index >= 0 && index < mesh->blendShapeCount()) mesh->SetBlendShapeWeight(index, value);
}

}  // namespace

// The value is stored even if the mesh has no such shape; an unknown key changes nothing.
void AvatarModel::ChangeBlendShape(const std::string& key, float value) {
    auto it = roleAvatarData->avatarModuleBlendShapes.find(key);
    if (it == roleAvatarData->avatarModuleBlendShapes.end()) return;
    it->second.blendShapeSliderValue = value;
    weight(headSkinnedMeshRenderer.tryGet(), it->second.blendShapeIndex, value);
}

void AvatarModel::ChangeBlendShape(const std::string& key, float value, int interval) {
    auto it = roleAvatarData->avatarModuleBlendShapes.find(key);
    if (it == roleAvatarData->avatarModuleBlendShapes.end()) return;
    // The signed value is stored, so -40 survives in the description although the mesh receives 0
    // on the first shape and 40 on the second.
    it->second.blendShapeSliderValue = value;
    // One slider drives two opposite shapes, never both at once.
    const int i = it->second.blendShapeIndex;
    auto* head = headSkinnedMeshRenderer.tryGet();
    weight(head, i, value >= 0 ? value : 0);
    weight(head, offsetIndex(i, interval), value >= 0 ? 0 : -value);
}

// Positive h grows the head and negative h shrinks it. For a male, h = 50 gives scale 1.5 and a y
// offset of about -0.795; h = -50 gives 0.75 and 0.4125.
void AvatarModel::SetHeadSize(float h) {
    const float grow = h > 0 ? h : 0;
    const float shrink = h < 0 ? -h : 0;
    auto shapes = [&](const char* partName, int growIndex) {
        auto it = RoleParts.find(partName);
        if (it == RoleParts.end() || !it->second) return;
        auto* mesh = it->second->GetComponent<engine::SkinnedMeshRenderer>().tryGet();
        weight(mesh, growIndex, grow);
        weight(mesh, growIndex + 1, shrink);
    };
    shapes(part::Head, 101);
    shapes(part::HairBase, 0);
    if (roleGender == kMale) shapes(part::Body, 0);

    float s = 1, p = 0, q = 0;
    if (h > 0) {
        const float c = h / 100;
        s = 1 + c;
        if (roleGender == kMale) p = 0.01237f * c, q = -1.58956f * c;
        if (roleGender == kFemale) p = 0.064f * c, q = -1.59f * c;
    } else if (h < 0) {
        const float d = h / 100;
        s = 1 + h / 200;
        if (roleGender == kMale) p = 0.015f * d, q = -0.825f * d;
        if (roleGender == kFemale) p = 0.032f * d, q = -0.795f * d;
    }
    if (HeadBone) {
        HeadBone->setLocalScale({s, s, s});
        // Measured from HeadBone2, not from the current position, so repeated calls do not add up
        // and h = 0 returns the frame to its reference.
        if (HeadBone2) HeadBone->setPosition(HeadBone2->position() + engine::Vector3{0, q, p});
    }
    body().headSize = h;
}

}  // namespace avm
