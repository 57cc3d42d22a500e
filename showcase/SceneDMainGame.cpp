/*
 * Host commands registered in Awake drive a showroom of avatar bodies that are loaded one after
 * another. A list from the host sorts characters into live, cached and still to load;
 * nowDownLoadID names the load in progress and keeps a second chain from starting. The pool
 * reports through DownFileOver or SendErrorRoleId, and both paths lead on to the next queue entry,
 * the failure path after a delay in ErrorNext. Pose, speech and action commands look up
 * avatarRoleId in the live map, so SceneDChangeRoleModel has to pick a character first.
 */
#include "showcase/SceneDMainGame.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "avatar/AvatarModel.h"
#include "avatar/AvatarRecords.h"
#include "engine/base/Log.h"
#include "engine/camera/PostProcessProfile.h"
#include "engine/camera/PostProcessVolume.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/image/Texture2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/NodeTree.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "engine/text/Parse.h"
#include "engine/ui/RectTransform.h"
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
#include "showcase/SceneCMainGame.h"

namespace avm {

namespace {

// Compared with the list entries and the cached characters together, not with the cache alone.
constexpr int kCacheBound = 12;
const engine::Vector3 kParked{0, 100, 0};

// The role id of a key: the key up to its first "_".
std::string roleIdOf(const std::string& key) { return key.substr(0, key.find('_')); }

}  // namespace

// The keys must match the names in the scene data exactly, unusual spelling included.
void SceneDMainGame::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) {
    auto object = [&](const char* key) { return context.resolveField(fields, key); };
    mainCamera = object("mainCamera");
    ScenePlane = object("ScenePlane");
    ClickEffeectTrs = object("ClickEffeectTrs");
}

void SceneDMainGame::Awake() {
    using S = SceneDMainGame;
    Singleton<ExcuteFuncMgr>::Instance()->AddCollectTriggerFunc(
        *this, {
                   command<CmdU2MSetBusinessSceneD>("SetBusinessSceneD", &S::SetBusinessSceneD),
                   command<CmdU2MSynchronizationRoles>("SynchronizationRoles", &S::SynchronizationRoles),
                   command<CmdU2MSceneDChangeRoleModel>("SceneDChangeRoleModel", &S::SceneDChangeRoleModel),
                   command<CmdU2MSceneDChangePos>("SceneDChangePos", &S::SceneDChangePos),
                   command<CmdU2MSceneDChangeProfile>("SceneDChangeProfile", &S::SceneDChangeProfile),
                   command<CmdU2MSceneDChangeBG>("SceneDChangeScene", &S::SceneDChangeScene),
                   command<CmdU2MSceneDSpeaking>("SceneDSpeaking", &S::SceneDSpeaking),
                   command<CmdU2MSceneDPlayAction>("SceneDPlayAction", &S::SceneDPlayAction),
               });
    SceneHooks::current().setShowroom(engine::Ref<engine::Component>(*this));
    // These names are the strings passed to Invoke, IsInvoking and CancelInvoke below, so both
    // sides have to change together.
    expose("ResetAction", [this] { ResetAction(); });
    expose("ErrorNext", [this] { ErrorNext(); });
}

void SceneDMainGame::Start() {
    if (auto pool = Singleton<PoolManger>::Instance()) {
        pool->LoadDownUID();
        pool->setRoleErrorHook(engine::Ref<engine::Component>(*this));
    }
    // Comes last, when the commands from Awake and the pool's error hook are already in place.
    MsgMgr::LoadDoneWithMonoD();
}

// Takes back the two hooks given to the pool in SetBusinessSceneD and Start, so that it stops
// reporting to this controller. Nothing is detached when the engine is no longer playing.
void SceneDMainGame::OnDestroy() {
    if (!gameObject().engine().isPlaying()) return;
    if (auto pool = Singleton<PoolManger>::Instance()) {
        pool->downFileOverAction = nullptr;
        pool->setRoleErrorHook({});
    }
}

// The command handlers call this before they look at their record, so the message goes out even
// for a command that then fails.
void SceneDMainGame::announce(const char* handler) { MsgMgr::SendMsg("1455", std::string("调用") + handler); }

// ---------------------------------------------------------------------------------------------------------
// Set-up and the list

bool SceneDMainGame::SetBusinessSceneD(const CmdU2MSetBusinessSceneD* record) {
    announce("SetBusinessSceneD");
    const auto& cmd = requireRecord(record);
    // Has to precede the list below, because reading the list can start a load at once.
    connectToService(*this, cmd.accessPoint, cmd.userToken);
    if (auto pool = Singleton<PoolManger>::Instance()) {
        // Installed before the first load: a body the pool already holds loads within this command, and the
        // pool reports its end at once.
        engine::Ref<SceneDMainGame> self(*this);
        pool->downFileOverAction = [self] {
            if (self) self->DownFileOver();
        };
    }
    SynchronizationRoleAvatarModelData(cmd.roleAvatarDataJson);
    InitClickEffeect();
    return true;
}

bool SceneDMainGame::SynchronizationRoles(const CmdU2MSynchronizationRoles* record) {
    announce("SynchronizationRoles");
    SynchronizationRoleAvatarModelData(requireRecord(record).roleAvatarDataJson);
    return true;
}

void SceneDMainGame::SynchronizationRoleAvatarModelData(const std::string& json) {
    // Snapshot of the keys that were live before this list; it later tells a character returning
    // from the cache from one that never left.
    const std::map<std::string, SceneDAvatarRole> before = sceneDAvatarRoleDic;
    // Every live character first moves to the unload map. Those named in the new list are fetched
    // back below, and the rest simply stay there as the cache, with the queue holding their keys
    // oldest first.
    for (auto& [key, role] : sceneDAvatarRoleDic) {
        sceneDAvatarRoleUnLoadDic[key] = role;
        unloadRoleQueue.push_back(key);
    }
    std::map<std::string, SceneDAvatarRole> building;
    adddDownLoadRoleAvatarListTemp.clear();
    auto list = JsonTool::Deserialize<std::vector<SceneDAvatarRoleData>>(json);  // unreadable: the command fails
    sceneDAvatarRoleDic.clear();
    std::vector<SceneDAvatarRoleData> entries = list ? std::move(*list) : std::vector<SceneDAvatarRoleData>{};
    for (auto& entry : entries) {
        // From here on the id is the role key: id "7" with suit "2" becomes "7_2", and with an
        // empty suit "7_". The same character in another suit is therefore a separate entry with
        // its own body.
        entry.avatarRoleId = entry.avatarRoleId + "_" + entry.suitType;
        const std::string& key = entry.avatarRoleId;
        // A hit leaves both the map and the queue, which keeps their keys in step. A second entry
        // with the same key then misses and goes to the download list, where
        // NextDownLoadRoleAvatar drops it once the key is live.
        auto cached = sceneDAvatarRoleUnLoadDic.find(key);
        if (cached != sceneDAvatarRoleUnLoadDic.end()) {
            building[key] = cached->second;
            sceneDAvatarRoleUnLoadDic.erase(cached);
            unloadRoleQueue.erase(std::remove(unloadRoleQueue.begin(), unloadRoleQueue.end(), key),
                                  unloadRoleQueue.end());
            // Only a character back from an earlier list's cache is announced as ready; one that
            // was live until now is kept silently.
            if (!before.count(key)) MsgMgr::SendMsg("1400", roleIdOf(key));
        } else {
            adddDownLoadRoleAvatarListTemp.push_back(entry);
        }
    }
    // A character still downloading stays in the new map when it arrives (AddRoleAvatarModelData).
    sceneDAvatarRoleDic = std::move(building);
    InitDownLoadRoleAvatarQueue();
    // Eviction over the bound, as many as the shrinking count allows, and never from an empty queue.
    for (int i = 0; i < static_cast<int>(entries.size()) + static_cast<int>(unloadRoleQueue.size()) - kCacheBound;
         ++i) {
        if (unloadRoleQueue.empty()) break;
        const std::string key = unloadRoleQueue.front();
        unloadRoleQueue.pop_front();
        auto it = sceneDAvatarRoleUnLoadDic.find(key);
        if (it != sceneDAvatarRoleUnLoadDic.end()) {
            if (it->second.roleModel) engine::Destroy(it->second.roleModel);
            sceneDAvatarRoleUnLoadDic.erase(it);
        }
    }
}

// Rebuilds the queue from the latest list, so waiting entries of an older list are dropped. Order
// within a rank is list order: ranks 2, -1, 0, 9, 2 give 0, 2, 2, -1.
void SceneDMainGame::InitDownLoadRoleAvatarQueue() {
    downLoadRoleAvatarQueue.clear();
    for (int rank = 0; rank <= 8; ++rank)
        for (const auto& entry : adddDownLoadRoleAvatarListTemp)
            if (entry.roleType == rank) downLoadRoleAvatarQueue.push_back(entry);
    for (const auto& entry : adddDownLoadRoleAvatarListTemp)
        if (entry.roleType < 0) downLoadRoleAvatarQueue.push_back(entry);
    // With a load in progress nothing starts here; DownFileOver or ErrorNext will take the first
    // entry of the new queue when that load is finished.
    if (nowDownLoadID.empty() && !downLoadRoleAvatarQueue.empty()) NextDownLoadRoleAvatar();
}

void SceneDMainGame::NextDownLoadRoleAvatar() {
    while (!downLoadRoleAvatarQueue.empty()) {
        SceneDAvatarRoleData entry = downLoadRoleAvatarQueue.front();
        downLoadRoleAvatarQueue.pop_front();
        // The key may have become live since it was queued, as with a duplicate entry or a
        // character whose load was already running when the list was read again.
        if (sceneDAvatarRoleDic.count(entry.avatarRoleId)) continue;
        nowDownLoadID = entry.avatarRoleId;
        MsgMgr::SendMsg("1402", roleIdOf(nowDownLoadID));
        const bool boy = entry.roleGender == kMale;
        if (!boy && entry.roleGender != kFemale) {
            // Nothing can be loaded for it: it fails as a download does and the chain goes on.
            MsgMgr::SendMsg("1401", roleIdOf(nowDownLoadID));
            nowDownLoadID.clear();
            continue;
        }
        auto pool = Singleton<PoolManger>::Instance();
        if (!pool) return;
        engine::Ref<SceneDMainGame> self(*this);
        pool->LoadClothes(boy ? "boy" : "girl", boy ? "initial_boy" : "initial_girl",
                          [self, entry](const std::string&, engine::Ref<engine::GameObject> model) {
                              // Without a body there is nothing to register, and nowDownLoadID
                              // stays as it is for the end or error report to deal with.
                              if (!model) return;
                              // The controller is gone, so nobody would own the new body.
                              if (!self) return engine::Destroy(model);
                              self->AddRoleAvatarModelData(entry, model);
                              model->transform().setPosition(kParked);
                              // A body taken from the built-in resources ends no pending load, so the pool will
                              // not report the end: it is ready now.
                              auto p = Singleton<PoolManger>::Instance();
                              // The id check keeps the end from being handled twice: once
                              // DownFileOver has run for this entry, nowDownLoadID is empty or
                              // names another one.
                              if (p && p->requestsInProgress() == 0 && self->nowDownLoadID == entry.avatarRoleId)
                                  self->DownFileOver();
                          });
        return;
    }
}

void SceneDMainGame::AddRoleAvatarModelData(const SceneDAvatarRoleData& entry, engine::Ref<engine::GameObject> model) {
    const std::string& key = entry.avatarRoleId;
    // A body already held under this key is destroyed first, since overwriting the map entry would
    // drop the last record of it here.
    if (auto it = sceneDAvatarRoleDic.find(key); it != sceneDAvatarRoleDic.end()) {
        if (it->second.roleModel) engine::Destroy(it->second.roleModel);
        sceneDAvatarRoleDic.erase(it);
    }
    auto parsed = JsonTool::Deserialize<RoleAvatarData>(entry.roleAvatarData);
    // If parsing yields no record, the avatar is set up from a default one, so InitRole always
    // receives a description.
    auto description = std::make_shared<RoleAvatarData>(parsed ? std::move(*parsed) : RoleAvatarData{});
    SceneDAvatarRole role{key, entry.roleGender, model, model->AddComponent<AvatarModel>()};
    role.avatarModel->InitRole(model, description, entry.roleGender);
    role.avatarModel->PointerType = "2";
    // Each body gets a parent of its own, named by the role key. SceneDChangePos tilts this parent
    // and keeps the body's own angles at zero.
    auto holder = engine::GameObject::Create(key);
    model->transform().SetParent(&holder->transform(), true);
    sceneDAvatarRoleDic[key] = role;
}

void SceneDMainGame::DownFileOver() {
    // The end of a load that has already failed: no ready message is sent, and nowDownLoadID is
    // kept so that the pending ErrorNext can remove the body and move on.
    if (!nowRoleErrorID.empty() && nowRoleErrorID == nowDownLoadID) {
        nowRoleErrorID.clear();
        return;
    }
    // No load of this chain is open, so the pool's report has nothing to finish.
    if (nowDownLoadID.empty()) return;
    MsgMgr::SendMsg("1400", roleIdOf(nowDownLoadID));
    // Must be cleared before the next load starts, because NextDownLoadRoleAvatar sets it anew and
    // may complete within the call.
    nowDownLoadID.clear();
    if (!downLoadRoleAvatarQueue.empty()) NextDownLoadRoleAvatar();
}

void SceneDMainGame::SendErrorRoleId() {
    // The loads that the clearing below cancels, and late failures of the same download, are not new failures.
    if (clearing_ || nowDownLoadID.empty() || nowRoleErrorID == nowDownLoadID) return;
    MsgMgr::SendMsg("1401", roleIdOf(nowDownLoadID));
    // Set before the pool is cleared, so that an end reported during the clearing is already
    // recognised by DownFileOver as belonging to a failure.
    nowRoleErrorID = nowDownLoadID;
    if (auto pool = Singleton<PoolManger>::Instance()) {
        clearing_ = true;
        pool->ClearLoadClothesQueue();
        clearing_ = false;
    }
    // One timer is enough: a second failure report while it runs does not push the next download
    // back.
    if (!IsInvoking("ErrorNext")) Invoke("ErrorNext", 5.0f);
}

// A body can have been registered before its load failed, so it is removed here before both ids
// are reset and the queue continues.
void SceneDMainGame::ErrorNext() {
    if (auto it = sceneDAvatarRoleDic.find(nowDownLoadID); it != sceneDAvatarRoleDic.end()) {
        if (it->second.roleModel) engine::Destroy(it->second.roleModel);
        sceneDAvatarRoleDic.erase(it);
    }
    nowDownLoadID.clear();
    nowRoleErrorID.clear();
    if (!downLoadRoleAvatarQueue.empty()) NextDownLoadRoleAvatar();
}

// ---------------------------------------------------------------------------------------------------------
// Showing and acting

engine::Ref<AvatarModel> SceneDMainGame::BackAvatarModel() const {
    // Empty when no character has been chosen, and also when the chosen one has moved to the
    // unload map; callers must test the result.
    auto it = sceneDAvatarRoleDic.find(avatarRoleId);
    return it == sceneDAvatarRoleDic.end() ? engine::Ref<AvatarModel>{} : it->second.avatarModel;
}

bool SceneDMainGame::SceneDChangeRoleModel(const CmdU2MSceneDChangeRoleModel* record) {
    announce("SceneDChangeRoleModel");
    const auto& cmd = requireRecord(record);
    std::string key = cmd.roleId;
    if (!cmd.suitType.empty()) key = cmd.roleId + "_" + cmd.suitType;
    auto found = sceneDAvatarRoleDic.find(key);
    // Without a suit type the bare id is tried first, then the key of an empty suit.
    if (cmd.suitType.empty() && found == sceneDAvatarRoleDic.end()) {
        key = cmd.roleId + "_";
        found = sceneDAvatarRoleDic.find(key);
    }
    // Checked before anything moves, so a command for a character that is not loaded leaves the
    // present one on show.
    if (found == sceneDAvatarRoleDic.end() || !found->second.roleModel) return false;
    if (!avatarRoleId.empty()) {
        // The character on show may have dropped out of the list since, in which case its body is
        // found in the unload map and still has to be parked.
        const SceneDAvatarRole* shown = nullptr;
        if (auto it = sceneDAvatarRoleDic.find(avatarRoleId); it != sceneDAvatarRoleDic.end() && it->second.roleModel)
            shown = &it->second;
        else if (auto c = sceneDAvatarRoleUnLoadDic.find(avatarRoleId); c != sceneDAvatarRoleUnLoadDic.end())
            shown = &c->second;
        if (shown && shown->roleModel) shown->roleModel->transform().setPosition(kParked);
    }
    avatarRoleId = key;
    // The last pose applies to the newly shown character too. It is set by calling the command
    // handler, which also sends that handler's own message.
    if (posType.empty()) {
        found->second.roleModel->transform().setLocalPosition({0, 0, 0});
    } else {
        CmdU2MSceneDChangePos pos;
        pos.posType = posType;
        SceneDChangePos(&pos);
    }
    // Clears any action or emoji left on the character from the last time it was shown.
    ResetAction();
    return true;
}

bool SceneDMainGame::SceneDChangePos(const CmdU2MSceneDChangePos* record) {
    announce("SceneDChangePos");
    const auto& cmd = requireRecord(record);
    // An unknown pose is ignored and still counts as success.
    if (cmd.posType != "10" && cmd.posType != "20" && cmd.posType != "30") return true;
    // Stored before the lookup, so a pose sent while no character is shown returns false but is
    // used by the next SceneDChangeRoleModel.
    posType = cmd.posType;
    auto it = sceneDAvatarRoleDic.find(avatarRoleId);
    if (it == sceneDAvatarRoleDic.end() || !it->second.roleModel) return false;
    const bool boy = it->second.roleGender == kMale;
    engine::Vector3 position;
    engine::Vector3 holderRotation;
    if (posType == "10") {
        position = {0, boy ? -0.1f : -0.03f, 0};
        holderRotation = {10, 0, 0};
    } else if (posType == "20") {
        position = {0.13f, boy ? -0.1f : -0.03f, 0.05f};
        holderRotation = {10, -6, 0};
    } else {
        position = {-0.13f, -0.03f, 0.05f};
        holderRotation = {10, 6, 0};
    }
    // Body and parent share the pose: a "boy" in pose "20" stands at (0.13, -0.1, 0.05) with zero
    // angles, while the parent is turned to (10, -6, 0).
    auto& model = it->second.roleModel->transform();
    model.setLocalPosition(position);
    model.setLocalEulerAngles({0, 0, 0});
    if (auto* holder = it->second.roleModel->parent()) holder->transform().setLocalEulerAngles(holderRotation);
    return true;
}

bool SceneDMainGame::SceneDChangeProfile(const CmdU2MSceneDChangeProfile* record) {
    announce("SceneDChangeProfile");
    const auto& cmd = requireRecord(record);
    // Both ids select the same profile; any other id changes nothing and still returns true.
    if ((cmd.profileId == "3" || cmd.profileId == "4") && mainCamera)
        if (auto volume = mainCamera->GetComponent<engine::PostProcessVolume>())
            volume->profile = engine::Resources::Load<engine::PostProcessProfile>("profiles/Profile2");
    return true;
}

bool SceneDMainGame::SceneDChangeScene(const CmdU2MSceneDChangeBG* record) {
    announce("SceneDChangeScene");
    const auto& cmd = requireRecord(record);
    engine::Ref<SceneDMainGame> self(*this);
    // The command returns true once the download has been started. An image that does not arrive
    // leaves the plane's texture as it was.
    StartCoroutine(CallServer::LoadImageFromUrl(cmd.bgUrl, [self](engine::Ref<engine::Texture2D> texture) {
        if (self && texture) setPlaneTexture(self->ScenePlane, "_MainTex", texture);
    }));
    return true;
}

bool SceneDMainGame::SceneDSpeaking(const CmdU2MSceneDSpeaking*) {
    announce("SceneDSpeaking");
    auto avatar = BackAvatarModel();
    if (!avatar) return false;
    avatar->Speak();
    return true;
}

bool SceneDMainGame::SceneDPlayAction(const CmdU2MSceneDPlayAction* record) {
    announce("SceneDPlayAction");
    const auto& cmd = requireRecord(record);
    auto avatar = BackAvatarModel();
    if (!avatar) return false;
    // Action and emoji are independent, and one command may carry both. The action goes first
    // because "-1" runs ResetAction, which would otherwise clear the emoji set below.
    if (!cmd.actionId.empty()) {
        if (cmd.actionId == "-1") ResetAction();
        else avatar->PlaySceneDAction(cmd.actionId, cmd.positionX, cmd.positionY, cmd.positionZ, cmd.rotationY, 1);
    }
    if (!cmd.emojiId.empty()) avatar->ChangeRoleEmoji(engine::text::parseInt32(cmd.emojiId));
    if (auto it = sceneDAvatarRoleDic.find(avatarRoleId); it != sceneDAvatarRoleDic.end() && it->second.roleModel)
        it->second.roleModel->transform().setLocalEulerAngles({0, 0, 0});
    // A newer action is not cut short by the reset of an earlier one.
    CancelInvoke("ResetAction");
    // Actions at 0 s and 4 s thus lead to a single reset at 10 s.
    Invoke("ResetAction", 6.0f);
    return true;
}

// Works on whichever character is on show when it runs, which after a change within the 6 seconds
// is not the one that started the action.
void SceneDMainGame::ResetAction() {
    if (auto avatar = BackAvatarModel()) {
        avatar->ResetSceneCAction();
        avatar->ClearRoleEmoji();
    }
}

// Runs from SetBusinessSceneD and not from Start, so ClickEffeectObj is filled only once that
// command has arrived.
void SceneDMainGame::InitClickEffeect() { ClickEffeectObj = makeClickEffect(ClickEffeectTrs); }

// The press position maps onto the 1080 x 1920 reference canvas, as in the showcase.
void SceneDMainGame::PlayClickEffeect(engine::Vector2 position) {
    playClickEffect(ClickEffeectTrs, ClickEffeectObj, position);
}

}  // namespace avm
