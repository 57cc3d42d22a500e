// Hair pieces: a new piece keeps the colours the user gave the old one unless it brings its own; the front hair's
// colours also colour the base hair and the stay hair. Downloaded pieces hang on the head frame.
#include "avatar/AvatarModel.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace avm {

namespace {

// Fills gaps only: a value moves over when the old piece has it and the new one does not, so
// whatever the new piece brings wins. For widths and low values, zero counts as missing: old width
// 3 with new 0 gives 3, while old 3 with new 2 stays 2. The two objects must be the old and the
// new entry in that order; `specular` decides whether hairSpacColor takes part.
void carry(const AvatarModuleMaterialsData& from, AvatarModuleMaterialsData& to, bool specular) {
    if (isSet(from.mainColor) && !isSet(to.mainColor)) to.mainColor = from.mainColor;
    if (isSet(from.outLineColor) && !isSet(to.outLineColor)) to.outLineColor = from.outLineColor;
    if (isSet(from.hairEndColor) && !isSet(to.hairEndColor)) to.hairEndColor = from.hairEndColor;
    if (specular && isSet(from.hairSpacColor) && !isSet(to.hairSpacColor)) to.hairSpacColor = from.hairSpacColor;
    if (from.outLineWidth > 0 && to.outLineWidth == 0) to.outLineWidth = from.outLineWidth;
    if (from.hairLowValue > 0 && to.hairLowValue == 0) to.hairLowValue = from.hairLowValue;
}

// The colours the front hair hands to the stay hair.
void giveHairColours(const AvatarModuleMaterialsData& from, AvatarModuleMaterialsData& to) {
    // Unlike carry, this overwrites without asking, so an unset colour or a zero width in `from`
    // replaces what `to` had. hairSpacColor is left out and stays as it was.
    to.mainColor = from.mainColor;
    to.outLineColor = from.outLineColor;
    to.outLineWidth = from.outLineWidth;
    to.hairEndColor = from.hairEndColor;
    to.hairLowValue = from.hairLowValue;
}

// Guards the direct use of materialsDataList[0] in the methods below: the record, its list and its
// first element may each be missing.
bool hasEntry(const ModuleData& item) { return item && !item->materialsDataList.empty() && item->materialsDataList[0]; }

}  // namespace

// Puts the recorded piece into its slot (the same for all three pieces).
void AvatarModel::changeHairPiece(const std::string& slotName, ModuleData RoleAvatarData::*field,
                                  const ModuleData& copy) {
    const std::string partName = copy->partName;
    // Reads the record through the member pointer when it runs, not when it is built. For a
    // downloaded piece that means colours changed during the wait are the ones shown, and a record
    // cleared meanwhile ends it early.
    auto styled = [this, slotName, field] {
        const ModuleData& recorded = (*roleAvatarData).*field;
        auto r = slotRenderer(slotName);
        if (!r || !recorded) return;
        if (!recorded->materialsDataList.empty()) ChangeMaterials(*r, recorded->materialsDataList);
        for (size_t i = 0; i < recorded->materialsDataList.size(); ++i) {
            const auto& e = recorded->materialsDataList[i];
            // Entry i belongs to material i. Entries beyond the renderer's materials are skipped:
            // with three entries and two materials, i = 2 fails the test. An entry whose hairType
            // lies outside 0 to 2 gets its colours but not the hair style.
            if (e && e->hairType >= 0 && e->hairType <= 2 && static_cast<int>(i) < r->materialCount())
                ChangeHairStyle(r->materialAt(static_cast<int>(i)));
        }
    };
    if (AllRoleParts.contains(partName)) {
        bump("slot:" + slotName);
        ChangeMesh(slotName, partName);
        styled();
    } else if (copy->loadType == "1") {
        bump("slot:" + slotName);
        if (!LoadLocalAvatarMesh(partName)) return;
        // A stay hair found in the body is shown at once too, like the front and behind hair.
        ChangeMesh(slotName, partName);
    } else if (copy->loadType == "2") {
        requestMesh(slotName, partName, copy->moduleType + "_" + partName,
                    [this, slotName, partName, styled](engine::Ref<engine::GameObject> piece) {
                        if (!piece) return;
                        LoadAvatarMesh(piece, partName);
                        ChangeMesh(slotName, partName);
                        styled();
                        if (auto animator = piece->GetComponent<engine::Animator>()) animator->setEnabled(false);
                        // Without a HeadBone the piece keeps the parent it arrived with.
                        if (HeadBone) piece->transform().SetParent(HeadBone.get(), false);
                    });
    }
}

void AvatarModel::ChangeFrontHair(const ModuleData& item) {
    if (!item) return;
    auto copy = copyItem(*item);
    auto& d = *roleAvatarData;
    // Has to run before the next assignment, which drops the old record and with it the colours to
    // be kept.
    if (hasEntry(d.frontHair) && hasEntry(copy)) carry(*d.frontHair->materialsDataList[0], *copy->materialsDataList[0], true);
    // Recorded before the piece is put on, because changeHairPiece styles from the record and not
    // from its `copy` argument.
    d.frontHair = copy;
    changeHairPiece(slot::FrontHair, &RoleAvatarData::frontHair, copy);

    // A front hair without a first entry has no colours to pass on, so base hair and stay hair
    // keep theirs.
    if (!hasEntry(copy)) return;
    // Read after carry, so colours inherited from the previous front hair reach the base and stay
    // hair as well.
    const auto& first = *copy->materialsDataList[0];
    auto& b = body();
    if (b.hairBase) {
        b.hairBase->mainColor = first.mainColor;
        b.hairBase->hairEndColor = first.hairEndColor;
        b.hairBase->hairLowValue = first.hairLowValue;
        if (auto r = slotRenderer(part::HairBase)) {
            ChangeMaterials(*r, *b.hairBase);
            if (r->materialCount() > 0) ChangeHairStyle(r->materialAt(0));
        }
    }
    auto stayIt = RoleParts.find(slot::StayHair);
    // Needs both a record and a live part. A stay hair that is recorded but has no part in
    // RoleParts yet keeps its own entry unchanged here.
    if (hasEntry(d.stayHair) && stayIt != RoleParts.end() && stayIt->second) {
        giveHairColours(first, *d.stayHair->materialsDataList[0]);
        applyEntries(slot::StayHair, d.stayHair->materialsDataList);
    }
}

void AvatarModel::ChangeBehindHair(const ModuleData& item) {
    if (!item) return;
    auto copy = copyItem(*item);
    auto& d = *roleAvatarData;
    if (hasEntry(d.behindHair) && hasEntry(copy))
        carry(*d.behindHair->materialsDataList[0], *copy->materialsDataList[0], false);
    d.behindHair = copy;
    changeHairPiece(slot::BehindHair, &RoleAvatarData::behindHair, copy);
}

void AvatarModel::ChangeStayHair(const ModuleData& item) {
    if (!item) return;
    auto copy = copyItem(*item);
    auto& d = *roleAvatarData;
    // An existing stay hair entry takes precedence as the source of missing values. The front hair
    // is consulted only when there is no such entry and the new piece has no main colour; then
    // giveHairColours replaces the new piece's outline and end colour values too.
    if (hasEntry(d.stayHair)) {
        if (hasEntry(copy)) carry(*d.stayHair->materialsDataList[0], *copy->materialsDataList[0], false);
    } else if (hasEntry(copy) && !isSet(copy->materialsDataList[0]->mainColor) && hasEntry(d.frontHair)) {
        giveHairColours(*d.frontHair->materialsDataList[0], *copy->materialsDataList[0]);
    }
    d.stayHair = copy;
    changeHairPiece(slot::StayHair, &RoleAvatarData::stayHair, copy);
}

void AvatarModel::CloseStayHair() {
    if (!roleAvatarData->stayHair) return;
    // With the record gone, the next ChangeStayHair can take its colours from the front hair
    // instead of the closed piece.
    roleAvatarData->stayHair = nullptr;
    bump("slot:stayHair");
    CloseMesh(slot::StayHair);
}

}  // namespace avm
