// Make-up and feature textures on the head: each stores its name in the description, colours the feature and
// puts its texture on a material property, from the texture table or from a clothes bundle.
#include "avatar/AvatarModel.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace avm {

namespace {

// Where a feature's texture goes: the head renderer's materials at these indexes, or the head material.
struct Target {
    std::vector<int> indexes;  // empty: the head material
    std::string property;
    std::string useFlag;  // set to 1 with the texture, when not empty
};

}  // namespace

namespace {

std::vector<engine::Ref<engine::Material>> targetMaterials(AvatarModel& self, const Target& t) {
    std::vector<engine::Ref<engine::Material>> out;
    if (t.indexes.empty()) {
        // Without a head material the list is empty, and the caller's loop simply does nothing.
        if (auto m = self.headMaterial()) out.push_back(m);
        return out;
    }
    auto& head = self.headSkinnedMeshRenderer;
    if (!head) return out;
    // Indexes come from the item data and may not fit this head: with four materials, {3, 4}
    // yields material 3 alone, and -1 is dropped.
    for (int i : t.indexes)
        if (i >= 0 && i < head->materialCount()) out.push_back(head->materialAt(i));
    return out;
}

}  // namespace

void AvatarModel::featureTexture(const std::vector<int>& indexes, const std::string& property,
                                 const std::string& channel, const std::string& name, const std::string& key,
                                 const std::string& useFlag) {
    Target target{indexes, property, useFlag};
    // Captures copies, because the arguments are references that may be gone when a download ends.
    // The materials are looked up when `put` runs, so a head exchanged during the wait gets the
    // texture, not the former one.
    auto put = [this, target, name] {
        for (auto& m : targetMaterials(*this, target)) {
            setTexture(*m, target.property, name);
            if (!target.useFlag.empty()) m->SetFloat(target.useFlag, 1);
        }
    };
    if (AllTexture.contains(name)) {
        bump("tex:" + channel);
        put();
        return;
    }
    requestTexture(channel, name, key, [this, name, put](engine::Ref<engine::Texture> texture) {
        // Must precede put(), which hands setTexture the name and not the texture.
        AllTexture[name] = texture;
        put();
    });
}

namespace {

// Lets the eyelash and eye shadow methods read materialsDataList[0]->mainColor directly.
bool hasColour(const ModuleData& item) {
    return item && !item->materialsDataList.empty() && item->materialsDataList[0] &&
           isSet(item->materialsDataList[0]->mainColor);
}

}  // namespace

void AvatarModel::ChangeEyebrow(const MaterialsData& entry) {
    if (!entry) return;
    // An entry without a colour of its own skips the colour call; the texture is changed either
    // way. The other features follow the same pattern.
    if (isSet(entry->mainColor)) ChangeEyebrowColor(entry->mainColor);
    body().eyebrow = entry;
    // The request key is a fixed prefix plus the texture name, so a texture called brow_02 is
    // asked for as 4_brow_02.
    featureTexture({entry->materialIndex}, "_BaseMap", "eyebrow", entry->textureName, "4_" + entry->textureName, "");
}

void AvatarModel::ChangePupils(const MaterialsData& entry) {
    if (!entry) return;
    if (isSet(entry->mainColor)) ChangePupilsColor(entry->mainColor);
    body().eye = entry;
    // Two materials share one channel and one texture, so both are filled by the same `put` and
    // cannot show different choices.
    featureTexture({entry->materialIndex, offsetIndex(entry->materialIndex, 1)}, "_BaseMap", "eye", entry->textureName,
                   "9_" + entry->textureName, "");
}

void AvatarModel::ChangeEyeHighLight(const MaterialsData& entry) {
    if (!entry) return;
    if (isSet(entry->mainColor)) ChangeEyeHighLightColor(entry->mainColor);
    body().eyeHighLight = entry;
    featureTexture({entry->materialIndex}, "_BaseMap", "eyeHighLight", entry->textureName, "10_" + entry->textureName,
                   "");
}

void AvatarModel::ChangeBlusher(const MaterialsData& entry) {
    if (!entry) return;
    if (isSet(entry->mainColor)) ChangeBlusherColor(entry->mainColor);
    body().blusher = entry->textureName;
    // The empty index list selects the head material. _UseRouge goes to 1 in the same step as the
    // texture, not when the request is made, and CloseBlusher sets it back to 0.
    featureTexture({}, "_RougeMap", "_RougeMap", entry->textureName, "11_" + entry->textureName, "_UseRouge");
}

void AvatarModel::ChangeMouth(const MaterialsData& entry) {
    if (!entry) return;
    if (isSet(entry->mainColor)) ChangeMouthColor(entry->mainColor);
    body().mouth = entry->textureName;
    featureTexture({}, "_LipMap", "_LipMap", entry->textureName, "12_" + entry->textureName, "");
}

void AvatarModel::ChangeHeadTattoo1(const MaterialsData& entry) {
    if (!entry) return;
    if (isSet(entry->mainColor)) ChangeHeadTattoo1Color(entry->mainColor);
    // Only the texture is chosen here; the position is kept apart, through ChangeHeadTattoo1X and
    // ChangeHeadTattoo1Y.
    body().headTattooTextureName1 = entry->textureName;
    featureTexture({}, "_TatooMap1", "_TatooMap1", entry->textureName, "19_" + entry->textureName, "");
}

void AvatarModel::ChangeTopEyelash(const ModuleData& item) {
    if (!item) return;
    // Top and below eyelashes go through the same colour method, so there is no separate colour
    // for each. Eye shadow works likewise.
    if (hasColour(item)) ChangeEyelashColor(item->materialsDataList[0]->mainColor);
    body().topEyelash = item->partName;
    // For these items the part name doubles as the texture name, and the key's prefix comes from
    // the item's moduleType instead of a fixed number.
    featureTexture({}, "_EyeLashMapT", "_EyeLashMapT", item->partName, item->moduleType + "_" + item->partName, "");
}

void AvatarModel::ChangeBelowEyelash(const ModuleData& item) {
    if (!item) return;
    if (hasColour(item)) ChangeEyelashColor(item->materialsDataList[0]->mainColor);
    body().belowEyelash = item->partName;
    featureTexture({}, "_EyeLashMapB", "_EyeLashMapB", item->partName, item->moduleType + "_" + item->partName, "");
}

void AvatarModel::ChangeTopEyeShadow(const ModuleData& item) {
    if (!item) return;
    if (hasColour(item)) ChangeEyeShadowColor(item->materialsDataList[0]->mainColor);
    body().topEyeShadow = item->partName;
    featureTexture({}, "_EyeShadowMapT", "_EyeShadowMapT", item->partName, item->moduleType + "_" + item->partName, "_UseEyeShadowT");
}

void AvatarModel::ChangeBelowEyeShadow(const ModuleData& item) {
    if (!item) return;
    if (hasColour(item)) ChangeEyeShadowColor(item->materialsDataList[0]->mainColor);
    body().belowEyeShadow = item->partName;
    featureTexture({}, "_EyeShadowMapB", "_EyeShadowMapB", item->partName, item->moduleType + "_" + item->partName, "");
}

namespace {

// A null useFlag means the feature has no switch, and taking the texture away is enough. Without a
// head material nothing happens here, but the caller has already emptied the description.
void switchOff(AvatarModel& self, const char* property, const char* useFlag) {
    if (auto m = self.headMaterial()) {
        m->SetTexture(property, {});
        if (useFlag) m->SetFloat(useFlag, 0);
    }
}

}  // namespace

void AvatarModel::CloseTopEyeShadow() {
    body().topEyeShadow = "";
    // The text must equal the one featureTexture builds from "tex:" and the channel, here
    // _EyeShadowMapT. Rename a channel in both places, or closing and choosing will no longer
    // refer to the same one.
    bump("tex:_EyeShadowMapT");
    switchOff(*this, "_EyeShadowMapT", "_UseEyeShadowT");
}
void AvatarModel::CloseBlusher() {
    body().blusher = "";
    bump("tex:_RougeMap");
    switchOff(*this, "_RougeMap", "_UseRouge");
}
void AvatarModel::CloseMouth() {
    body().mouth = "";
    bump("tex:_LipMap");
    switchOff(*this, "_LipMap", nullptr);
}
void AvatarModel::CloseHeadTattoo1() {
    body().headTattooTextureName1 = "";
    bump("tex:_TatooMap1");
    switchOff(*this, "_TatooMap1", nullptr);
}

void AvatarModel::ChangeEyeWhiteSize(float size) {
    body().eyeWhiteSize = size;
    // Index 2 needs at least three materials. The size is recorded before this test, so it is kept
    // even when no head is there to show it.
    if (headSkinnedMeshRenderer && headSkinnedMeshRenderer->materialCount() > 2)
        headSkinnedMeshRenderer->materialAt(2)->SetFloat("_DiffuseCelMid", size);
}

void AvatarModel::ChangeHeadTattoo1X(float x) {
    auto& b = body();
    b.headTattooTextureName1X = x;
    // The offset is written as a pair, so the stored Y goes along: x = 0.2 with a recorded Y of
    // 0.5 sends {0.2, 0.5}. Sending x alone would lose the other axis; ChangeHeadTattoo1Y mirrors
    // this.
    if (auto m = headMaterial()) m->SetTextureOffset("_TatooMap1", {x, b.headTattooTextureName1Y});
}

void AvatarModel::ChangeHeadTattoo1Y(float y) {
    auto& b = body();
    b.headTattooTextureName1Y = y;
    if (auto m = headMaterial()) m->SetTextureOffset("_TatooMap1", {b.headTattooTextureName1X, y});
}

}  // namespace avm
