#pragma once
// The showroom's controller, one per scene (Singleton<SceneDMainGame>). It keeps the host's list of characters in
// step with the module: downloads them one after another, parks them 100 units above the scene, shows one at a
// time on command, and keeps characters that left the list in a small cache (the unload map).
//
// Role keys are the role id, "_" and the suit type; messages to the host carry the role id alone.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "avatar/SceneHooks.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "foundation/bridge/CmdFuncInfo.h"
#include "engine/json/Record.h"
#include "foundation/bridge/CmdU2MBase.h"
#include "foundation/pool/RoleErrorHook.h"

namespace engine {
class GameObject;
}

namespace avm {

class AvatarModel;

struct SceneDAvatarRoleData {
    std::string avatarRoleId;  // the role id; the role key once the list has been read
    std::string suitType;
    std::string roleGender;
    std::string roleAvatarData;  // RoleAvatarData as JSON
    std::int32_t roleType = 0;   // download rank: 0 to 8 in order, negatives after them, 9 and above never
};
AVM_RECORD(SceneDAvatarRoleData, avatarRoleId, suitType, roleGender, roleAvatarData, roleType)

struct SceneDAvatarRole {
    std::string avatarRoleId;
    std::string roleGender;
    engine::Ref<engine::GameObject> roleModel;
    engine::Ref<AvatarModel> avatarModel;
};

struct CmdU2MSetBusinessSceneD : CmdU2MBase {
    std::string accessPoint;
    std::string userToken;
    std::string roleAvatarDataJson;
};
AVM_RECORD(CmdU2MSetBusinessSceneD, accessPoint, userToken, roleAvatarDataJson)

struct CmdU2MSynchronizationRoles : CmdU2MBase {
    std::string roleAvatarDataJson;
};
AVM_RECORD(CmdU2MSynchronizationRoles, roleAvatarDataJson)

struct CmdU2MSceneDChangeRoleModel : CmdU2MBase {
    std::string roleId;
    std::string suitType;
};
AVM_RECORD(CmdU2MSceneDChangeRoleModel, roleId, suitType)

struct CmdU2MSceneDChangePos : CmdU2MBase {
    std::string posType;
};
AVM_RECORD(CmdU2MSceneDChangePos, posType)

struct CmdU2MSceneDChangeProfile : CmdU2MBase {
    std::string profileId;
};
AVM_RECORD(CmdU2MSceneDChangeProfile, profileId)

struct CmdU2MSceneDChangeBG : CmdU2MBase {
    std::string bgUrl;
};
AVM_RECORD(CmdU2MSceneDChangeBG, bgUrl)

struct CmdU2MSceneDSpeaking : CmdU2MBase {};
AVM_RECORD(CmdU2MSceneDSpeaking)

struct CmdU2MSceneDPlayAction : CmdU2MBase {
    std::string actionId;
    std::string emojiId;
    float positionX = 0;
    float positionY = 0;
    float positionZ = 0;
    float rotationY = 0;
};
AVM_RECORD(CmdU2MSceneDPlayAction, actionId, emojiId, positionX, positionY, positionZ, rotationY)

class SceneDMainGame : public engine::Behaviour, public ShowroomHooks, public RoleErrorHook {
public:
    // ---- set in the scene ----
    engine::Ref<engine::GameObject> mainCamera;
    engine::Ref<engine::GameObject> ScenePlane;
    engine::Ref<engine::GameObject> ClickEffeectTrs;

    // ---- state ----
    engine::Ref<engine::GameObject> ClickEffeectObj;
    std::string avatarRoleId;  // the key of the character shown
    std::string posType;
    std::map<std::string, SceneDAvatarRole> sceneDAvatarRoleDic;
    std::map<std::string, SceneDAvatarRole> sceneDAvatarRoleUnLoadDic;
    std::deque<std::string> unloadRoleQueue;
    std::vector<SceneDAvatarRoleData> adddDownLoadRoleAvatarListTemp;
    std::deque<SceneDAvatarRoleData> downLoadRoleAvatarQueue;
    std::string nowDownLoadID;
    std::string nowRoleErrorID;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) override;

    // ---- host commands ----
    bool SetBusinessSceneD(const CmdU2MSetBusinessSceneD* cmd);
    bool SynchronizationRoles(const CmdU2MSynchronizationRoles* cmd);
    bool SceneDChangeRoleModel(const CmdU2MSceneDChangeRoleModel* cmd);
    bool SceneDChangePos(const CmdU2MSceneDChangePos* cmd);
    bool SceneDChangeProfile(const CmdU2MSceneDChangeProfile* cmd);
    bool SceneDChangeScene(const CmdU2MSceneDChangeBG* cmd);
    bool SceneDSpeaking(const CmdU2MSceneDSpeaking* cmd);
    bool SceneDPlayAction(const CmdU2MSceneDPlayAction* cmd);

    // ---- called by the pool and the avatar component ----
    void SendErrorRoleId() override;
    void PlayClickEffeect(engine::Vector2 position) override;

    engine::Ref<AvatarModel> BackAvatarModel() const;
    void ResetAction();

private:
    void SynchronizationRoleAvatarModelData(const std::string& json);
    void InitDownLoadRoleAvatarQueue();
    void NextDownLoadRoleAvatar();
    void AddRoleAvatarModelData(const SceneDAvatarRoleData& entry, engine::Ref<engine::GameObject> model);
    void DownFileOver();
    void ErrorNext();
    void InitClickEffeect();
    void announce(const char* handler);

    bool clearing_ = false;  // the pool's queue is being cleared: its cancelled loads are not new failures
};

}  // namespace avm
