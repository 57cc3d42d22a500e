// The look of the hair: colours and outline kept per material in the hair slots' entries (applied through
// ChangeMaterials), and the hair shader's style values kept once in the body record for every hair material.
#include "avatar/AvatarModel.h"
#include "avatar/ShaderColor.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace avm {

namespace {

// Matched by exact name. It selects the slot materials that ChangeHairStyle() restyles and that
// CloseHairLine switches over.
constexpr const char* kHairShader = "Tashader/Hair";
constexpr const char* kHairShaderNoInnerLine = "Tashader/HairNoInnerLine";
// The answer of GetStrangeHairColor when no streak entry exists. A streak that is itself opaque
// black gives the same answer.
constexpr Color32 kNoStreak{0, 0, 0, 255};

bool hasShader(const engine::Material& m, const char* name) {
    auto shader = m.shader();
    return shader && shader->name() == name;
}

// Every name other than the front and behind slots ends at stayHair, so pass nothing but hair slot
// names here.
ModuleData RoleAvatarData::*hairField(const std::string& slotName) {
    if (slotName == slot::FrontHair) return &RoleAvatarData::frontHair;
    if (slotName == slot::BehindHair) return &RoleAvatarData::behindHair;
    return &RoleAvatarData::stayHair;
}

// The first streak entry of a hair slot's record, when it has one.
const MaterialsData* firstStreak(const ModuleData& record) {
    if (!record) return nullptr;
    // Returns the address of the list element, not a copy. It is good only while the record and
    // its list stay unchanged, so read it at once, as GetStrangeHairColor does.
    for (const auto& e : record->materialsDataList)
        if (e && e->hairType == 2) return &e;
    return nullptr;
}

}  // namespace

// ---- style ----

void AvatarModel::ChangeHairStyle(engine::Ref<engine::Material> material) {
    // The style values live in the body record, so without a body there is nothing to write.
    // Callers may pass a null material and rely on this test, as ChangeHairStyle() does for the
    // base hair.
    if (!material || !roleAvatarData || !roleAvatarData->body) return;
    const AvatarModuleBodyData& b = *roleAvatarData->body;
    // An empty name leaves the texture already on the material; the numeric values further down
    // are still written.
    if (!b.hairbasemap.empty()) {
        // A copy, because the body record can name another map before the request is answered; the
        // texture must be filed under the name that was asked for.
        const std::string name = b.hairbasemap;
        // One request line per material: a base map that arrives after a newer choice for this material is
        // only cached, never put on.
        const std::string channel = "hairBaseMap#" + std::to_string(material->instanceId());
        if (AllTexture.contains(name)) {
            bump("tex:" + channel);
            setTexture(*material, "_BaseMap", name);
        } else {
            requestTexture(channel, name, "hair_tex_" + name, [this, material, name](engine::Ref<engine::Texture> t) {
                // The table is filled first because setTexture receives just the name. It is also
                // filled when the material is gone, so a later call finds the texture there.
                AllTexture[name] = t;
                if (material) setTexture(*material, "_BaseMap", name);
            });
        }
    }
    // From here on the values are written at once, even while the base map is still on its way.
    // The tiling changes the first component only; the second stays 1.
    material->SetTextureScale("_BaseMap", {b.hairbasemaptilling, 1});
    material->SetFloat("_BaseMapIntensity", b.hairBaseMapIntensity);
    material->SetTextureScale("_SpecMap", {b.hairspec_maptilling, 1});
    material->SetFloat("_SpecIntensity", b.hairspacintensity);
    material->SetFloat("_SpecShininess_h", b.hairSpecShininess_h);
    material->SetFloat("_SpecShininess_l", b.hairSpecShininess_l);
    // The record steers x and y here, and only x in _DiffuseLitDir below; the other components are
    // fixed numbers that a preset cannot change.
    material->SetVector("_SpecLitDir_l", {b.hairSpecLitDir_l_x, b.hairSpecLitDir_l_y, 0.12f, 0});
    material->SetFloat("_DiffuseCelPoint", b.hairDiffuseCelPoint);
    material->SetVector("_DiffuseLitDir", {b.hairDiffuseLitDir_x, 0.39f, -1.77f, 0});
    material->SetFloat("_DiffuseDepth", b.hairDiffuseDepth);
}

void AvatarModel::ChangeHairStyle() {
    auto styleHairMaterials = [this](const char* slotName) {
        auto r = slotRenderer(slotName);
        if (!r) return;
        for (int i = 0; i < r->materialCount(); ++i) {
            auto m = r->materialAt(i);
            // A hair piece can carry materials with other shaders; they are passed over, since the
            // style properties are meant for the hair shader.
            if (m && hasShader(*m, kHairShader)) ChangeHairStyle(m);
        }
    };
    styleHairMaterials(slot::FrontHair);
    styleHairMaterials(slot::BehindHair);
    // The base hair is styled without the shader test; a missing material is turned away inside
    // the call.
    ChangeHairStyle(partMaterial(part::HairBase, 0));
    if (roleAvatarData && isPresent(roleAvatarData->stayHair)) styleHairMaterials(slot::StayHair);
}

// Copies a preset into the body record and restyles what is worn. Because the values are kept
// there and not per piece, a hair piece styled later through changeHairPiece picks up the same
// preset.
void AvatarModel::ChangeHairCustom(const HairCustomPrefab& p) {
    if (!roleAvatarData || !roleAvatarData->body) return;
    AvatarModuleBodyData& b = *roleAvatarData->body;
    b.hairbasemap = p.hairbasemap;
    b.hairbasemaptilling = p.hairbasemaptilling;
    b.hairBaseMapIntensity = p.hairBaseMapIntensity;
    b.hairspec_maptilling = p.hairspec_maptilling;
    b.hairspacintensity = p.hairspacintensity;
    b.hairSpecShininess_h = p.hairSpecShininess_h;
    b.hairSpecShininess_l = p.hairSpecShininess_l;
    b.hairSpecLitDir_l_x = p.hairSpecLitDir_l_x;
    b.hairSpecLitDir_l_y = p.hairSpecLitDir_l_y;
    b.hairDiffuseCelPoint = p.hairDiffuseCelPoint;
    b.hairDiffuseLitDir_x = p.hairDiffuseLitDir_x;
    ChangeHairStyle();
}

// ---- colours ----

void AvatarModel::changeHairSlots(std::initializer_list<const char*> slotNames,
                                  const std::function<void(std::vector<MaterialsData>&)>& change) {
    if (!roleAvatarData) return;
    for (const char* slotName : slotNames) {
        // The reference is to the stored record, so `change` edits the description itself. The
        // renderer is then given the whole list, not just the altered entry.
        const ModuleData& record = (*roleAvatarData).*hairField(slotName);
        // Guarantees a non-empty list to `change`; onFirst and CancelStrangeHairColor call front()
        // on the strength of it.
        if (!record || record->materialsDataList.empty()) continue;
        change(record->materialsDataList);
        // A piece still downloading shows the changed entries when it arrives.
        if (auto r = slotRenderer(slotName)) ChangeMaterials(*r, record->materialsDataList);
    }
}

void AvatarModel::applyHairBase() {
    // Makes no checks of its own: the caller must already know that roleAvatarData, body and
    // hairBase exist.
    if (auto r = slotRenderer(part::HairBase)) ChangeMaterials(*r, *roleAvatarData->body->hairBase);
}

namespace {

// Runs `change` on the first entry of a list, when there is one.
std::function<void(std::vector<MaterialsData>&)> onFirst(std::function<void(AvatarModuleMaterialsData&)> change) {
    return [change = std::move(change)](std::vector<MaterialsData>& list) {
        if (list.front()) change(*list.front());
    };
}

std::function<void(std::vector<MaterialsData>&)> onEach(std::function<void(AvatarModuleMaterialsData&)> change,
                                                         int onlyHairType = -1) {
    return [change = std::move(change), onlyHairType](std::vector<MaterialsData>& list) {
        // A negative onlyHairType accepts each non-null entry. With 2 and entries of types 0, 2,
        // 1, 2, the change runs on indexes 1 and 3.
        for (auto& e : list)
            if (e && (onlyHairType < 0 || e->hairType == onlyHairType)) change(*e);
    };
}

}  // namespace

void AvatarModel::ChangeHairColor(Color32 c) {
    // Only the first entry of each slot is recoloured, so streaks held in later entries keep their
    // colour. The base hair has its entry in the body record, outside the slots, and is handled
    // separately below.
    changeHairSlots({slot::FrontHair, slot::BehindHair, slot::StayHair}, onFirst([c](AvatarModuleMaterialsData& e) {
                        e.changeColorBool = true;
                        e.mainColor = c;
                    }));
    if (roleAvatarData && roleAvatarData->body && roleAvatarData->body->hairBase) {
        roleAvatarData->body->hairBase->mainColor = c;
        applyHairBase();
    }
}

void AvatarModel::ChangeHairEndColor(Color32 c) {
    changeHairSlots({slot::FrontHair, slot::BehindHair, slot::StayHair}, onFirst([c](AvatarModuleMaterialsData& e) {
                        // The end colour is stored together with the isHair mark, both in the
                        // slots and in the base hair entry.
                        e.isHair = true;
                        e.hairEndColor = c;
                    }));
    if (roleAvatarData && roleAvatarData->body && roleAvatarData->body->hairBase) {
        roleAvatarData->body->hairBase->isHair = true;
        roleAvatarData->body->hairBase->hairEndColor = c;
        applyHairBase();
    }
}

void AvatarModel::ChangeHairLowValue(float v) {
    // A stored 0 later reads as missing in carry. After v = 0.6, a new piece with 0 takes over 0.6
    // and one with 0.4 keeps 0.4; after v = 0, the new piece's own value stands.
    changeHairSlots({slot::FrontHair, slot::BehindHair, slot::StayHair}, onFirst([v](AvatarModuleMaterialsData& e) {
                        e.isHair = true;
                        e.hairLowValue = v;
                    }));
    if (roleAvatarData && roleAvatarData->body && roleAvatarData->body->hairBase) {
        roleAvatarData->body->hairBase->isHair = true;
        roleAvatarData->body->hairBase->hairLowValue = v;
        applyHairBase();
    }
}

void AvatarModel::ChangeStrangeHairColor(Color32 c) {
    // Stay hair is not included. Main and end colour get the same value, so a streak has one
    // colour from root to tip until CancelStrangeHairColor or another change replaces it.
    changeHairSlots({slot::FrontHair, slot::BehindHair}, onEach(
                                                              [c](AvatarModuleMaterialsData& e) {
                                                                  e.changeColorBool = true;
                                                                  e.mainColor = c;
                                                                  e.hairEndColor = c;
                                                              },
                                                              2));
}

void AvatarModel::CancelStrangeHairColor() {
    changeHairSlots({slot::FrontHair, slot::BehindHair}, [](std::vector<MaterialsData>& list) {
        // Each slot uses its own first entry as the source, so front and behind streaks can end up
        // different. Without that entry the slot's streaks stay as they are.
        if (!list.front()) return;
        // Copies, taken now: a later main colour of the slot no longer reaches the streaks.
        const Color32 main = list.front()->mainColor, end = list.front()->hairEndColor;
        for (auto& e : list) {
            if (!e || e->hairType != 2) continue;
            e->changeColorBool = true;
            e->mainColor = main;
            e->hairEndColor = end;
        }
    });
}

Color32 AvatarModel::GetStrangeHairColor() const {
    if (!roleAvatarData) return kNoStreak;
    // The front hair is asked first; a streak in the behind hair counts only when the front has
    // none.
    if (auto* e = firstStreak(roleAvatarData->frontHair)) return (*e)->mainColor;
    if (auto* e = firstStreak(roleAvatarData->behindHair)) return (*e)->mainColor;
    return kNoStreak;
}

void AvatarModel::ChangeHairSpaceColor(Color32 c) {
    // An unset colour is ignored here, so this method cannot be used to clear the stored colour.
    if (!isSet(c)) return;
    changeHairSlots({slot::FrontHair, slot::BehindHair, slot::StayHair},
                    onEach([c](AvatarModuleMaterialsData& e) { e.hairSpacColor = c; }));
}

void AvatarModel::ChangeHairOutLineWidth(float w) {
    // Goes to each entry, streaks included, unlike ChangeHairColor, which stops at the first. The
    // base hair is not touched.
    changeHairSlots({slot::FrontHair, slot::BehindHair, slot::StayHair}, onEach([w](AvatarModuleMaterialsData& e) {
                        e.changeOutLineBool = true;
                        e.outLineWidth = w;
                    }));
}

void AvatarModel::ChangeHairOutLineColor(Color32 c) {
    changeHairSlots({slot::FrontHair, slot::BehindHair, slot::StayHair}, onEach([c](AvatarModuleMaterialsData& e) {
                        // The same flag covers width and colour, so setting the colour also marks
                        // the width stored in the entry as changed.
                        e.changeOutLineBool = true;
                        e.outLineColor = c;
                    }));
}

void AvatarModel::ChangeHairDecorateColor(int hairType, int hairIndex, engine::Vector4 color) {
    // hairType selects the slot here: 1 is the front hair, 2 the behind hair, and other values do
    // nothing. It is not the hairType of an entry, where 2 marks a streak.
    const char* slotName = hairType == 1 ? slot::FrontHair : hairType == 2 ? slot::BehindHair : nullptr;
    if (!slotName || hairIndex < 0 || !roleAvatarData) return;
    const ModuleData& record = (*roleAvatarData).*hairField(slotName);
    // Checked before the lambda is built, because the lambda indexes the list and uses the entry
    // without looking. With three entries, 0 to 2 pass and 3 is refused.
    if (!record || hairIndex >= static_cast<int>(record->materialsDataList.size()) ||
        !record->materialsDataList[hairIndex])
        return;
    const Color32 bytes = toBytes(color);
    changeHairSlots({slotName}, [hairIndex, bytes](std::vector<MaterialsData>& list) {
        list[hairIndex]->changeColorBool = true;
        list[hairIndex]->mainColor = bytes;
    });
}

// ---- final pictures ----

void AvatarModel::CloseHairLine() {
    // Looked up before any material is touched: when the shader is missing, the hair stays
    // entirely as it was.
    auto noInnerLine = engine::Shader::Find(kHairShaderNoInnerLine);
    if (!noInnerLine) {
        engine::Log::error(std::string("AvatarModel: no shader ") + kHairShaderNoInnerLine);
        return;
    }
    for (const char* slotName : {slot::FrontHair, slot::BehindHair, slot::StayHair}) {
        auto r = slotRenderer(slotName);
        if (!r) continue;
        for (int i = 0; i < r->materialCount(); ++i) {
            auto m = r->materialAt(i);
            // Nothing is recorded in the description, so a piece put on later keeps the shader it
            // comes with. Switched materials no longer match kHairShader: a second call passes
            // over them, and so does ChangeHairStyle(), so set the style first.
            if (m && hasShader(*m, kHairShader)) m->setShader(noInnerLine);
        }
    }
}

}  // namespace avm
