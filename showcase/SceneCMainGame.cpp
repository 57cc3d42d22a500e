// The showcase controller's life in its scene, its set-up, the role slots, replacements and the camera.
#include "showcase/SceneCMainGame.h"

#include <nlohmann/json.hpp>

#include "avatar/AvatarModel.h"
#include "avatar/AvatarRecords.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/base/Log.h"
#include "engine/camera/VideoPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/image/Texture2D.h"
#include "engine/input/PhysicsRaycaster.h"
#include "engine/render/FlatMeshes.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/AssetStore.h"
#include "engine/resources/NodeTree.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "engine/text/FloatText.h"
#include "engine/text/Parse.h"
#include "engine/text/StringUtil.h"
#include "foundation/bridge/ExcuteFuncMgr.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "foundation/web/CallServer.h"
#include "foundation/web/GlobalIP.h"
#include "foundation/web/PutObjectSample.h"
#include "foundation/web/WebRecords.h"
#include "showcase/ClickEffect.h"
#include "foundation/web/OssConfig.h"

namespace avm {

namespace {

// This is a world position, so a parked object lands here wherever its parent stands. Parking only
// moves an object: it stays active and loaded, and can be brought back without asking the pool
// again.
const engine::Vector3 kParked{0, 100, 0};

// Each asset is a name and path pair in the order PoolManger::LoadClothes takes them: the
// character's body, and the placeholder shown while the main body loads.
struct GenderAssets {
    const char* body;
    const char* bodyPath;
    const char* placeholder;
    const char* placeholderPath;
};

// The records are static, so the returned pointer stays valid. A gender code other than the two
// known ones gives null, and callers then ask the pool for nothing.
const GenderAssets* assetsOf(const std::string& gender) {
    static const GenderAssets boy{"boy", "initial_boy", "boy_loading", "initial_boy_loading"};
    static const GenderAssets girl{"girl", "initial_girl", "girl_loading", "initial_girl_loading"};
    if (gender == kMale) return &boy;
    if (gender == kFemale) return &girl;
    return nullptr;
}

// Accepts an empty reference, so callers can pass the model or holder of a slot that was never
// filled. Parking a holder carries its model along, while parking a model leaves its holder where
// it is.
void park(engine::Ref<engine::GameObject> object) {
    if (object) object->transform().setPosition(kParked);
}

}  // namespace

void setPlaneTexture(engine::Ref<engine::GameObject> plane, const std::string& property,
                     engine::Ref<engine::Texture> texture) {
    if (!plane) return;
    auto renderer = plane->GetComponent<engine::MeshRenderer>();
    // A renderer without a material is tested as well, because a plane may have been given its
    // mesh in Start and still have nothing to draw with.
    if (!renderer || !renderer->material()) return;
    renderer->material()->SetTexture(property, std::move(texture));
}

void connectToService(engine::Behaviour& scene, const std::string& accessPoint, const std::string& userToken) {
    if (auto ip = Singleton<GlobalIP>::Instance()) {
        ip->NETWORK_IP = accessPoint;
        ip->SetDynamicService(accessPoint);
        scene.StartCoroutine(fetchOssConfig());
    }
    if (auto pool = Singleton<PoolManger>::Instance()) pool->Token = userToken;
}

// The holder is not stored in the slot but found through the model's parent. Code that needs it
// must therefore ask before it destroys or overwrites the model.
engine::Ref<engine::GameObject> SceneCRole::holder() const {
    if (!model || !model->parent()) return {};
    return model->parent()->ref();
}

// The keys have to match the scene file letter for letter, including the spelling of
// ClickEffeectTrs. Only mainCamera is stored under another name, mainCameraObject.
void SceneCMainGame::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) {
    auto object = [&](const char* key) { return context.resolveField(fields, key); };
    mainCameraObject = object("mainCamera");
    UICamera = object("UICamera");
    ScenePlane = object("ScenePlane");
    SceneVideoPlane = object("SceneVideoPlane");
    ScenePlane3D = object("ScenePlane3D");
    ScenePlane3DLoading = object("ScenePlane3DLoading");
    ScenePlaneGif = object("ScenePlaneGif");
    ClickEffeectTrs = object("ClickEffeectTrs");
    ChatContent = object("ChatContent");
    RawImageObj = object("RawImageObj");
}

void SceneCMainGame::Awake() {
    using S = SceneCMainGame;
    Singleton<ExcuteFuncMgr>::Instance()->AddCollectTriggerFunc(
        *this, {
                   // The string is the name the host calls, and the template argument has to be
                   // the record type the method takes. PlayMultipleAction3 and PlayWorldAction
                   // share the record of PlayMultipleAction2.
                   command<CmdU2MSetBusinessSceneC>("SetBusinessSceneC", &S::SetBusinessSceneC),
                   command<CmdU2MEmpty>("SetAiBusinessType", &S::SetAiBusinessType),
                   command<CmdU2MEmpty>("SetStartModuleActBusinessType", &S::SetStartModuleActBusinessType),
                   command<CmdU2ChangeAvatarModel>("ChangeAvatarModel", &S::ChangeAvatarModel),
                   command<CmdU2ChangeAvatarModel2>("ChangeAvatarModel2", &S::ChangeAvatarModel2),
                   command<CmdU2ChangeAvatarModelNPC>("ChangeAvatarModelNPC", &S::ChangeAvatarModelNPC),
                   command<CmdU2MChangeRoleModel>("ChangeRoleModel", &S::ChangeRoleModel),
                   command<CmdU2MEmpty>("Speaking", &S::Speaking),
                   command<CmdU2MSceneCPlayAction>("SceneCPlayAction", &S::SceneCPlayAction),
                   command<CmdU2MPlayAiAinm>("PlayAiAinm", &S::PlayAiAinm),
                   command<CmdU2MPlayMultipleAction>("PlayMultipleAction", &S::PlayMultipleAction),
                   command<CmdU2MPlayMultipleAction2>("PlayMultipleAction2", &S::PlayMultipleAction2),
                   command<CmdU2MPlayMultipleAction2>("PlayMultipleAction3", &S::PlayMultipleAction3),
                   command<CmdU2MPlayMultipleAction2>("PlayWorldAction", &S::PlayWorldAction),
                   command<CmdU2MEmpty>("GetRoleEulerAnglesY", &S::GetRoleEulerAnglesY),
                   command<CmdU2MEmpty>("GetRoleEulerAnglesY2", &S::GetRoleEulerAnglesY2),
                   command<CmdU2MEmpty>("RestoreCameraPos", &S::RestoreCameraPos),
                   command<CmdU2MEmpty>("GetCameraPos", &S::GetCameraPos),
                   command<CmdU2MSetCameraPos>("SetCameraPos", &S::SetCameraPos),
                   command<CmdU2MSetPreview>("SetPreview", &S::SetPreview),
                   command<CmdU2MChangeScenes>("ChangeScenes", &S::ChangeScenes),
                   command<CmdU2MSetPhoto>("SetPhoto", &S::SetPhoto),
                   command<CmdU2MEmpty>("ClosePhoto", &S::ClosePhoto),
                   command<CmdU2MSetWeatherEffect>("SetWeatherEffect", &S::SetWeatherEffect),
                   command<CmdU2MEmpty>("SceneCPlayLoveEffect", &S::SceneCPlayLoveEffect),
                   command<CmdU2MEmpty>("SceneCCloseLoveEffect", &S::SceneCCloseLoveEffect),
                   command<CmdU2MAiPrestrain>("AiPrestrain", &S::AiPrestrain),
                   command<CmdU2MAiPreview>("AiPreview", &S::AiPreview),
                   command<CmdU2MEmpty>("StartAiVideo", &S::StartAiVideo),
                   command<CmdU2MEmpty>("ExportAiVideo", &S::ExportAiVideo),
                   command<CmdU2MSetParameter>("SetParameter", &S::SetParameter),
                   command<CmdU2MSetParameter2>("SetParameter2", &S::SetParameter2),
               });
    SceneHooks::current().setShowcase(engine::Ref<engine::Component>(*this));
    // speakingRhythm and prestrainCheck are private, so lambdas made inside the class are what
    // lets them be reached by name.
    expose("ResetAction", [this] { ResetAction(); });
    expose("speakingRhythm", [this] { speakingRhythm(); });
    expose("prestrainCheck", [this] { prestrainCheck(); });
}

void SceneCMainGame::Start() {
    // The picture, video and GIF backgrounds are walls facing the camera; the scene gives them no mesh of their own.
    engine::Ref<engine::Mesh> wall;
    for (const auto& plane : {ScenePlane, SceneVideoPlane, ScenePlaneGif}) {
        auto renderer = plane ? plane->GetComponent<engine::MeshRenderer>() : engine::Ref<engine::MeshRenderer>{};
        // A plane that already has a mesh with geometry keeps it; one whose mesh reference leads
        // to no geometry is treated as having none.
        if (!renderer || (renderer->mesh && renderer->mesh->geometry())) continue;
        // The mesh is made for the first plane that needs it and shared by the rest, so nothing is
        // created when every plane has its own.
        if (!wall) wall = gameObject().engine().assets().add(engine::makePlaneMesh("ScenePlane"));
        renderer->mesh = wall;
    }
    if (auto pool = Singleton<PoolManger>::Instance()) pool->LoadDownUIB();
    // Sent last, once the planes have their meshes and the pool has had its LoadDownUIB call. It
    // is sent even when there is no pool.
    MsgMgr::LoadDoneWithMonoC();
}

void SceneCMainGame::OnDestroy() {
    if (!gameObject().engine().isPlaying()) return;
    // The pool outlives this controller and holds the callback that whenPoolIdle installed, so the
    // callback is dropped here.
    if (auto pool = Singleton<PoolManger>::Instance()) pool->downFileOverAction = nullptr;
}

engine::Ref<engine::Transform> SceneCMainGame::mainCamera() {
    return mainCameraObject ? engine::Ref<engine::Transform>(mainCameraObject->transform())
                            : engine::Ref<engine::Transform>{};
}

// ---------------------------------------------------------------------------------------------------------
// Set-up

bool SceneCMainGame::SetBusinessSceneC(const CmdU2MSetBusinessSceneC* record) {
    const auto& cmd = requireRecord(record);
    // Comes before any load, so that the access point and token are already set when the roles and
    // the background are requested.
    connectToService(*this, cmd.accessPoint, cmd.userToken);
    // Has to be set before the roles load: the placeholder's callback runs RestoreCameraPos, and
    // onSetUpLoaded branches on this value.
    businessType = cmd.businessType;

    loadRole(main, cmd.roleAvatarDataJson, cmd.roleGender, true);
    // The table points into the command record instead of copying its strings. That holds because
    // the loop below finishes before this method returns, and loadRole copies what its callbacks
    // need.
    const std::pair<SceneCRole*, std::pair<const std::string*, const std::string*>> others[] = {
        {&second, {&cmd.roleAvatarDataJson2, &cmd.roleGender2}},
        {&npc, {&cmd.roleAvatarDataJsonNPC, &cmd.roleGenderNPC}},
        {&npc2, {&cmd.roleAvatarDataJsonNPC2, &cmd.roleGenderNPC2}},
        {&npc3, {&cmd.roleAvatarDataJsonNPC3, &cmd.roleGenderNPC3}},
    };
    // A role needs both its description and its gender. If either is empty the slot is left as it
    // is, which is why code using the slots tests the model or avatar first.
    for (const auto& [slot, data] : others)
        if (!data.first->empty() && !data.second->empty()) loadRole(*slot, *data.first, *data.second, false);

    // An empty sceneType leaves the present background alone. The video test is case-sensitive and
    // looks only at the end of the string, so "a.mp4" is a video while "a.MP4" goes to the picture
    // loader.
    if (!cmd.sceneType.empty()) {
        if (cmd.sceneType.ends_with(".mp4")) {
            if (ScenePlane) ScenePlane->SetActive(false);
            if (SceneVideoPlane) {
                SceneVideoPlane->SetActive(true);
                if (auto player = SceneVideoPlane->GetComponent<engine::VideoPlayer>()) player->url = cmd.sceneType;
            }
        } else {
            // Decided now and captured by value, so a businessType that changes while the picture
            // loads doesn't send it to the other plane.
            const bool to3d = businessType == "30" && cmd.scenePictureType == "3d";
            engine::Ref<SceneCMainGame> self(*this);
            loadPicture(cmd.sceneType, [self, to3d](engine::Ref<engine::Texture2D> texture) {
                // The picture may arrive after the controller is gone, or not at all. In both
                // cases the planes stay untouched.
                if (!self || !texture) return;
                if (to3d) {
                    if (self->ScenePlane) self->ScenePlane->SetActive(false);
                    if (self->ScenePlane3D) self->ScenePlane3D->SetActive(true);
                    // The 3D plane's material takes its picture under "_BaseMap", the flat plane's
                    // under "_MainTex". The 3D plane also keeps its own scale, so no fit is worked
                    // out for it.
                    setPlaneTexture(self->ScenePlane3D, "_BaseMap", texture);
                    return;
                }
                auto [w, h] = fitPicture(texture->width(), texture->height());
                // The fit is remembered as well as applied, because RestoreCameraPos sets the
                // plane's scale again from these two fields.
                self->sceneImageWidth = w;
                self->sceneImageHeight = h;
                self->setPlaneScale(self->ScenePlane, w, h);
                setPlaneTexture(self->ScenePlane, "_MainTex", texture);
            });
        }
    }
    if (businessType == "30") {
        // The test keeps a repeated set-up command from adding a second raycaster to the same
        // camera.
        if (mainCameraObject && !mainCameraObject->GetComponent<engine::PhysicsRaycaster>())
            mainCameraObject->AddComponent<engine::PhysicsRaycaster>();
        ClickEffeectObj = makeClickEffect(ClickEffeectTrs);
    }
    return true;
}

// The result covers the 0.54 by 0.96 frame and lets the longer side run over, so no gap shows.
// 1080x1920 gives 120 and 120, the full frame. 1080x2400 gives 120 and 150, so the width stays
// 0.54 and the height becomes 0.54 / 1080 * 2400 = 1.2. 1920x1080 gives about 213 and 67.5, so the
// height stays 0.96 and the width becomes about 1.71.
std::pair<float, float> SceneCMainGame::fitPicture(int width, int height) {
    // Also keeps the divisions below away from zero.
    if (width <= 0 || height <= 0) return {0.54f, 0.96f};
    const float byWidth = static_cast<float>(width) / 9.0f;
    const float byHeight = static_cast<float>(height) * 0.0625f;
    if (byHeight > byWidth) return {0.54f, 0.54f / static_cast<float>(width) * static_cast<float>(height)};
    if (byHeight < byWidth) return {0.96f / static_cast<float>(height) * static_cast<float>(width), 0.96f};
    return {0.54f, 0.96f};
}

void SceneCMainGame::loadRole(SceneCRole& slot, const std::string& json, const std::string& gender, bool isMain) {
    // An unreadable description fails the command before this slot asks for anything.
    auto parsed = JsonTool::Deserialize<RoleAvatarData>(json);
    // When the parser yields no record, an empty description is used, so InitRole has one to work
    // on. Shared ownership keeps it alive until the body arrives, long after this call may have
    // returned.
    auto description = std::make_shared<RoleAvatarData>(parsed ? std::move(*parsed) : RoleAvatarData{});
    slot.gender = gender;
    auto pool = Singleton<PoolManger>::Instance();
    const GenderAssets* assets = assetsOf(gender);
    engine::Ref<SceneCMainGame> self(*this);
    // With an unknown gender nothing is requested here, yet a main role still queues its set-up
    // step below.
    if (pool && assets) {
        if (isMain) {
            pool->LoadClothes(assets->placeholder, assets->placeholderPath,
                              [self](const std::string&, engine::Ref<engine::GameObject> placeholder) {
                                  if (!placeholder) return;
                                  // The delivered object belongs to the receiver. With the
                                  // controller gone nobody else would remove it from the scene, so
                                  // it is destroyed here; the body's callback does the same.
                                  if (!self) return engine::Destroy(placeholder);
                                  self->loadingModel = placeholder;
                                  placeholder->transform().setLocalPosition({0, 0, 0});
                                  self->RestoreCameraPos();
                              });
        }
        // A raw pointer is enough because the slot is a member of this controller, and the
        // callback uses it only after checking that the controller still exists.
        SceneCRole* target = &slot;
        // The name is gender plus slot: a male second role gets "boy2", a female first NPC
        // "girlNpc1", and the main role has no suffix. replaceRole names a new NPC holder "boyNPC"
        // or "girlNPC" instead.
        const std::string holderName =
            isMain ? (gender == kMale ? "boy" : "girl")
                   : std::string(gender == kMale ? "boy" : "girl") +
                         (target == &second ? "2" : target == &npc ? "Npc1" : target == &npc2 ? "Npc2" : "Npc3");
        pool->LoadClothes(assets->body, assets->bodyPath,
                          [self, target, description, gender, isMain, holderName](
                              const std::string&, engine::Ref<engine::GameObject> body) {
                              if (!body) return;
                              if (!self) return engine::Destroy(body);
                              target->model = body;
                              target->avatar = body->AddComponent<AvatarModel>();
                              target->avatar->InitRole(body, description, gender);
                              target->avatar->SetEyeIK(self->mainCameraObject);
                              auto holder = engine::GameObject::Create(holderName);
                              // For the main role the body is parked and its holder is not, so
                              // setting the body's local position later is enough to bring it
                              // back. For the other roles the holder is parked after the body has
                              // been attached, and takes the body up with it.
                              if (isMain) park(body);
                              body->transform().SetParent(&holder->transform(), true);
                              if (!isMain) park(holder);
                          });
    }
    // Only the main role queues this step, so onSetUpLoaded runs once for a set-up however many
    // roles it loads.
    if (isMain) whenPoolIdle([self] {
        if (self) self->onSetUpLoaded();
    });
}

void SceneCMainGame::whenPoolIdle(std::function<void()> action) {
    // The pool has room for a single callback, so actions are collected in a list here. Without
    // it, a second replacement would overwrite the step of the first. If there is no pool the
    // action stays queued until a later call can install the runner.
    idleActions_.push_back(std::move(action));
    auto pool = Singleton<PoolManger>::Instance();
    if (!pool) return;
    engine::Ref<SceneCMainGame> self(*this);
    pool->downFileOverAction = [self] {
        if (self) self->runIdleActions();
    };
}

void SceneCMainGame::runIdleActions() {
    // The list is emptied before any action runs, since an action may call whenPoolIdle and grow
    // the vector being walked. Actions added that way wait for the next idle moment.
    auto actions = std::move(idleActions_);
    // A moved-from vector is valid but its contents are unspecified, so it is cleared explicitly.
    idleActions_.clear();
    for (auto& action : actions) action();
}

// Order matters here: the placeholder goes before the main role is brought forward, so the two
// don't stand in the same place.
void SceneCMainGame::onSetUpLoaded() {
    MsgMgr::SendMsg("1005", "");
    if (loadingModel) engine::Destroy(loadingModel);
    loadingModel.reset();
    // The main body was parked when it loaded, and going through the host command's own method
    // brings it down and sets RoleType. For other business types it stays parked at this point.
    // The record can live on the stack because ChangeRoleModel reads it only during the call.
    if (businessType == "10") {
        CmdU2MChangeRoleModel first;
        first.roleId = "1";
        // businessType3 is read at this moment, so SetStartModuleActBusinessType has an effect
        // only if it arrives before the loads finish.
        ChangeRoleModel(&first);
    } else if (businessType == "30" && businessType3 != "30") {
        CmdU2MChangeRoleModel first;
        first.roleId = "1";
        ChangeRoleModel(&first);
        if (isInitModelEffeect == 1) showBurstEffect();
        // ChangeRoleModel has just made the main role current, so this is the main avatar, or
        // empty if its body never arrived.
        if (auto avatar = BackAvatarModel()) avatar->PointerType = "1";
    }
    // Parked roles are reset too; slots that were never filled have no avatar and are skipped.
    for (SceneCRole* role : {&main, &second, &npc, &npc2, &npc3})
        if (role->avatar) role->avatar->ResetSceneCAction();
}

void SceneCMainGame::showBurstEffect() {
    // A missing effect is passed over silently. No reference to the new object is kept, so nothing
    // here removes it afterwards.
    if (auto effect = engine::Resources::Load<engine::ObjectTemplate>("effect/CartoonFX/ParticlesExplosion5"))
        engine::Instantiate(effect->root());
}

// ---------------------------------------------------------------------------------------------------------
// Replacements: each has a staging record of its own, so that two replacements in a row both arrive.

bool SceneCMainGame::ChangeAvatarModel(const CmdU2ChangeAvatarModel* cmd) {
    replaceRole(1, requireRecord(cmd));
    return true;
}
bool SceneCMainGame::ChangeAvatarModel2(const CmdU2ChangeAvatarModel2* cmd) {
    // The second role's and the NPC's records are handed on as a CmdU2ChangeAvatarModel, so their
    // types must stay convertible to it.
    replaceRole(2, requireRecord(cmd));
    return true;
}
bool SceneCMainGame::ChangeAvatarModelNPC(const CmdU2ChangeAvatarModelNPC* cmd) {
    replaceRole(3, requireRecord(cmd));
    return true;
}

// slotIndex is 1 for main, 2 for second, and anything else means npc. The work has two stages: the
// new body loads into a staging slot while the old role stays in place, and the swap happens once
// the pool is idle.
void SceneCMainGame::replaceRole(int slotIndex, const CmdU2ChangeAvatarModel& cmd) {
    auto parsed = JsonTool::Deserialize<RoleAvatarData>(cmd.roleAvatarDataJson);
    auto description = std::make_shared<RoleAvatarData>(parsed ? std::move(*parsed) : RoleAvatarData{});
    // Shared by the load callback, which fills it, and the idle action, which reads it; neither
    // can rely on this call still being on the stack.
    auto staging = std::make_shared<SceneCRole>();
    staging->gender = cmd.roleGender;
    auto pool = Singleton<PoolManger>::Instance();
    const GenderAssets* assets = assetsOf(cmd.roleGender);
    engine::Ref<SceneCMainGame> self(*this);
    if (pool && assets) {
        pool->LoadClothes(assets->body, assets->bodyPath,
                          [self, staging, description, slotIndex](const std::string&,
                                                                  engine::Ref<engine::GameObject> body) {
                              if (!body) return;
                              if (!self) return engine::Destroy(body);
                              staging->model = body;
                              staging->avatar = body->AddComponent<AvatarModel>();
                              staging->avatar->InitRole(body, description, staging->gender);
                              if (slotIndex == 1) staging->avatar->SetEyeIK(self->mainCameraObject);
                              // Hidden until the swap, so that the old and new bodies are not seen
                              // together.
                              body->SetActive(false);
                          });
    }
    whenPoolIdle([self, staging, slotIndex] {
        // If no body arrived, the slot keeps its old role and the host gets no message.
        if (!self || !staging->model) return;
        auto& game = *self;
        if (slotIndex == 1) {
            // Must be read before the old model is destroyed, because the holder is found through
            // that model. The new body moves under the same holder, which keeps its place in the
            // scene.
            auto oldHolder = game.main.holder();
            if (oldHolder) staging->model->transform().SetParent(&oldHolder->transform(), false);
            if (game.main.model) engine::Destroy(game.main.model);
            game.main = *staging;
            game.main.model->SetActive(true);
            // Sent after the slot holds the new role, so a command the host sends in reply acts on
            // the new model.
            MsgMgr::SendMsg("1301", "");
            if (game.isInitModelEffeect == 1) game.showBurstEffect();
            // The new main role takes the taps, whichever role is current.
            if (game.main.avatar) game.main.avatar->PointerType = "1";
            return;
        }
        SceneCRole& slot = slotIndex == 2 ? game.second : game.npc;
        // Destroying the holder takes the model under it along. The model is destroyed directly
        // only when it has no parent.
        if (auto oldHolder = slot.holder()) engine::Destroy(oldHolder);
        else if (slot.model) engine::Destroy(slot.model);
        slot = *staging;
        const bool boy = slot.gender == kMale;
        auto holder = engine::GameObject::Create(slotIndex == 2 ? (boy ? "boy2" : "girl2") : (boy ? "boyNPC" : "girlNPC"));
        slot.model->transform().SetParent(&holder->transform(), false);
        slot.model->SetActive(true);
        // The new role comes in parked, whichever role is current.
        park(holder);
        MsgMgr::SendMsg(slotIndex == 2 ? "1307" : "1310", "");
    });
}

// ---------------------------------------------------------------------------------------------------------
// The current role and bringing a role forward

SceneCRole* SceneCMainGame::currentRole() {
    // An unknown RoleType falls back to main, so the pointer is never null. The slot it points to
    // may still be empty, so callers check its model or avatar.
    if (RoleType == "2") return &second;
    if (RoleType == "3") return &npc;
    if (RoleType == "4") return &npc2;
    if (RoleType == "5") return &npc3;
    return &main;
}

engine::Ref<AvatarModel> SceneCMainGame::BackAvatarModel() const {
    // The cast only lets a const method reuse currentRole; nothing is modified.
    return const_cast<SceneCMainGame*>(this)->currentRole()->avatar;
}

// An unknown roleId changes nothing and still returns true.
bool SceneCMainGame::ChangeRoleModel(const CmdU2MChangeRoleModel* record) {
    const auto& cmd = requireRecord(record);
    const engine::Vector3 offset = second.gender == kMale ? engine::Vector3{0, -0.06f, 0} : engine::Vector3{0, 0, 0};
    if (cmd.roleId == "1") {
        RoleType = "1";
        if (main.model) main.model->SetActive(true);
        park(second.holder());
        park(npc.holder());
        if (businessType == "30") {
            applyCameraPreset();
            placePlanes();
        }
        if (main.model) {
            // Resetting the model's local position is what undoes parking for the main role, whose
            // holder was never moved. The rotation is cleared too, so it doesn't keep an earlier
            // turn.
            main.model->transform().setLocalPosition(offset);
            main.model->transform().setLocalEulerAngles({0, 0, 0});
        }
    } else if (cmd.roleId == "2") {
        RoleType = "2";
        if (second.model) second.model->SetActive(true);
        park(main.model);
        park(npc.model);
        if (second.model) second.model->transform().setLocalPosition(offset);
    } else if (cmd.roleId == "3") {
        park(main.model);
        park(second.model);
        park(npc.model);
    } else if (cmd.roleId == "4") {
        RoleType = "4";
        park(main.model);
        park(second.model);
        if (npc.model) npc.model->transform().setLocalPosition(offset);
    }
    return true;
}

bool SceneCMainGame::SetAiBusinessType(const CmdU2MEmpty*) {
    // Only chooses the preset. The camera itself moves the next time applyCameraPreset runs, for
    // example through RestoreCameraPos.
    businessType2 = "30";
    return true;
}

bool SceneCMainGame::SetStartModuleActBusinessType(const CmdU2MEmpty*) {
    businessType3 = "30";
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Camera presets and moves

void SceneCMainGame::setPlaneScale(engine::Ref<engine::GameObject> plane, float x, float z) {
    // The plane's picture spans its local x and z axes, so a picture's height goes into z and y
    // stays 1.
    if (plane) plane->transform().setLocalScale({x, 1, z});
}

// The ZP preset once SetAiBusinessType has come, the AI preset otherwise.
void SceneCMainGame::applyCameraPreset() {
    auto camera = mainCamera();
    if (!camera) return;
    const bool zp = businessType2 == "30";
    camera->setLocalPosition(zp ? ZPCameraPos : AICameraPos);
    camera->setLocalEulerAngles(zp ? ZPCameraRot : AICameraRot);
}

void SceneCMainGame::placePlanes() {
    if (ScenePlane) ScenePlane->transform().setLocalPosition(AIPlanePos);
    if (ScenePlaneGif) ScenePlaneGif->transform().setLocalPosition(AIPlanePos);
}

bool SceneCMainGame::RestoreCameraPos(const CmdU2MEmpty*) {
    // An enabled animator would go on writing the camera's transform over the preset, so it is
    // switched off before the camera is placed.
    if (mainCameraObject)
        if (auto animator = mainCameraObject->GetComponent<engine::Animator>()) animator->setEnabled(false);
    applyCameraPreset();
    if (businessType == "30") placePlanes();
    // The picture plane returns to the fit of the last picture loaded, or the full frame if there
    // was none. The GIF and video planes always get the full frame.
    setPlaneScale(ScenePlane, sceneImageWidth, sceneImageHeight);
    setPlaneScale(ScenePlaneGif, 0.54f, 0.96f);
    setPlaneScale(SceneVideoPlane, 0.54f, 0.96f);
    return true;
}

bool SceneCMainGame::GetCameraPos(const CmdU2MEmpty*) {
    auto camera = mainCamera();
    // Without a camera no message goes out, although the command still reports success.
    if (!camera) return true;
    const auto p = camera->localPosition();
    const auto e = camera->localEulerAngles();
    std::string text;
    // Position first, then angles, joined by semicolons: the same order SetCameraPos reads, so the
    // text can be sent back to it.
    for (float v : {p.x, p.y, p.z, e.x, e.y, e.z}) {
        if (!text.empty()) text += ';';
        text += engine::text::formatFloat(v);
    }
    MsgMgr::SendMsg("1309", text);
    return true;
}

bool SceneCMainGame::SetCameraPos(const CmdU2MSetCameraPos* record) {
    const auto& cmd = requireRecord(record);
    auto parts = engine::text::split(cmd.cameraString, ';');
    // Checked, like the parsing below, before the camera is touched, so a short string never
    // leaves it half moved. Values after the sixth are ignored. "0;1.8;3.38;10;-180;0" puts the
    // camera at the AI preset.
    if (parts.size() < 6) throw std::invalid_argument("SetCameraPos: six numbers expected");
    float v[6];
    for (int i = 0; i < 6; ++i) v[i] = engine::text::parseFloat(parts[i]);
    if (auto camera = mainCamera()) {
        camera->setLocalPosition({v[0], v[1], v[2]});
        camera->setLocalEulerAngles({v[3], v[4], v[5]});
    }
    return true;
}

void SceneCMainGame::PlayCameraAnim(const std::string& cameraType) {
    // Stops a running camera move and puts the camera back at its preset, so each move starts from
    // the same place.
    RestoreCameraPos();
    if (!mainCameraObject) return;
    auto animator = mainCameraObject->GetComponent<engine::Animator>();
    if (!animator) return;
    animator->setEnabled(true);
    auto clip = engine::Resources::Load<engine::AnimationClip>("anim/cameraanim/" + cameraType);
    auto base = engine::Resources::Load<engine::RuntimeAnimatorController>("animationcontroller/PropAC");
    // Tested before the camera object is switched off, so this early return can't leave the scene
    // without a camera.
    if (!base) {
        engine::Log::warning("animationcontroller/PropAC is missing");
        return;
    }
    // The object stays inactive while its controller is exchanged. Any return added between here
    // and the reactivation would leave the camera off.
    mainCameraObject->SetActive(false);
    // A fresh override is made for each move, so the loaded PropAC controller, which may be in use
    // elsewhere, is not altered. The asset store takes ownership and the animator gets a
    // reference.
    auto overrides = gameObject().engine().assets().add(std::make_unique<engine::AnimatorOverrideController>(base));
    // The clip takes the place of the controller's "PropAnim". If cameraType names no clip,
    // nothing is overridden and the controller's own animation is used.
    if (clip) overrides->set("PropAnim", clip);
    animator->setRuntimeAnimatorController(overrides);
    mainCameraObject->SetActive(true);
}

}  // namespace avm
