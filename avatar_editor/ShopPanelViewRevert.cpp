// Deleting a cart item takes it off the character: the slot goes back to what the set-up description wore.
#include <exception>
#include <functional>
#include <map>

#include "avatar/AvatarModel.h"
#include "avatar_editor/AvatarCanvasDirector.h"
#include "avatar_editor/ShopPanelView.h"
#include "engine/base/Log.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "foundation/common/JsonTool.h"

namespace avm {

namespace {

using engine::Log;

// A head texture slot: its name field in the body record and the head material's property.
struct HeadTexture {
    // A pointer to member, so one table entry serves to read the set-up's body and to write the
    // current one.
    Text AvatarModuleBodyData::*name;
    const char* property;
};

// Keyed by module type and built on the first call. A type that is not found here falls through to
// the later branches of ChangeRoleDeletCloth.
const std::map<std::string, HeadTexture>& headTextures() {
    static const std::map<std::string, HeadTexture> table = {
        {"5", {&AvatarModuleBodyData::topEyelash, "_EyeLashMapT"}},
        {"6", {&AvatarModuleBodyData::belowEyelash, "_EyeLashMapB"}},
        {"7", {&AvatarModuleBodyData::topEyeShadow, "_EyeShadowMapT"}},
        {"8", {&AvatarModuleBodyData::belowEyeShadow, "_EyeShadowMapB"}},
        {"11", {&AvatarModuleBodyData::blusher, "_RougeMap"}},
        {"12", {&AvatarModuleBodyData::mouth, "_LipMap"}},
        {"19", {&AvatarModuleBodyData::headTattooTextureName1, "_TatooMap1"}},
    };
    return table;
}

// A body texture entry (eyebrow, pupils, highlight) and the operation that applies it.
struct FeatureEntry {
    MaterialsData AvatarModuleBodyData::*entry;
    void (AvatarModel::*apply)(const MaterialsData&);
};

const std::map<std::string, FeatureEntry>& featureEntries() {
    static const std::map<std::string, FeatureEntry> table = {
        {"4", {&AvatarModuleBodyData::eyebrow, &AvatarModel::ChangeEyebrow}},
        {"9", {&AvatarModuleBodyData::eye, &AvatarModel::ChangePupils}},
        {"10", {&AvatarModuleBodyData::eyeHighLight, &AvatarModel::ChangeEyeHighLight}},
    };
    return table;
}

// A two-item wear slot: its wear entry names and operations.
struct WearSlot {
    const char* entry;  // place 1; place 2 is entry + "2"
    // change fills place 1 and change2 fills place 2, while close takes the number of the place to
    // empty.
    void (AvatarModel::*change)(const ModuleData&);
    void (AvatarModel::*change2)(const ModuleData&);
    void (AvatarModel::*close)(int);
};

const std::map<std::string, WearSlot>& wearSlots() {
    static const std::map<std::string, WearSlot> table = {
        {"18", {"HeadWear", &AvatarModel::ChangeHeadWear, &AvatarModel::ChangeHeadWear2, &AvatarModel::CloseHeadWear}},
        {"21", {"FaceWear", &AvatarModel::ChangeFaceWear, &AvatarModel::ChangeFaceWear2, &AvatarModel::CloseFaceWear}},
        {"22",
         {"FrontWear", &AvatarModel::ChangeFrontWear, &AvatarModel::ChangeFrontWear2, &AvatarModel::CloseFrontWear}},
        {"23", {"BehindWear", &AvatarModel::ChangeBehindWear, &AvatarModel::ChangeBehindWear2,
                &AvatarModel::CloseBehindWear}},
    };
    return table;
}

// Null stands for a missing wear map, a missing name and an entry that is not present, so callers
// need one test for "nothing worn".
ModuleData wearOf(const RoleAvatarData& data, const std::string& name) {
    if (!data.wears) return nullptr;
    auto it = data.wears->find(name);
    return it == data.wears->end() || !isPresent(it->second) ? nullptr : it->second;
}

// Packs a name and a colour, which the body record keeps as separate fields, into the entry that
// the glove, inner top and safety pants operations take.
MaterialsData textureEntry(const std::string& name, Color32 colour) {
    auto entry = std::make_shared<AvatarModuleMaterialsData>();
    entry->textureName = name;
    entry->mainColor = colour;
    return entry;
}

}  // namespace

// Reads the set-up description again, finds the branch for the key's module type, and either puts
// the set-up's item back on or takes the slot's item off. Where a branch writes the current
// description itself, it does so before it calls the avatar operation. A type that matches no
// branch runs no avatar operation.
void ShopPanelView::ChangeRoleDeletCloth(const std::string& moduleType) {
    auto host = director();
    if (!host || !host->avatarModel) return;
    AvatarModel& avatar = *host->avatarModel;
    if (!avatar.roleAvatarData) return;
    RoleAvatarData& current = *avatar.roleAvatarData;

    std::shared_ptr<RoleAvatarData> setUp;
    try {
        // Parsed anew on each call, so the records handed to the avatar come from a fresh copy,
        // and clearing the hair colours below does not alter the stored text.
        auto parsed = JsonTool::Deserialize<RoleAvatarData>(host->roleAvatarDataJS);
        if (parsed) setUp = std::make_shared<RoleAvatarData>(std::move(*parsed));
    } catch (const std::exception& e) {
        Log::error(std::string("ChangeRoleDeletCloth: the set-up description does not read: ") + e.what());
    }
    // Without a readable set-up the character stays as it is; going on would treat each slot as
    // one that had been empty.
    if (!setUp) return;
    // Both bodies are created when absent, so that the two references below have something to bind
    // to.
    if (!setUp->body) setUp->body = std::make_shared<AvatarModuleBodyData>();
    if (!current.body) current.body = std::make_shared<AvatarModuleBodyData>();
    AvatarModuleBodyData& body = *current.body;
    const AvatarModuleBodyData& was = *setUp->body;

    // A key of 18#2 gives module type 18 and place 2. The place matters only in the wear slot
    // branch.
    const CartPlace key = parseCartKey(moduleType);
    const std::string& type = key.moduleType;

    if (type == "1" || type == "2" || type == "3") {
        ModuleData RoleAvatarData::*field = type == "1"   ? &RoleAvatarData::frontHair
                                            : type == "2" ? &RoleAvatarData::behindHair
                                                          : &RoleAvatarData::stayHair;
        const ModuleData& hair = (*setUp).*field;
        if (isPresent(hair)) {
            // Colours cleared so that the hair takes its colours from the hair worn with it.
            for (auto& m : hair->materialsDataList) {
                if (!m) continue;
                m->mainColor = {};
                m->outLineColor = {};
                m->hairEndColor = {};
                m->outLineWidth = 0;
            }
            avatar.ChangeModule(type, hair);
        } else if (type == "3") {
            avatar.CloseStayHair();  // a tried-on stay hair must not stay when the set-up had none
        }
        return;
    }
    if (auto f = featureEntries().find(type); f != featureEntries().end()) {
        const MaterialsData& wasEntry = was.*(f->second.entry);
        MaterialsData& entry = body.*(f->second.entry);
        // entry refers to the body's own pointer, so a record made here is stored in the current
        // description. It is a copy, which keeps later changes away from the set-up's record.
        if (!entry) entry = wasEntry ? std::make_shared<AvatarModuleMaterialsData>(*wasEntry)
                                     : std::make_shared<AvatarModuleMaterialsData>();
        // With no set-up entry the name becomes empty, and the operation below still runs so that
        // the tried-on texture is replaced.
        entry->textureName = wasEntry ? wasEntry->textureName : std::string();
        (avatar.*(f->second.apply))(entry);
        return;
    }
    if (auto h = headTextures().find(type); h != headTextures().end()) {
        const std::string& name = was.*(h->second.name);
        body.*(h->second.name) = name;
        // The head material at the set-up's head-skin index.
        auto model = avatar.headSkinnedMeshRenderer;
        // Index 0 is used when the set-up names no head skin. An index outside the material list
        // returns without touching a material, though the name in the body has already been put
        // back.
        const int index = was.headSkin ? was.headSkin->materialIndex : 0;
        if (!model || index < 0 || index >= model->materialCount()) return;
        auto material = model->materialAt(index);
        if (!material) return;
        // Stays null for an empty name or a name that AllTexture lacks. The property is then set
        // to null rather than left with the tried-on texture.
        engine::Ref<engine::Texture> texture;
        if (!name.empty())
            if (auto it = avatar.AllTexture.find(name); it != avatar.AllTexture.end()) texture = it->second;
        material->SetTexture(h->second.property, texture);
        return;
    }
    if (type == "13" || type == "14" || type == "15") {
        if (type == "13") current.jacket = setUp->jacket;
        if (type == "14") current.trousers = setUp->trousers;
        if (type == "15") current.dress = setUp->dress;
        // A dress in the set-up decides for all three types. For example, deleting a tried-on
        // jacket from a character whose set-up wore a dress puts that dress back on, and jacket
        // and trousers are not looked at.
        if (isPresent(setUp->dress)) {
            avatar.ChangeDress(setUp->dress);
            return;
        }
        // Used by type 13 alone and by type 15 together with the trousers, since a removed dress
        // uncovers both places.
        auto jacket = [&] {
            if (isPresent(setUp->jacket))
                avatar.ChangeJacket(setUp->jacket);
            else
                avatar.RemoveJacket();
        };
        auto trousers = [&] {
            if (isPresent(setUp->trousers))
                avatar.ChangeTrousers(setUp->trousers);
            else
                avatar.RemoveTrousers();
        };
        if (type == "13") jacket();
        if (type == "14") trousers();
        if (type == "15") {
            // The tried-on dress comes off first; jacket and trousers alone would leave it shown.
            avatar.RemoveDress();
            jacket();
            trousers();
        }
        return;
    }
    if (type == "16") {
        // Copied even when null, so the description also says that no stockings are worn. The foot
        // branch below works the same way.
        current.stockings = setUp->stockings;
        if (isPresent(setUp->stockings))
            avatar.ChangeStockings(setUp->stockings);
        else
            avatar.CloseStockings();
        return;
    }
    if (type == "17") {
        current.foot = setUp->foot;
        if (isPresent(setUp->foot))
            avatar.ChangeFoot(setUp->foot);
        else
            avatar.CloseFoot();
        return;
    }
    if (auto w = wearSlots().find(type); w != wearSlots().end()) {
        const WearSlot& slot = w->second;
        // Place 2 reads the entry name with a 2 added, such as HeadWear2 for type 18. No item
        // stands behind it to move up, so closing it needs no change to the cart.
        if (key.place == 2) {
            if (auto item = wearOf(*setUp, std::string(slot.entry) + "2"))
                (avatar.*slot.change2)(item);
            else
                (avatar.*slot.close)(2);
            return;
        }
        if (auto item = wearOf(*setUp, slot.entry)) {
            (avatar.*slot.change)(item);
            return;
        }
        // Closing place 1 moves the item of place 2 up, on the character and in the cart.
        (avatar.*slot.close)(1);
        // Brings the cart in line with the character: an entry under 18#2 moves to 18.
        // DeleteShopping has erased the old 18 entry by then, so the key is free.
        host->moveSecondPlaceUp(type);
        return;
    }
    if (type == "24") {
        body.gloveName = was.gloveName;
        body.gloveColor = was.gloveColor;
        // The name alone decides whether a glove is worn; a colour without a name still closes it.
        if (was.gloveName.empty())
            avatar.CloseGlove();
        else
            avatar.ChangeGlove(textureEntry(was.gloveName, was.gloveColor));
        return;
    }
    if (type == "25") {
        body.boobTubeTopName = was.boobTubeTopName;
        // The entry made here carries a default colour, so the set-up's colour has to follow in a
        // call of its own. That call runs for an empty name too.
        if (!was.boobTubeTopName.empty()) avatar.ChangeBoobTubeTop(textureEntry(was.boobTubeTopName, {}));
        avatar.ChangeBoobTubeTop(was.boobTubeTopColor);
        // The garment worn decides whether the inner top shows; without one the default shows when unnamed.
        if (isPresent(current.dress))
            avatar.ChangeDressData(current.dress);
        else if (isPresent(current.jacket))
            avatar.ChangeJacketData(current.jacket);
        else if (was.boobTubeTopName.empty())
            avatar.RemoveJacket();
        return;
    }
    if (type == "26") {
        body.safetyPantsName = was.safetyPantsName;
        if (!was.safetyPantsName.empty()) avatar.ChangeSafetyPants(textureEntry(was.safetyPantsName, {}));
        avatar.ChangeSafetyPants(was.safetyPantsColor);
        // The same order as for the inner top, with trousers in place of the jacket: a worn dress
        // is asked first, then worn trousers. RemoveTrousers runs only when neither is worn and
        // the set-up names no safety pants.
        if (isPresent(current.dress))
            avatar.ChangeDressData(current.dress);
        else if (isPresent(current.trousers))
            avatar.ChangeTrousersData(current.trousers);
        else if (was.safetyPantsName.empty())
            avatar.RemoveTrousers();
        return;
    }
    if (type == "27") {
        // ChangeHairStyle takes no argument, so the name is put back into the body before the
        // call.
        body.hairbasemap = was.hairbasemap;
        avatar.ChangeHairStyle();
        return;
    }
}

}  // namespace avm
