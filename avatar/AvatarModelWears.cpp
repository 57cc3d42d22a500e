// Worn accessories: four families of two slots each, kept in the description's wears under the slot names.
// The second slot of a family holds an item only while the first does.
#include "avatar/AvatarModel.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace avm {

struct AvatarModel::WearFamily {
    const char* first;
    const char* second;
    bool onHead;    // a downloaded item hangs on the head frame with its animator off
    bool shapeFix;  // loadJsonData may carry a JacketBs
};

static const AvatarModel::WearFamily kHead{"HeadWear", "HeadWear2", true, true};
static const AvatarModel::WearFamily kFace{"FaceWear", "FaceWear2", true, true};
static const AvatarModel::WearFamily kFront{"FrontWear", "FrontWear2", false, true};
static const AvatarModel::WearFamily kBehind{"BehindWear", "BehindWear2", false, false};

void AvatarModel::putOnWear(const WearFamily& f, const std::string& slotName) {
    ModuleData item = (*roleAvatarData->wears)[slotName];
    if (!item) return;
    const std::string partName = item->partName;
    const bool registered = AllRoleParts.contains(partName);
    const std::string loadType = item->loadType;
    auto show = [this, slotName, item, &f, registered, loadType] {
        ChangeMesh(slotName, item->partName);
        applyEntries(slotName, item->materialsDataList);
        // Parts found in the base body move with it and take no shape fix.
        if (f.shapeFix && (registered || loadType == "2")) applyShapeFix(*item);
    };
    if (registered || loadType == "1") {
        putOnMesh(slotName, item, show);
        return;
    }
    putOnMesh(slotName, item, [] {}, [this, slotName, item, &f](engine::GameObject& piece) {
        ChangeMesh(slotName, item->partName);
        applyEntries(slotName, item->materialsDataList);
        if (f.onHead) {
            if (auto animator = piece.GetComponent<engine::Animator>()) animator->setEnabled(false);
            if (HeadBone) piece.transform().SetParent(HeadBone.get(), false);
        }
        if (f.shapeFix) applyShapeFix(*item);
    });
}

void AvatarModel::changeWear(const WearFamily& f, const ModuleData& item) {
    if (!item) return;
    if (!roleAvatarData->wears) roleAvatarData->wears.emplace();
    WearTable& w = *roleAvatarData->wears;
    auto second = w.find(f.second);
    auto first = w.find(f.first);
    if (second != w.end() && second->second && item->partName == second->second->partName && first != w.end() &&
        first->second && first->second->partName != item->partName) {
        // The item already worn second was chosen: the two items change slots. The second slot's entry is
        // dropped first so that re-dressing it does not hide the object that has just moved to the first slot.
        auto newFirst = copyItem(*second->second);
        auto newSecond = copyItem(*first->second);
        w[f.first] = newFirst;
        w[f.second] = newSecond;
        RoleParts.erase(f.second);
        putOnWear(f, f.first);
        putOnWear(f, f.second);
        return;
    }
    w[f.first] = item;
    putOnWear(f, f.first);
}

void AvatarModel::changeWear2(const WearFamily& f, const ModuleData& item) {
    if (!item) return;
    if (!roleAvatarData->wears) roleAvatarData->wears.emplace();
    (*roleAvatarData->wears)[f.second] = item;
    putOnWear(f, f.second);
}

void AvatarModel::closeWear(const WearFamily& f, int number) {
    auto& wears = roleAvatarData->wears;
    if (number == 2) {
        if (wears) wears->erase(f.second);
        bump(std::string("slot:") + f.second);
        CloseMesh(f.second);
    } else if (number == 1) {
        if (wears) wears->erase(f.first);
        bump(std::string("slot:") + f.first);
        CloseMesh(f.first);
        if (wears) {
            auto it = wears->find(f.second);
            if (it != wears->end() && it->second) {
                ModuleData moved = it->second;
                RoleParts.erase(f.second);  // its object moves up without being hidden
                bump(std::string("slot:") + f.second);
                wears->erase(it);
                (*wears)[f.first] = moved;
                changeWear(f, moved);
            }
        }
    }
}

void AvatarModel::ChangeHeadWear(const ModuleData& item) { changeWear(kHead, item); }
void AvatarModel::ChangeHeadWear2(const ModuleData& item) { changeWear2(kHead, item); }
void AvatarModel::CloseHeadWear(int HeadWearNamber) { closeWear(kHead, HeadWearNamber); }
void AvatarModel::ChangeFaceWear(const ModuleData& item) { changeWear(kFace, item); }
void AvatarModel::ChangeFaceWear2(const ModuleData& item) { changeWear2(kFace, item); }
void AvatarModel::CloseFaceWear(int FaceWearNamber) { closeWear(kFace, FaceWearNamber); }
void AvatarModel::ChangeFrontWear(const ModuleData& item) { changeWear(kFront, item); }
void AvatarModel::ChangeFrontWear2(const ModuleData& item) { changeWear2(kFront, item); }
void AvatarModel::CloseFrontWear(int FrontWearNamber) { closeWear(kFront, FrontWearNamber); }
void AvatarModel::ChangeBehindWear(const ModuleData& item) { changeWear(kBehind, item); }
void AvatarModel::ChangeBehindWear2(const ModuleData& item) { changeWear2(kBehind, item); }
void AvatarModel::CloseBehindWear(int BehindWearNamber) { closeWear(kBehind, BehindWearNamber); }

}  // namespace avm
