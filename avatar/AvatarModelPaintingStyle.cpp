// The painting style: the painted or the standard set of shading values on the skin of head, body and feet, the
// editor's switch for it, and the start-up step that applies the stored style once the hair has arrived.
#include "avatar/AvatarModel.h"
#include "avatar/SceneHooks.h"
#include "avatar/ShaderColor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace avm {

namespace {

struct SkinLook {
    float shadowSize, shadowBlend, specularLightIntensity, specularSize, specularBlend;
    float rimLightIntensity, rimSize, rimBlend, envIntensity, fresnelMin, fresnelMax;
};
constexpr SkinLook kHeadPainted{-0.1f, 0.06f, 0, 0, 0, 1.96f, 0.35f, 0.07f, 0.13f, 0.79f, 0.95f};
constexpr SkinLook kHeadStandard{-0.31f, 1, 0.73f, 0.265f, 1, 1.6f, 1.17f, 12.95f, 0, 0, 0};
constexpr SkinLook kBodyPainted{-0.16f, 0.06f, 0, 0, 0, 1.96f, 0.41f, 0.07f, 0.13f, 0.79f, 0.95f};
constexpr SkinLook kBodyStandard{-0.31f, 1, 0.73f, 0.265f, 1, 1.6f, 1.17f, 2.95f, 0, 0, 0};
constexpr Color32 kRimColor{38, 38, 38, 255};
constexpr Color32 kHeadShadowPainted{255, 255, 255, 255};
constexpr Color32 kHeadShadowStandard{255, 236, 230, 255};

void applyLook(engine::Material& m, const SkinLook& look) {
    m.SetFloat("_ShadowSize", look.shadowSize);
    m.SetFloat("_ShadowBlend", look.shadowBlend);
    m.SetFloat("_SpecularLightIntensity", look.specularLightIntensity);
    m.SetFloat("_SpecularSize", look.specularSize);
    m.SetFloat("_SpecularBlend", look.specularBlend);
    m.SetColor("_RimColor", toShader(kRimColor));
    m.SetFloat("_RimLightIntensity", look.rimLightIntensity);
    m.SetFloat("_RimSize", look.rimSize);
    m.SetFloat("_RimBlend", look.rimBlend);
    m.SetFloat("_EnvIntensity", look.envIntensity);
    m.SetFloat("_FresnelMin", look.fresnelMin);
    m.SetFloat("_FresnelMax", look.fresnelMax);
}

}  // namespace

void AvatarModel::ChangeHeadStyle(bool style) {
    auto m = headMaterial();
    if (!m) return;
    applyLook(*m, style ? kHeadPainted : kHeadStandard);
    m->SetColor("_ShadowColor", toShader(style ? kHeadShadowPainted : kHeadShadowStandard));
}

void AvatarModel::ChangeBodyStle(bool style, engine::Material& material) {
    applyLook(material, style ? kBodyPainted : kBodyStandard);
}

void AvatarModel::ChangeBodyStyle(bool style) {
    if (auto m = bodyMaterial()) ChangeBodyStle(style, *m);
    const int index = roleAvatarData && roleAvatarData->body && roleAvatarData->body->bodySkin
                          ? roleAvatarData->body->bodySkin->materialIndex
                          : 0;
    if (auto m = partMaterial(part::Foot, index)) ChangeBodyStle(style, *m);
    if (isFemale()) {
        if (auto m = partMaterial(part::Foot2, index)) ChangeBodyStle(style, *m);
    }
}

void AvatarModel::InitStyle(bool style) {
    ChangeHeadStyle(style);
    ChangeBodyStyle(style);
}

void AvatarModel::ChangeStyle2(bool v) {
    if (auto* editor = SceneHooks::current().editor()) editor->SetStyleKnob(v);
    body().changeModelPaintingStyleBool2 = v;
    ChangeHeadStyle(v);
    ChangeBodyStyle(v);
}

void AvatarModel::InitChangeStyle() {
    // Ready once no hair piece is still on its way: each has arrived or failed, and a piece the description
    // does not name is never asked for (a hairless character is ready at once).
    const bool ready = !loading(std::string("slot:") + slot::FrontHair) &&
                       !loading(std::string("slot:") + slot::BehindHair) &&
                       !loading(std::string("slot:") + slot::StayHair);
    if (!ready) {
        Invoke("InitChangeStyle", 0.1f);
        return;
    }
    // Nothing to keep of an absent front hair or of a position beyond its materials.
    const int index = body().bodySkin ? body().bodySkin->materialIndex : 0;
    if (auto m = partMaterial(slot::FrontHair, index)) {
        AllTexture["hairBaseMap"] = m->GetTexture("_BaseMap");
        AllTexture["hairBaseMap2"] = m->GetTexture("_BaseMap2");
        AllTexture["specMap"] = m->GetTexture("_SpecMap");
        AllTexture["anisMap3D"] = m->GetTexture("_AnisMap");
    }
    if (resources_) {
        resources_->LoadClothesTextrue("raoluan", "hair_tex_raoluan",
                                       [self = engine::Ref<AvatarModel>(*this)](const std::string&,
                                                                                engine::Ref<engine::Texture> texture) {
                                           if (self && texture) self->AllTexture["anisMap2D"] = texture;
                                       });
    }
    if (body().changeModelPaintingStyleBool2) {
        ChangeHeadStyle(true);
        ChangeBodyStyle(true);
    }
}

}  // namespace avm
