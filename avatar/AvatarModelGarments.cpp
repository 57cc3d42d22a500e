// Garments: dress against jacket and trousers, inner wear under them, shoes and stockings with the two bare-foot
// shapes, and the texture garments painted on the body material.
#include "avatar/AvatarModel.h"
#include "avatar/ShaderColor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "foundation/common/JsonTool.h"

namespace avm {

namespace {

// Keeps garments, inner wear and bare feet consistent while meshes and textures arrive in any
// order. A Change call requests its item, and once that is there the matching Data method closes
// what it excludes, applies the inner wear rules and records the item in the description.
// RoleParts holds what occupies each slot, AllRoleParts the registered meshes and AllTexture the
// loaded textures by name. Bumping a request line makes an older load on it stale, so removals and
// newer choices do so before a late arrival could undo them.
bool isDefaultTop(const std::string& n) { return n == "bra_f0" || n == "bra_m0"; }
bool isDefaultBottom(const std::string& n) { return n == "trunks_f0" || n == "trunks_m0"; }
// Uses find because operator[] would insert an empty slot; a slot with a null object counts as
// free.
bool slotHolds(const std::map<std::string, engine::Ref<engine::GameObject>>& parts, const char* slotName) {
    auto it = parts.find(slotName);
    return it != parts.end() && it->second;
}

}  // namespace

// ---- inner wear on the body material ----

void AvatarModel::showInnerTop(const std::string& textureKey) {
    auto m = bodyMaterial();
    if (!m) return;
    auto it = AllTexture.find(textureKey);
    m->SetTexture("_BraMap", it == AllTexture.end() ? engine::Ref<engine::Texture>{} : it->second);
    m->SetFloat("_UseBra", 1);
}

void AvatarModel::hideInnerTop() {
    if (auto m = bodyMaterial()) {
        m->SetTexture("_BraMap", {});
        m->SetFloat("_UseBra", 0);
    }
}

void AvatarModel::showInnerBottom(const std::string& textureKey) {
    auto m = bodyMaterial();
    if (!m) return;
    auto it = AllTexture.find(textureKey);
    m->SetTexture("_TrunksMap", it == AllTexture.end() ? engine::Ref<engine::Texture>{} : it->second);
    m->SetFloat("_UseTrunks", 1);
}

void AvatarModel::hideInnerBottom() {
    if (auto m = bodyMaterial()) {
        m->SetTexture("_TrunksMap", {});
        m->SetFloat("_UseTrunks", 0);
    }
}

// Decides the inner top under a dress or jacket. With the clash flag set something must show: the
// default if no name is chosen, else the chosen one. Without it the top is hidden when no name is
// chosen, or when the name is a default such as "bra_f0" and the item sets boobTubeTopDefault. A
// chosen texture not loaded yet changes nothing here; its own callback runs the rule again.
void AvatarModel::innerTopRule(const AvatarModuleData& item) {
    const std::string t = body().boobTubeTopName;
    if (item.boobTubeTopClash) {
        if (t.empty())
            showInnerTop("BoobTubeTop");
        else if (AllTexture.contains(t))
            showInnerTop(t);
    } else if (t.empty() || (item.boobTubeTopDefault && isDefaultTop(t))) {
        hideInnerTop();
    } else if (AllTexture.contains(t)) {
        showInnerTop(t);
    }
}

// Same rule for the lower layer. With safetyPantsClash off and safetyPantsDefault on, "trunks_f0"
// is hidden, while another chosen name still shows once its texture is loaded.
void AvatarModel::innerBottomRule(const AvatarModuleData& item) {
    const std::string p = body().safetyPantsName;
    if (item.safetyPantsClash) {
        if (p.empty())
            showInnerBottom("SafetyPants");
        else if (AllTexture.contains(p))
            showInnerBottom(p);
    } else if (p.empty() || (item.safetyPantsDefault && isDefaultBottom(p))) {
        hideInnerBottom();
    } else if (AllTexture.contains(p)) {
        showInnerBottom(p);
    }
}

// Runs at assembly, before any garment. It registers the default top that later calls fetch by the
// key "BoobTubeTop", then applies the top chosen in the description.
void AvatarModel::ChangeBoobTubeTop() {
    AllTexture["BoobTubeTop"] = {};
    if (roleGender == kMale) {
        requestTexture("default:bra", "bra_m0", "25_bra_m0", [this](engine::Ref<engine::Texture> t) {
            AllTexture["BoobTubeTop"] = t;
            AllTexture["bra_m0"] = t;
        });
    } else if (roleGender == kFemale) {
        auto m = bodyMaterial();
        // Must be read before hideInnerTop below clears the map, or the body's own default texture
        // would be lost for later.
        auto present = m ? m->GetTexture("_BraMap") : engine::Ref<engine::Texture>{};
        AllTexture["BoobTubeTop"] = present;
        AllTexture["bra_m0"] = present;
    }
    auto& b = body();
    const std::string name = b.boobTubeTopName;
    if (name.empty()) {
        if (roleAvatarData->dress || roleAvatarData->jacket) hideInnerTop();
    } else {
        requestTexture("_BraMap", name, "25_" + name, [this, name](engine::Ref<engine::Texture> t) {
            AllTexture[name] = t;
            // The garment may be in the description by now, so its Data method decides whether
            // this top shows; it is shown directly only when nothing is worn over it.
            if (roleAvatarData->dress)
                ChangeDressData(roleAvatarData->dress);
            else if (roleAvatarData->jacket)
                ChangeJacketData(roleAvatarData->jacket);
            else
                showInnerTop(name);
        });
        if (isSet(b.boobTubeTopColor))
            if (auto m = bodyMaterial()) m->SetColor("_BraColor", toShader(b.boobTubeTopColor));
    }
}

void AvatarModel::ChangeSafetyPants() {
    // The default bottom is whatever texture the body material carries now, stored under three
    // keys. It has to be saved before hideInnerBottom or a chosen texture replaces it.
    auto m = bodyMaterial();
    auto present = m ? m->GetTexture("_TrunksMap") : engine::Ref<engine::Texture>{};
    for (const char* key : {"SafetyPants", "trunks_m0", "trunks_f0"}) AllTexture[key] = present;
    auto& b = body();
    const std::string name = b.safetyPantsName;
    if (name.empty()) {
        if (roleAvatarData->dress || roleAvatarData->trousers) hideInnerBottom();
    } else {
        requestTexture("_TrunksMap", name, "26_" + name, [this, name](engine::Ref<engine::Texture> t) {
            AllTexture[name] = t;
            // As with the top, a worn or pending garment decides through its rule whether the new
            // texture becomes visible.
            if (roleAvatarData->dress)
                ChangeDressData(roleAvatarData->dress);
            else if (roleAvatarData->trousers)
                ChangeTrousersData(roleAvatarData->trousers);
            else
                showInnerBottom(name);
        });
        if (isSet(b.safetyPantsColor))
            if (auto mat = bodyMaterial()) mat->SetColor("_TrunksColor", toShader(b.safetyPantsColor));
    }
}

// ---- mesh garments ----

// A dress excludes jacket and trousers: choosing one makes a slower one of the other kind stale, so the latest
// choice wins whichever arrives first.
void AvatarModel::ChangeDress(const ModuleData& item) {
    // Tested before the bumps, so a null item does not cancel loads already under way.
    if (!item) return;
    bump(std::string("slot:") + slot::Jacket);
    bump(std::string("slot:") + slot::Trousers);
    putOnMesh(slot::Dress, item, [this, item] {
        ChangeMesh(slot::Dress, item->partName);
        // Must run before the entries are applied: it records the item, and the next line reads
        // the material list through the description.
        ChangeDressData(item);
        applyEntries(slot::Dress, roleAvatarData->dress->materialsDataList);
    });
}

void AvatarModel::ChangeJacket(const ModuleData& item) {
    if (!item) return;
    // Only the dress line becomes stale. Trousers still loading can be worn with a jacket and stay
    // on their way.
    bump(std::string("slot:") + slot::Dress);
    putOnMesh(slot::Jacket, item, [this, item] {
        ChangeMesh(slot::Jacket, item->partName);
        ChangeJacketData(item);
        applyEntries(slot::Jacket, roleAvatarData->jacket->materialsDataList);
    });
}

void AvatarModel::ChangeTrousers(const ModuleData& item) {
    if (!item) return;
    bump(std::string("slot:") + slot::Dress);
    putOnMesh(slot::Trousers, item, [this, item] {
        ChangeMesh(slot::Trousers, item->partName);
        ChangeTrousersData(item);
        applyEntries(slot::Trousers, roleAvatarData->trousers->materialsDataList);
    });
}

// Closes the jacket and trousers meshes but leaves their description entries, so that the other
// half can return when a jacket or trousers replace the dress.
void AvatarModel::ChangeDressData(const ModuleData& item) {
    CloseMesh(slot::Jacket);
    CloseMesh(slot::Trousers);
    innerTopRule(*item);
    innerBottomRule(*item);
    roleAvatarData->dress = item;
}

// Also called when a late inner top texture arrives, so it must give the same result when repeated
// for the same jacket.
void AvatarModel::ChangeJacketData(const ModuleData& item) {
    if (slotHolds(RoleParts, slot::Dress)) {
        CloseMesh(slot::Dress);
        roleAvatarData->dress = nullptr;
        // The dress also covered the legs. Trousers whose mesh still holds the slot are shown
        // again; otherwise the inner bottom has to cover them.
        if (slotHolds(RoleParts, slot::Trousers) && roleAvatarData->trousers) {
            RoleParts[slot::Trousers]->SetActive(true);
        } else {
            // The user's own inner bottom comes back, the default only when none is chosen.
            const std::string p = body().safetyPantsName;
            showInnerBottom(p.empty() || isDefaultBottom(p) ? "SafetyPants" : p);
        }
    }
    innerTopRule(*item);
    // Does nothing until the mesh is registered; the call made when the mesh arrives then applies
    // the fix.
    applyShapeFix(*item);
    roleAvatarData->jacket = item;
}

// The counterpart of ChangeJacketData: when a dress gives way to trousers, either the earlier
// jacket returns or an inner top is shown for the upper body.
void AvatarModel::ChangeTrousersData(const ModuleData& item) {
    if (slotHolds(RoleParts, slot::Dress)) {
        CloseMesh(slot::Dress);
        roleAvatarData->dress = nullptr;
        if (slotHolds(RoleParts, slot::Jacket) && roleAvatarData->jacket) {
            RoleParts[slot::Jacket]->SetActive(true);
        } else {
            const std::string t = body().boobTubeTopName;
            showInnerTop(t.empty() || isDefaultTop(t) ? "BoobTubeTop" : t);
        }
    }
    innerBottomRule(*item);
    roleAvatarData->trousers = item;
}

// Reads an optional correction from the jacket's text. With is_bs_fix 1 and bs_Value 40, shape 0
// of the jacket mesh gets weight 40; any other is_bs_fix leaves the mesh alone.
void AvatarModel::applyShapeFix(const AvatarModuleData& item) {
    if (item.loadJsonData.empty() || !AllRoleParts.contains(item.partName)) return;
    std::optional<JacketBs> fix;
    try {
        fix = JsonTool::Deserialize<JacketBs>(item.loadJsonData);
    } catch (const std::exception&) {
        return;  // not a shape fix text
    }
    if (!fix || fix->is_bs_fix != 1) return;
    if (auto mesh = AllRoleParts[item.partName]->GetComponent<engine::SkinnedMeshRenderer>())
        mesh->SetBlendShapeWeight(0, fix->bs_Value);
}

// Taking a garment off is a newer choice than one still loading for its slot: that one is not put on any more, so
// an item removed from the cart while it downloads never ends up worn. A jacket or trousers still loading when the
// dress comes off are newer than the dress and stay on their way.
void AvatarModel::RemoveDress() {
    bump(std::string("slot:") + slot::Dress);
    if (!slotHolds(RoleParts, slot::Dress)) {
        // A dress still on its way (the description's own at assembly) leaves the description too, and so do the
        // jacket and trousers it kept off the screen, as when a worn dress comes off; those on screen stay.
        const bool described = isPresent(roleAvatarData->dress);
        // The entry is cleared before the early return, so a dress that never reached the screen
        // is not kept as a choice.
        roleAvatarData->dress = nullptr;
        if (!described) return;
        if (isPresent(roleAvatarData->jacket) && !slotHolds(RoleParts, slot::Jacket)) closeJacket();
        if (isPresent(roleAvatarData->trousers) && !slotHolds(RoleParts, slot::Trousers)) closeTrousers();
        return;
    }
    CloseMesh(slot::Dress);
    roleAvatarData->dress = nullptr;
    // Taking off a worn dress also drops the jacket and trousers entries kept beneath it, and both
    // close calls bring back default inner wear where no other is chosen.
    closeJacket();
    closeTrousers();
}

void AvatarModel::RemoveJacket() {
    bump(std::string("slot:") + slot::Jacket);
    closeJacket();
}

void AvatarModel::RemoveTrousers() {
    bump(std::string("slot:") + slot::Trousers);
    closeTrousers();
}

// Shared by RemoveJacket and RemoveDress and does not bump the jacket line, so a jacket still
// loading survives the removal of a dress. A non-default inner top is left as it is on the
// material.
void AvatarModel::closeJacket() {
    CloseMesh(slot::Jacket);
    roleAvatarData->jacket = nullptr;
    const std::string t = body().boobTubeTopName;
    if (t.empty() || isDefaultTop(t)) showInnerTop("BoobTubeTop");
}

void AvatarModel::closeTrousers() {
    CloseMesh(slot::Trousers);
    roleAvatarData->trousers = nullptr;
    const std::string p = body().safetyPantsName;
    if (p.empty() || isDefaultBottom(p)) showInnerBottom("SafetyPants");
}

// ---- feet ----

void AvatarModel::SetActiveFoot(const std::string& partName) {
    if (partName.empty()) {
        setActive(part::Foot, false);
        if (isFemale()) setActive(part::Foot2, false);
    } else if (partName == part::Foot) {
        setActive(part::Foot, true);
        if (isFemale()) setActive(part::Foot2, false);
    } else if (partName == part::Foot2) {
        setActive(part::Foot, false);
        if (isFemale()) setActive(part::Foot2, true);
    }
}

void AvatarModel::ChangeFoot(const ModuleData& item) {
    if (!item) return;
    // Recorded at once, not when the mesh arrives, because ChangeStockings below picks its variant
    // from the shoe in the description.
    roleAvatarData->foot = item;
    putOnMesh(slot::Foot, item, [this, item] {
        ChangeMesh(slot::Foot, item->partName);
        // The shoe may have been taken out of the description while its mesh was loading, hence
        // the test.
        if (roleAvatarData->foot) applyEntries(slot::Foot, roleAvatarData->foot->materialsDataList);
    });
    // Stockings hide both bare-foot shapes, so the shoe chooses a foot shape itself only without
    // them: "1" the first, "2" the second. Any other text leaves the feet unchanged.
    if (isPresent(roleAvatarData->stockings)) {
        ChangeStockings(roleAvatarData->stockings);
    } else if (item->loadJsonData == "1") {
        SetActiveFoot(part::Foot);
    } else if (item->loadJsonData == "2") {
        SetActiveFoot(part::Foot2);
    }
}

namespace {

// Which stockings part the shoe asks for: the plain one, the "_2" one, or none (a shoe without a part name).
std::optional<std::string> stockingsVariant(const ModuleData& shoe, const std::string& partName) {
    // For part "sock", no shoe gives "sock", a shoe with "2" gives "sock_2" and a shoe without a
    // part name gives nothing.
    if (!shoe) return partName;
    if (shoe->partName.empty()) return std::nullopt;
    return shoe->loadJsonData == "2" ? partName + "_2" : partName;
}

}  // namespace

void AvatarModel::ChangeStockings(const ModuleData& item) {
    if (!item) return;
    // The bare feet disappear right away, even if the stockings mesh is still loading.
    SetActiveFoot("");
    roleAvatarData->stockings = item;
    const std::string partName = item->partName;
    // Shows the variant the shoe asks for once it is registered.
    auto show = [this, partName] {
        // The shoe is looked up when show runs, not when the request was made, so a shoe changed
        // during loading still gets the matching variant.
        auto variant = stockingsVariant(roleAvatarData->foot, partName);
        if (!variant || !AllRoleParts.contains(*variant)) return;
        ChangeMesh(slot::Stockings, *variant);
        if (roleAvatarData->stockings) applyEntries(slot::Stockings, roleAvatarData->stockings->materialsDataList);
    };
    // Each variant on its own request line: one already registered does not cancel the other still loading.
    const std::string key = item->moduleType + "_" + partName;
    std::vector<std::pair<std::string, std::string>> variants{{"stockings", ""}};
    if (isFemale()) variants.emplace_back("stockings_2", "_2");
    for (const auto& [channel, suffix] : variants) {
        const std::string variantName = partName + suffix;
        // Only load type "2" goes through a request. Type "1" is taken from the base body at once,
        // and a variant already registered is reused.
        if (AllRoleParts.contains(variantName) || item->loadType != "2") {
            bump("slot:" + channel);
            if (item->loadType == "1" && !AllRoleParts.contains(variantName)) LoadLocalAvatarMesh(variantName);
        } else {
            requestMesh(channel, variantName, key + suffix, [this, variantName, show](engine::Ref<engine::GameObject> copy) {
                // An empty result registers nothing, so the stockings slot stays as it was.
                if (!copy) return;
                LoadAvatarMesh(copy, variantName);
                show();
            });
        }
    }
    // Covers variants that are registered already; for one still loading this does nothing and the
    // callback shows it later.
    show();
}

void AvatarModel::CloseStockings() {
    roleAvatarData->stockings = nullptr;
    bump("slot:stockings");  // stockings still loading are not put on any more
    bump("slot:stockings_2");
    CloseMesh(slot::Stockings);
    const auto& shoe = roleAvatarData->foot;
    // The foot shape returns to what the shoe needs: a present shoe with "2" gets the second,
    // everything else the first.
    SetActiveFoot(isPresent(shoe) && shoe->loadJsonData == "2" ? part::Foot2 : part::Foot);
}

void AvatarModel::CloseFoot() {
    // Cleared before ChangeStockings is called below, so that it no longer sees the shoe and picks
    // the plain variant.
    roleAvatarData->foot = nullptr;
    bump("slot:foot");  // a shoe still loading is not put on any more
    CloseMesh(slot::Foot);
    if (!isPresent(roleAvatarData->stockings))
        SetActiveFoot(part::Foot);
    else
        ChangeStockings(roleAvatarData->stockings);
}

// ---- texture garments ----

void AvatarModel::ChangeGlove(const MaterialsData& entry) {
    if (!entry) return;
    if (isSet(entry->mainColor)) ChangeGloveColor(entry->mainColor);
    const std::string name = entry->textureName;
    // The name is recorded before the texture is there, so the description shows the choice even
    // while it loads.
    body().gloveName = name;
    auto put = [this, name] {
        if (auto m = bodyMaterial()) {
            setTexture(*m, "_GloveMap", name);
            m->SetFloat("_UseGlove", 1);
        }
    };
    if (AllTexture.contains(name)) {
        // Without the bump, an earlier glove still loading would arrive later and replace this
        // one.
        bump("tex:_GloveMap");
        put();
    } else {
        requestTexture("_GloveMap", name, "24_" + name, [this, name, put](engine::Ref<engine::Texture> t) {
            AllTexture[name] = t;
            put();
        });
    }
}

void AvatarModel::CloseGlove() {
    body().gloveName = "";
    // Stops a glove still loading from switching the layer on again after it was taken off.
    bump("tex:_GloveMap");
    if (auto m = bodyMaterial()) {
        m->SetTexture("_GloveMap", {});
        m->SetFloat("_UseGlove", 0);
    }
}

// The user's direct choice: unlike the version used at assembly, it shows the texture without
// consulting the garment rules.
void AvatarModel::ChangeBoobTubeTop(const MaterialsData& entry) {
    if (!entry) return;
    if (isSet(entry->mainColor)) ChangeBoobTubeTop(entry->mainColor);
    const std::string name = entry->textureName;
    body().boobTubeTopName = name;
    if (AllTexture.contains(name)) {
        bump("tex:_BraMap");
        showInnerTop(name);
    } else {
        requestTexture("_BraMap", name, "25_" + name, [this, name](engine::Ref<engine::Texture> t) {
            AllTexture[name] = t;
            showInnerTop(name);
        });
    }
}

void AvatarModel::ChangeSafetyPants(const MaterialsData& entry) {
    if (!entry) return;
    if (isSet(entry->mainColor)) ChangeSafetyPants(entry->mainColor);
    const std::string name = entry->textureName;
    body().safetyPantsName = name;
    if (AllTexture.contains(name)) {
        // A texture already at hand is shown immediately, so a slower earlier request on the same
        // line has to become stale first.
        bump("tex:_TrunksMap");
        showInnerBottom(name);
    } else {
        requestTexture("_TrunksMap", name, "26_" + name, [this, name](engine::Ref<engine::Texture> t) {
            AllTexture[name] = t;
            showInnerBottom(name);
        });
    }
}

// The colour is stored in every case, but an unset one leaves the material's present colour alone.
void AvatarModel::ChangeBoobTubeTop(Color32 color) {
    body().boobTubeTopColor = color;
    if (isSet(color))
        if (auto m = bodyMaterial()) m->SetColor("_BraColor", toShader(color));
}

void AvatarModel::ChangeSafetyPants(Color32 color) {
    body().safetyPantsColor = color;
    if (isSet(color))
        if (auto m = bodyMaterial()) m->SetColor("_TrunksColor", toShader(color));
}

// Tells whether the inner top may come off. The dress decides before the jacket, and an item with
// the clash flag requires the top. With neither, only the male body may go without.
bool AvatarModel::WhetherCloseBoobTubeTop() const {
    if (!roleAvatarData) return false;
    if (isPresent(roleAvatarData->dress)) return !roleAvatarData->dress->boobTubeTopClash;
    if (isPresent(roleAvatarData->jacket)) return !roleAvatarData->jacket->boobTubeTopClash;
    return roleGender == kMale;
}

// Same order with dress before trousers; with neither, the inner bottom has to stay on for every
// gender.
bool AvatarModel::WhetherCloseSafetyPants() const {
    if (!roleAvatarData) return false;
    if (isPresent(roleAvatarData->dress)) return !roleAvatarData->dress->safetyPantsClash;
    if (isPresent(roleAvatarData->trousers)) return !roleAvatarData->trousers->safetyPantsClash;
    return false;
}

// Does nothing when the top is required. Otherwise the name is cleared and the pending texture
// made stale, so that neither a later rule nor a late arrival shows it again.
void AvatarModel::CloseBoobTubeTop() {
    if (!WhetherCloseBoobTubeTop()) return;
    body().boobTubeTopName = "";
    bump("tex:_BraMap");
    hideInnerTop();
}

void AvatarModel::CloseSafetyPants() {
    if (!WhetherCloseSafetyPants()) return;
    body().safetyPantsName = "";
    bump("tex:_TrunksMap");
    hideInnerBottom();
}

}  // namespace avm
