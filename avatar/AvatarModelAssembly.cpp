// Binding the component to a freshly loaded base body and building the character from its description.
#include <stdexcept>

#include "avatar/AvatarAnimators.h"
#include "avatar/AvatarModel.h"
#include "avatar/PoolAvatarResources.h"
#include "avatar/ShaderColor.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace avm {

namespace {

// Binds the component to a base body and dresses it from a description. InitRole stores both, adds
// marker bones under the head, gathers the eyes under one of them, sets up the animator and then
// hands over to InitRoleModel. That registers the built-in meshes in RoleParts, applies garments,
// materials, make-up, accessories, face shape and head size in a fixed order, and schedules the
// first blink. Texture requests finish in callbacks that write AllTexture before they touch a
// material. A missing required piece raises AssemblyError, which InitRole catches and logs, so
// steps already done stay in place.
constexpr const char* kHeadBone = "Root_M/Spine1_M/Chest_M/Neck_M/Head_M";
constexpr const char* kRightProp = "Root_M/Spine1_M/Chest_M/Scapula_R/Shoulder_R/Elbow_R/Wrist_R/PropMountPoint";
// The left arm's chain ends in the same wrist name as the right arm's.
constexpr const char* kLeftProp = "Root_M/Spine1_M/Chest_M/Scapula_L/Shoulder_L/Elbow_L/Wrist_R/PropMountPoint";

// A missing piece of the description or the base body: assembly stops at that step.
struct AssemblyError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The marker is an otherwise empty object; the caller receives its transform and must parent it,
// as InitRole does under the head.
engine::Ref<engine::Transform> newMarker(const char* name) {
    auto go = engine::GameObject::Create(name);
    return engine::Ref<engine::Transform>(go->transform());
}

}  // namespace

// No exception derived from std::exception leaves this method: a failed assembly shows up only in
// the log, with the character as far as it got. Gender and description are stored before the try
// block because the later steps read them from the members.
void AvatarModel::InitRole(engine::Ref<engine::GameObject> roleObj, std::shared_ptr<RoleAvatarData> roleData,
                           const std::string& gender) {
    roleGender = gender;
    roleAvatarData = std::move(roleData);
    roleModel = roleObj;
    // A resource provider set earlier is kept; the pool is only the default.
    if (!resources_) resources_ = std::make_shared<PoolAvatarResources>();
    try {
        auto head = roleModel->transform().Find(kHeadBone);
        if (!head) throw AssemblyError("the base body has no head bone " + std::string(kHeadBone));

        // HeadBone is the marker that SetHeadSize scales and moves, while HeadBone2 stays put as
        // its reference point. Both must exist before InitRoleModel runs, since that may call
        // SetHeadSize.
        HeadBone = newMarker("headEndBone");
        HeadBone->SetParent(head.get(), true);
        HeadBone2 = newMarker("headEndBone2");
        HeadBone2->setPosition({0, 0, 0});
        HeadBone2->SetParent(head.get(), true);
        EyesBone = newMarker("eyesBone");
        EyesBone->setPosition({0, 0, 0});
        EyesBone->SetParent(head.get(), false);

        // The eye bones differ in letter case between the two bodies. With another gender both
        // entries stay null, the loop skips them and the eyes keep their own parent.
        const char* eyes[2] = {nullptr, nullptr};
        if (gender == kMale) {
            eyes[0] = "Root_M/Spine1_M/Chest_M/Neck_M/Head_M/eye_L";
            eyes[1] = "Root_M/Spine1_M/Chest_M/Neck_M/Head_M/eye_R";
        } else if (gender == kFemale) {
            eyes[0] = "Root_M/Spine1_M/Chest_M/Neck_M/Head_M/Eye_L";
            eyes[1] = "Root_M/Spine1_M/Chest_M/Neck_M/Head_M/Eye_R";
        }
        for (const char* path : eyes) {
            if (!path) continue;
            auto eye = roleModel->transform().Find(path);
            if (!eye) throw AssemblyError(std::string("the base body has no eye bone ") + path);
            // The eye leaves the path it was just found under, so running this again on the same
            // body would stop at the eye lookup. InitRole therefore needs a freshly loaded body
            // each time.
            eye->SetParent(EyesBone.get(), true);
        }

        // Unlike the head and eye bones, the mount points are stored without a check, so a body
        // lacking them does not stop the assembly here.
        PropMountPoint = roleModel->transform().Find(kRightProp);
        PropMountPoint2 = roleModel->transform().Find(kLeftProp);

        if (auto animator = roleModel->GetComponent<engine::Animator>()) {
            AllAnimators.push_back(animator);
            animator->setCullingMode(engine::AnimatorCullingMode::AlwaysAnimate);
            animator->setRuntimeAnimatorController(avatarController());
        }
        // Comes last because assembly relies on the marker bones set above.
        InitRoleModel();
    } catch (const std::exception& e) {
        engine::Log::error(std::string("AvatarModel: assembly stopped: ") + e.what());
    }
}

// Gives the body data or throws, so callers can use the reference without a null test. During
// assembly InitRole catches the exception; in a call from elsewhere it reaches that caller.
AvatarModuleBodyData& AvatarModel::body() {
    if (!roleAvatarData || !roleAvatarData->body) throw AssemblyError("the description has no body");
    return *roleAvatarData->body;
}

// The order of steps matters: built-in meshes come before anything that looks them up, inner wear
// before garments, and the head renderer before make-up, face shape and blinking.
void AvatarModel::InitRoleModel() {
    // A part the description names but the body lacks stops the assembly at that step.
    struct Assembling {
        // The flag is raised for exactly the lifetime of this object, so it also drops when a step
        // throws. Texture or mesh callbacks that arrive after the method returns see it lowered.
        bool& flag;
        explicit Assembling(bool& f) : flag(f) { flag = true; }
        ~Assembling() { flag = false; }
    } assembling(assembling_);
    RoleAvatarData& d = *roleAvatarData;
    AvatarModuleBodyData& b = body();
    // These three are checked before any mesh is loaded because the material steps further down
    // dereference them without a test.
    if (!b.hairBase) throw AssemblyError("the description's body has no hairBase");
    if (!b.bodySkin) throw AssemblyError("the description's body has no bodySkin");
    if (!b.headSkin) throw AssemblyError("the description's body has no headSkin");

    // 1-2. Built-in parts.
    std::vector<const char*> builtIn = {part::Body, part::Foot, part::Head, part::Nail, part::HairBase};
    // Index 2 puts Foot2 right behind Foot: Body, Foot, Foot2, Head, Nail, HairBase. For other
    // genders the part is never registered, which is why later uses of it are guarded by isFemale.
    if (isFemale()) builtIn.insert(builtIn.begin() + 2, part::Foot2);
    for (const char* name : builtIn) {
        auto mesh = LoadLocalAvatarMesh(name);
        if (!mesh) throw AssemblyError(std::string("the base body has no mesh ") + name);
        RoleParts[name] = mesh;
    }
    // Cached once here; the expression, blink and face shape code reaches the head through this
    // member and does nothing to the mesh while it is empty.
    headSkinnedMeshRenderer = RoleParts[part::Head]->GetComponent<engine::SkinnedMeshRenderer>();

    // 3. Default inner wear, 4. garments, 5. feet, 6. hair.
    ChangeBoobTubeTop();
    // Both inner wear calls must precede the garments: they register the default textures under
    // "BoobTubeTop" and "SafetyPants", which the garment rules look up.
    ChangeSafetyPants();
    // A dress takes precedence. A jacket and trousers also named in the description are not put
    // on, but their entries remain there.
    if (isPresent(d.dress)) {
        ChangeDress(d.dress);
    } else {
        if (isPresent(d.jacket)) ChangeJacket(d.jacket);
        if (isPresent(d.trousers)) ChangeTrousers(d.trousers);
    }
    if (isPresent(d.foot)) {
        // ChangeFoot itself applies stockings when the description has them, so the next branch is
        // only for stockings without a shoe.
        ChangeFoot(d.foot);
    } else if (isPresent(d.stockings)) {
        ChangeStockings(d.stockings);
    } else if (isFemale()) {
        // With neither shoe nor stockings one bare-foot shape must remain, so the second is
        // hidden.
        setActive(part::Foot2, false);
    }
    if (isPresent(d.frontHair)) ChangeFrontHair(d.frontHair);
    if (isPresent(d.behindHair)) ChangeBehindHair(d.behindHair);
    if (isPresent(d.stayHair)) ChangeStayHair(d.stayHair);

    // 7-8. Body materials; the bare feet take the body's skin colour.
    if (auto r = slotRenderer(part::HairBase)) ChangeMaterials(*r, *b.hairBase);
    if (auto r = slotRenderer(part::Body)) ChangeMaterials(*r, *b.bodySkin);
    if (headSkinnedMeshRenderer) ChangeMaterials(*headSkinnedMeshRenderer, *b.headSkin);
    if (isSet(b.bodySkin->mainColor)) {
        if (auto m = partMaterial(part::Foot, 0)) m->SetColor("_MainColor", toShader(b.bodySkin->mainColor));
        if (isFemale())
            if (auto m = partMaterial(part::Foot2, 0)) m->SetColor("_MainColor", toShader(b.bodySkin->mainColor));
    }

    // 9. Eyes.
    if (b.eye && !b.eye->textureName.empty()) ChangePupils(b.eye);
    if (b.eyeHighLight && !b.eyeHighLight->textureName.empty()) ChangeEyeHighLight(b.eyeHighLight);

    // 10. Make-up textures on the head material, the glove on the body material.
    headMakeupTexture("_EyeLashMapT", b.topEyelash, "5_", nullptr);
    headMakeupTexture("_EyeLashMapB", b.belowEyelash, "6_", nullptr);
    if (isSet(b.eyelashColor))
        if (auto m = headMaterial()) m->SetColor("_EyeLashColor", toShader(b.eyelashColor));
    headMakeupTexture("_EyeShadowMapT", b.topEyeShadow, "7_", "_UseEyeShadowT");
    headMakeupTexture("_EyeShadowMapB", b.belowEyeShadow, "8_", nullptr);
    if (isSet(b.eyeShadowColor))
        if (auto m = headMaterial()) m->SetColor("_EyeShadowColor", toShader(b.eyeShadowColor));
    ChangeEyeWhiteSize(b.eyeWhiteSize);
    if (b.eyebrow && !b.eyebrow->textureName.empty()) ChangeEyebrow(b.eyebrow);
    if (!b.mouth.empty()) {
        headMakeupTexture("_LipMap", b.mouth, "12_", nullptr);
        if (isSet(b.mouthColor))
            if (auto m = headMaterial()) m->SetColor("_LipColor", toShader(b.mouthColor));
    }
    headMakeupTexture("_RougeMap", b.blusher, "11_", "_UseRouge");
    if (!b.blusher.empty() && isSet(b.blusherColor))
        if (auto m = headMaterial()) m->SetColor("_RougeColor", toShader(b.blusherColor));
    if (!b.headTattooTextureName1.empty()) {
        headMakeupTexture("_TatooMap1", b.headTattooTextureName1, "19_", nullptr);
        if (auto m = headMaterial()) {
            if (isSet(b.headTattooTexture1Color)) m->SetColor("_TatooColor1", toShader(b.headTattooTexture1Color));
            if (b.headTattooTextureName1X != 0 && b.headTattooTextureName1Y != 0)
                m->SetTextureOffset("_TatooMap1", {b.headTattooTextureName1X, b.headTattooTextureName1Y});
        }
    }
    if (!b.gloveName.empty()) {
        // The name is copied because the callback may run after the description has changed.
        const std::string name = b.gloveName;
        requestTexture("_GloveMap", name, "24_" + name, [this, name](engine::Ref<engine::Texture> texture) {
            // The texture is registered first because setTexture is handed only its name.
            AllTexture[name] = texture;
            if (auto m = bodyMaterial()) {
                setTexture(*m, "_GloveMap", name);
                m->SetFloat("_UseGlove", 1);
            }
        });
        if (isSet(b.gloveColor))
            if (auto m = bodyMaterial()) m->SetColor("_GloveColor", toShader(b.gloveColor));
    }

    // 11. Worn accessories: a lone second item moves up, a second item equal to the first is dropped.
    if (!d.wears) {
        d.wears.emplace();
    } else {
        WearTable& w = *d.wears;
        // A key whose entry is null counts as not held, the same as a missing key.
        auto held = [&w](const std::string& key) {
            auto it = w.find(key);
            return it != w.end() && it->second;
        };
        using Op = void (AvatarModel::*)(const ModuleData&);
        struct Family {
            const char *first, *second;
            Op put, put2;
        };
        const Family families[] = {
            {"HeadWear", "HeadWear2", &AvatarModel::ChangeHeadWear, &AvatarModel::ChangeHeadWear2},
            {"FaceWear", "FaceWear2", &AvatarModel::ChangeFaceWear, &AvatarModel::ChangeFaceWear2},
            {"FrontWear", "FrontWear2", &AvatarModel::ChangeFrontWear, &AvatarModel::ChangeFrontWear2},
            {"BehindWear", "BehindWear2", &AvatarModel::ChangeBehindWear, &AvatarModel::ChangeBehindWear2},
        };
        // Take HeadWear and HeadWear2. If only the second holds "hat", it is copied to the first,
        // the second is erased and only ChangeHeadWear runs. If both hold "hat", the second is
        // erased. If they hold "hat" and "bow", ChangeHeadWear2 runs and then ChangeHeadWear.
        for (const Family& f : families) {
            if (held(f.second)) {
                if (held(f.first) && w[f.first]->partName == w[f.second]->partName) {
                    w.erase(f.second);
                } else if (held(f.first)) {
                    (this->*f.put2)(w[f.second]);
                } else {
                    // The first key must be filled before the second is erased, since the copy is
                    // made from the second entry.
                    w[f.first] = copyItem(*w[f.second]);
                    w.erase(f.second);
                }
            }
            if (held(f.first)) (this->*f.put)(w[f.first]);
        }
    }

    // 12-13. Face shape and head size.
    for (const std::string& name : b.moduleBlendShapes) {
        auto it = d.avatarModuleBlendShapes.find(name);
        // A name in the body's list without an entry in the shape table is skipped and does not
        // stop the assembly.
        if (it == d.avatarModuleBlendShapes.end()) continue;
        const ModuleBlendShape entry = it->second;
        if (entry.interval != 0)
            ChangeBlendShape(entry.blendShapeName, entry.blendShapeSliderValue, entry.interval);
        else
            ChangeBlendShape(entry.blendShapeName, entry.blendShapeSliderValue);
    }
    if (b.headSize != 0) SetHeadSize(b.headSize);

    // 14. Touch colliders.
    auto bodyCollider = RoleParts[part::Body]->AddComponent<engine::BoxCollider>();
    // The boxes meet without overlapping: the body box spans y from 0 to 1.5 (0.75 ± 0.75) and the
    // head box from 1.5 to 2.0 (1.75 ± 0.25), so changing one height means adjusting the other.
    bodyCollider->setCenter({0, 0.75f, 0});
    bodyCollider->setSize({0.3f, 1.5f, 0.3f});
    auto headCollider = RoleParts[part::Head]->AddComponent<engine::BoxCollider>();
    headCollider->setCenter({0, 1.75f, 0});
    headCollider->setSize({0.4f, 0.5f, 0.4f});

    // 15-16. Painting style and the first blink.
    InitChangeStyle();
    // Lifts the lasting stop that CloseBlink sets; without this a reassembled character would
    // blink once and schedule no further blink.
    blinkStopped = false;
    if (hasMethod("Blink")) Invoke("Blink", 5.0f);
}

// An empty name switches the optional feature flag off at once; otherwise the flag goes on only
// when the texture arrives. For "_RougeMap" with name "b1" and prefix "11_", the request is for
// "11_b1", and its callback sets the map and then "_UseRouge" to 1.
void AvatarModel::headMakeupTexture(const std::string& property, const std::string& name, const std::string& prefix,
                                    const char* useFlag) {
    if (name.empty()) {
        if (useFlag)
            if (auto m = headMaterial()) m->SetFloat(useFlag, 0);
        return;
    }
    // A std::string must not be built from a null pointer, so a missing flag becomes an empty
    // string, which the callback reads as no flag to set. The string also gives the callback its
    // own copy.
    std::string flag = useFlag ? useFlag : "";
    requestTexture(property, name, prefix + name, [this, property, name, flag](engine::Ref<engine::Texture> texture) {
        AllTexture[name] = texture;
        if (auto m = headMaterial()) {
            setTexture(*m, property, name);
            if (!flag.empty()) m->SetFloat(flag, 1);
        }
    });
}

}  // namespace avm
