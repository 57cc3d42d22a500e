// Material entries applied to a part's own material instances, and the single-colour setters of the face,
// eyes, make-up and glove.
#include <cmath>

#include "avatar/AvatarModel.h"
#include "avatar/ShaderColor.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace avm {

namespace {

// An index outside 0 to materialCount() - 1 gives an empty reference, which the callers test, so
// an entry meant for a mesh with more materials is skipped.
engine::Ref<engine::Material> at(engine::Renderer& r, int index) {
    if (index < 0 || index >= r.materialCount()) return {};
    return r.materialAt(index);
}

}  // namespace

// Each flag on the entry switches on one group of changes on its own. The hair step comes last
// because it writes further properties to the same material.
void AvatarModel::ChangeMaterials(engine::Renderer& renderer, const AvatarModuleMaterialsData& entry) {
    auto m = at(renderer, entry.materialIndex);
    if (!m) return;
    if (entry.changeTextureBool) ChangeBaseMap(*m, entry);
    if (entry.changeColorBool) ChangeColor(*m, entry.mainColor);
    if (entry.changeOutLineBool) ChangeOutLine(*m, entry.outLineColor, entry.outLineWidth);
    if (entry.isHair) ChangeHairMaterial(*m, entry);
}

// An entry finds its material by its own materialIndex, not by its place in the list, so null
// entries and entries with an index out of range can be skipped without shifting the rest.
void AvatarModel::ChangeMaterials(engine::Renderer& renderer, const std::vector<MaterialsData>& list) {
    for (const auto& entry : list) {
        if (!entry) continue;
        auto m = at(renderer, entry->materialIndex);
        if (!m) continue;
        if (entry->changeTextureBool) ChangeBaseMap(*m, *entry);
        if (entry->changeColorBool) ChangeColor(*m, entry->mainColor);
        if (entry->changeOutLineBool) ChangeOutLine(*m, entry->outLineColor, entry->outLineWidth);
        if (!entry->isHair) continue;
        // Hair type 2 is a streak and borrows from the first entry of the list. In a list of A and
        // B where B has type 2, B's material gets its colours from B or A and its numeric hair
        // values from A. The streak call writes _MainColor again, so it must stay after
        // ChangeColor.
        if (entry->hairType == 2 && list.front())
            ChangeHairMaterial(*m, *list.front(), *entry);
        else
            ChangeHairMaterial(*m, *entry);
    }
}

// Nothing in the entry is read, hence the unnamed parameter: _BaseMap is handed an empty texture
// reference.
void AvatarModel::ChangeBaseMap(engine::Material& material, const AvatarModuleMaterialsData&) {
    material.SetTexture("_BaseMap", {});
}

void AvatarModel::ChangeColor(engine::Material& material, Color32 mainColor) {
    // An unset colour leaves the material exactly as it is.
    if (!isSet(mainColor)) return;
    // A material that is already translucent keeps its translucency.
    const float current = material.GetColor("_MainColor").w;
    // Only an alpha of exactly 1 is replaced by the entry's. At 0.5 the product is 127.5, cut to
    // 127, so 127 is kept even if the entry asks for 255. Red, green and blue come from the entry
    // in both cases.
    const std::uint8_t alpha = current == 1.0f ? mainColor.a : static_cast<std::uint8_t>(std::trunc(current * 255));
    material.SetColor("_MainColor", toShader({mainColor.r, mainColor.g, mainColor.b, alpha}));
}

// The width is written even when the colour is unset, so an entry can resize the outline and keep
// its colour.
void AvatarModel::ChangeOutLine(engine::Material& material, Color32 outLineColor, float outLineWidth) {
    if (isSet(outLineColor)) material.SetColor("_OutlineColor", toShader(outLineColor));
    material.SetFloat("_OutlineSize", outLineWidth);
}

namespace {

// Shared by plain hair and streaks. These values have no unset state here, so whatever the entry
// holds, zero included, reaches the material.
void hairParameters(engine::Material& m, const AvatarModuleMaterialsData& d) {
    m.SetFloat("_LowValue", d.hairLowValue);
    m.SetFloat("_VertexAxial", static_cast<float>(d.hairVertexAxial));
    m.SetFloat("_VertexFix", d.hairVertexFix);
    m.SetFloat("_OutlineSizeInner", d.hairOutLineSize);
    m.SetFloat("_OutlineCullMode", d.hairCullMode);
}

}  // namespace

void AvatarModel::ChangeHairMaterial(engine::Material& material, const AvatarModuleMaterialsData& d) {
    if (isSet(d.hairEndColor)) material.SetColor("_EndColor", toShader(d.hairEndColor));
    hairParameters(material, d);
    if (isSet(d.hairSpacColor)) material.SetColor("_SpecColor", toShader(d.hairSpacColor));
}

void AvatarModel::ChangeHairMaterial(engine::Material& material, const AvatarModuleMaterialsData& base,
                                     const AvatarModuleMaterialsData& streak) {
    // A streak follows the base colours until it has a main colour of its own; its end colour follows its own
    // main colour until it has an end colour of its own.
    Color32 end;
    // The main colour decides for both: while it is unset, the streak's own end colour is not
    // looked at and the base's end colour is used.
    if (isSet(streak.mainColor)) {
        material.SetColor("_MainColor", toShader(streak.mainColor));
        end = isSet(streak.hairEndColor) ? streak.hairEndColor : streak.mainColor;
    } else {
        material.SetColor("_MainColor", toShader(base.mainColor));
        end = base.hairEndColor;
    }
    material.SetColor("_EndColor", toShader(end));
    // Shape values and specular colour come from the base entry, so the streak matches the hair
    // around it.
    hairParameters(material, base);
    if (isSet(base.hairSpacColor)) material.SetColor("_SpecColor", toShader(base.hairSpacColor));
}

// Recolours the skin on body, head and feet together. If either skin entry is absent it returns
// before storing anything, so the two entries cannot end up with different colours here.
void AvatarModel::ChangeFeatureColor(Color32 color) {
    if (!isSet(color)) return;
    auto& b = body();
    if (!b.bodySkin || !b.headSkin) return;
    // Stored before the renderers are touched, because ChangeMaterials reads the colour back from
    // these entries.
    b.bodySkin->mainColor = color;
    b.headSkin->mainColor = color;
    if (auto r = slotRenderer(part::Body)) ChangeMaterials(*r, *b.bodySkin);
    if (headSkinnedMeshRenderer) ChangeMaterials(*headSkinnedMeshRenderer, *b.headSkin);
    // The feet have no skin entry of their own, so the colour goes straight to their material 0,
    // with its own alpha rather than the one ChangeColor would keep.
    if (auto m = partMaterial(part::Foot, 0)) m->SetColor("_MainColor", toShader(color));
    if (isFemale())
        if (auto m = partMaterial(part::Foot2, 0)) m->SetColor("_MainColor", toShader(color));
}

namespace {

void setIfSet(const engine::Ref<engine::Material>& m, const char* property, Color32 c) {
    if (m && isSet(c)) m->SetColor(property, toShader(c));
}

}  // namespace

// The choice goes into the body data first, so it is remembered even when there is no head
// material to colour yet. The setters down to the glove follow the same order.
void AvatarModel::ChangeEyelashColor(Color32 c) {
    body().eyelashColor = c;
    setIfSet(headMaterial(), "_EyeLashColor", c);
}
void AvatarModel::ChangeEyeShadowColor(Color32 c) {
    body().eyeShadowColor = c;
    setIfSet(headMaterial(), "_EyeShadowColor", c);
}
void AvatarModel::ChangeMouthColor(Color32 c) {
    body().mouthColor = c;
    setIfSet(headMaterial(), "_LipColor", c);
}
void AvatarModel::ChangeBlusherColor(Color32 c) {
    body().blusherColor = c;
    setIfSet(headMaterial(), "_RougeColor", c);
}
void AvatarModel::ChangeHeadTattoo1Color(Color32 c) {
    body().headTattooTexture1Color = c;
    setIfSet(headMaterial(), "_TatooColor1", c);
}
// Unlike the make-up colours, this one is a property of the body material.
void AvatarModel::ChangeGloveColor(Color32 c) {
    body().gloveColor = c;
    setIfSet(bodyMaterial(), "_GloveColor", c);
}

// The eyebrow has an entry with its own material on the head mesh. Without that entry there is
// nowhere to store the colour, and nothing changes.
void AvatarModel::ChangeEyebrowColor(Color32 c) {
    auto& e = body().eyebrow;
    if (!e) return;
    e->mainColor = c;
    if (headSkinnedMeshRenderer) setIfSet(at(*headSkinnedMeshRenderer, e->materialIndex), "_MainColor", c);
}

void AvatarModel::ChangeEyeHighLightColor(Color32 c) {
    auto& e = body().eyeHighLight;
    if (!e) return;
    e->mainColor = c;
    if (headSkinnedMeshRenderer) setIfSet(at(*headSkinnedMeshRenderer, e->materialIndex), "_MainColor", c);
}

// The pupil colour goes to two materials of the head mesh, the entry's own and the one offsetIndex
// gives for an offset of 1. If the mesh lacks one of them, at() returns empty and the other is
// still coloured.
void AvatarModel::ChangePupilsColor(Color32 c) {
    auto& e = body().eye;
    if (!e) return;
    e->mainColor = c;
    if (!headSkinnedMeshRenderer) return;
    setIfSet(at(*headSkinnedMeshRenderer, e->materialIndex), "_MainColor", c);
    setIfSet(at(*headSkinnedMeshRenderer, offsetIndex(e->materialIndex, 1)), "_MainColor", c);
}

}  // namespace avm
