// Hand props: the pool's shared prop objects in the right and left hand, and the action that goes with them.
// The pool hands out one instance per prop name, so an earlier set is hidden, never destroyed.
#include <memory>

#include "avatar/AvatarModel.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace avm {

namespace {

// One serial per character: a set that arrives after a newer set was asked for is not shown.
constexpr const char* kPropChannel = "prop";

}  // namespace

void AvatarModel::showProp(engine::Ref<engine::GameObject> prop, engine::Ref<engine::GameObject>& last,
                           const engine::Ref<engine::GameObject>& otherHand,
                           const engine::Ref<engine::Transform>& mount, engine::Vector3 position,
                           engine::Vector3 rotation) {
    // Hiding first: the same instance as before is shown again. An object that moved to the other hand stays.
    if (last && last != otherHand) last->SetActive(false);
    last = prop;
    // Without a mount point the prop stands at the scene root, its placement taken as world placement.
    prop->transform().SetParent(mount ? mount.get() : nullptr, false);
    prop->SetActive(true);
    prop->transform().setLocalPosition(position);
    prop->transform().setLocalEulerAngles(rotation);
}

void AvatarModel::playPropAction(const PropModuleData& propData) {
    if (propData.actionId.empty() || propData.actionId == "0") return;
    PlayAction(propData.actionId, propData.actionPos.x, propData.actionPos.y, propData.actionPos.z,
               propData.actionRot.y, -1);
}

void AvatarModel::SetProp(const PropModuleData& propData) {
    if (!resources_) {
        engine::Log::error("AvatarModel: no resource pool for the prop " + propData.rightPropId);
        return;
    }
    const int serial = bump(kPropChannel);
    auto set = std::make_shared<const PropModuleData>(propData);
    engine::Ref<AvatarModel> self(this);
    resources_->LoadProp(set->rightPropId, [self, set, serial](const std::string&,
                                                               engine::Ref<engine::GameObject> right) {
        if (!self || !right || !self->isLatest(kPropChannel, serial)) return;
        self->showProp(right, self->lastRightProp, self->lastLeftProp, self->PropMountPoint, set->rightPropPos,
                       set->rightPropRot);
        if (set->leftPropId.empty()) {
            self->playPropAction(*set);
            if (self->lastLeftProp && self->lastLeftProp != self->lastRightProp)
                self->lastLeftProp->SetActive(false);
            self->lastLeftProp = {};
            return;
        }
        self->resources_->LoadProp(set->leftPropId, [self, set, serial](const std::string&,
                                                                        engine::Ref<engine::GameObject> left) {
            if (!self || !left || !self->isLatest(kPropChannel, serial)) return;
            self->showProp(left, self->lastLeftProp, self->lastRightProp, self->PropMountPoint2, set->leftPropPos,
                           set->leftPropRot);
            self->playPropAction(*set);
        });
    });
}

}  // namespace avm
