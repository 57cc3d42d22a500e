// The showcase's actions and role choices, the touch switches and the tap effect.
#include <nlohmann/json.hpp>

#include "avatar/AvatarModel.h"
#include "avatar/AvatarRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/text/FloatText.h"
#include "engine/text/Parse.h"
#include "engine/ui/RectTransform.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "showcase/ClickEffect.h"
#include "showcase/GravityAnimation.h"
#include "showcase/SceneCMainGame.h"

namespace avm {

namespace {

// Turns commands into actions, expressions and role placement. Most playing commands settle which
// role is meant, then pass ids and positions to playOn and emojiOn, which drive that role's
// avatar. PlayMultipleAction differs: it addresses main and second directly and starts them
// together once both clips are in allAnimationClip_, the cache that the chat preloading also
// fills. Where a command can change the role, currentRole() has to be asked after that change, or
// the action goes to the former role.
constexpr const char* kReset = "ResetAction";

void placeAt(const engine::Ref<engine::GameObject>& object, engine::Vector3 world) {
    if (object) object->transform().setPosition(world);
}

}  // namespace

// Builds the key used for both the clip cache and the pool: action "12" gives "boy_12" for a male
// role and "girl_12" for a female one. Any other gender gives an empty key.
std::string SceneCMainGame::clipKey(const SceneCRole& role, const std::string& actionId) const {
    if (role.gender == kMale) return "boy_" + actionId;
    if (role.gender == kFemale) return "girl_" + actionId;
    return {};
}

// Takes its avatar from BackAvatarModel(), not from a role passed in, and clears the expression
// together with the action.
void SceneCMainGame::ResetAction() {
    if (auto avatar = BackAvatarModel()) {
        avatar->ResetSceneCAction();
        avatar->ClearRoleEmoji();
    }
}

void SceneCMainGame::playOn(SceneCRole& role, const std::string& actionId, engine::Vector3 pos, engine::Vector3 rot) {
    if (!role.avatar) return;
    // The id "-1" is a request to stop, not a clip to play, so it must be caught before
    // PlaySceneCAction sees it. The position and rotation are ignored in that case.
    if (actionId == "-1") return ResetAction();
    role.avatar->PlaySceneCAction(actionId, pos.x, pos.y, pos.z, rot.x, rot.y, rot.z, 1);
}

void SceneCMainGame::emojiOn(SceneCRole& role, const std::string& emojiId) {
    if (emojiId.empty()) return;
    // Parsed before the avatar is looked at, so a malformed id fails the command even for a role
    // without an avatar.
    const int emoji = engine::text::parseInt32(emojiId);  // not a number: the command fails here
    if (role.avatar) role.avatar->ChangeRoleEmoji(emoji);
}

bool SceneCMainGame::Speaking(const CmdU2MEmpty*) {
    if (auto avatar = BackAvatarModel()) avatar->Speak();
    return true;
}

bool SceneCMainGame::SceneCPlayAction(const CmdU2MSceneCPlayAction* record) {
    const auto& cmd = requireRecord(record);
    SceneCRole& role = *currentRole();
    // An empty action id leaves the current action alone, so a command may change the expression
    // only.
    if (!cmd.actionId.empty())
        playOn(role, cmd.actionId, {cmd.positionX, cmd.positionY, cmd.positionZ}, {0, cmd.rotationY, 0});
    emojiOn(role, cmd.emojiId);
    if (businessType == "10") {
        // A newer action is not cut short by the reset of an earlier one.
        CancelInvoke(kReset);
        // With one action at 0 s and another at 4 s, the first timer is cancelled and the reset
        // runs at 10 s instead of 6 s.
        Invoke(kReset, 6.0f);
    }
    return true;
}

bool SceneCMainGame::PlayAiAinm(const CmdU2MPlayAiAinm* record) {
    const auto& cmd = requireRecord(record);
    // Goes through the same path as a role change command, with role id "1". This must come before
    // currentRole() below, so that the action reaches the role just chosen.
    CmdU2MChangeRoleModel first;
    first.roleId = "1";
    ChangeRoleModel(&first);
    SceneCRole& role = *currentRole();
    if (!cmd.aiActionId.empty())
        playOn(role, cmd.aiActionId, {cmd.positionX, cmd.positionY, cmd.positionZ}, {0, cmd.rotationY, 0});
    emojiOn(role, cmd.aiEmojiId);
    return true;
}

bool SceneCMainGame::PlayMultipleAction(const CmdU2MPlayMultipleAction* record) {
    // Copied, not referenced: the lambdas below keep it until the clips arrive, when the caller's
    // record may be gone.
    const auto cmd = requireRecord(record);
    // The npc is parked out of the way even when there is no second role and nothing will be
    // played.
    if (npc.holder()) placeAt(npc.holder(), {0, 100, 0});
    if (!second.present()) return true;
    const std::string key1 = clipKey(main, cmd.role1ActionId);
    const std::string key2 = clipKey(second, cmd.role2ActionId);
    engine::Ref<SceneCMainGame> self(*this);
    auto startBoth = [self, cmd] {
        // The clips may arrive after this object is gone, so self is tested on each run.
        if (!self) return;
        self->playOn(self->main, cmd.role1ActionId, {cmd.role1positionX, cmd.role1positionY, cmd.role1positionZ},
                     {cmd.role1rotationX, cmd.role1rotationY, cmd.role1rotationZ});
        self->playOn(self->second, cmd.role2ActionId, {cmd.role2positionX, cmd.role2positionY, cmd.role2positionZ},
                     {cmd.role2rotationX, cmd.role2rotationY, cmd.role2rotationZ});
    };
    auto emojis = [self, cmd] {
        if (!self) return;
        self->emojiOn(self->main, cmd.role1EmojiId);
        self->emojiOn(self->second, cmd.role2EmojiId);
    };
    // The count test comes first because operator[] alone would insert an empty entry for a
    // missing key.
    auto cached = [this](const std::string& key) { return allAnimationClip_.count(key) && allAnimationClip_[key]; };
    if (cached(key1) && cached(key2)) {
        startBoth();
        emojis();
        return true;
    }
    auto pool = Singleton<PoolManger>::Instance();
    if (!pool) return true;
    // Asks only for the clips that are not cached. When both are missing, the first to arrive
    // finds no partner and the second starts the pair, whichever order they come in.
    for (const std::string& key : {key1, key2}) {
        if (cached(key)) continue;
        const std::string other = key == key1 ? key2 : key1;
        pool->LoadAnim(
            key,
            [self, key, other, startBoth, emojis](const std::string&, engine::Ref<engine::AnimationClip> clip) {
                if (!self || !clip) return;
                // Stored before the partner is looked up. If both roles share one key, the lookup
                // then finds this very clip and the pair can start.
                self->allAnimationClip_[key] = clip;
                auto it = self->allAnimationClip_.find(other);
                if (it != self->allAnimationClip_.end() && it->second) startBoth();
                // Expressions do not wait for the partner clip: they are applied at each arrival,
                // so twice when both clips had to be loaded.
                emojis();
            },
            "");
        // Two roles with the same key, such as "girl_12" twice, need a single request.
        if (key1 == key2) break;
    }
    return true;
}

// Shown puts a role's holder (and the main model) at the origin, parked at (0, 100, 0).
void SceneCMainGame::chooseRole(const std::string& playActionRole,
                                const std::map<std::string, std::pair<std::string, int>>& table,
                                std::vector<SceneCRole*> roles) {
    // An empty or unlisted playActionRole moves nothing and keeps RoleType. The callers still go
    // on to play on the current role.
    if (playActionRole.empty()) return;
    auto row = table.find(playActionRole);
    if (row == table.end()) return;
    const auto& [roleType, shownIndex] = row->second;
    if (!roleType.empty()) RoleType = roleType;
    // The index counts positions in the caller's list, so table and list must be changed together.
    // Absent roles are skipped but keep their index.
    for (int i = 0; i < static_cast<int>(roles.size()); ++i) {
        SceneCRole& role = *roles[i];
        if (!role.present()) continue;
        const bool shown = i == shownIndex;
        placeAt(role.holder(), shown ? engine::Vector3{0, 0, 0} : engine::Vector3{0, 100, 0});
        if (shown && &role == &main) placeAt(main.model, {0, 0, 0});
    }
}

void SceneCMainGame::playOnCurrent(const CmdU2MPlayMultipleAction2& cmd) {
    SceneCRole& role = *currentRole();
    if (!cmd.role1ActionId.empty())
        playOn(role, cmd.role1ActionId, {cmd.role1positionX, cmd.role1positionY, cmd.role1positionZ},
               {cmd.role1rotationX, cmd.role1rotationY, cmd.role1rotationZ});
    emojiOn(role, cmd.role1EmojiId);
}

// Each table: playActionRole -> (the new RoleType, "" unchanged; the index of the shown role, -1 none).
bool SceneCMainGame::PlayMultipleAction2(const CmdU2MPlayMultipleAction2* record) {
    // Role "3" sets RoleType to "2" and shows index 1, second, while main and npc are parked. Role
    // "2" has index -1, so all present roles in the list are parked and RoleType stays.
    const auto& cmd = requireRecord(record);
    static const std::map<std::string, std::pair<std::string, int>> table{
        {"1", {"1", 0}}, {"2", {"", -1}}, {"3", {"2", 1}}, {"4", {"3", 2}}};
    chooseRole(cmd.playActionRole, table, {&main, &second, &npc});
    // Runs after chooseRole, so that currentRole() is evaluated with the new RoleType.
    playOnCurrent(cmd);
    return true;
}

bool SceneCMainGame::PlayMultipleAction3(const CmdU2MPlayMultipleAction2* record) {
    // The numbering differs from PlayMultipleAction2: here "0" selects second and "3" selects npc,
    // so the two tables cannot be shared.
    const auto& cmd = requireRecord(record);
    static const std::map<std::string, std::pair<std::string, int>> table{
        {"1", {"1", 0}}, {"0", {"2", 1}}, {"2", {"", -1}}, {"3", {"3", 2}}, {"4", {"4", 3}}, {"5", {"5", 4}}};
    chooseRole(cmd.playActionRole, table, {&main, &second, &npc, &npc2, &npc3});
    playOnCurrent(cmd);
    return true;
}

bool SceneCMainGame::PlayWorldAction(const CmdU2MPlayMultipleAction2* record) {
    // The list leaves out second, whose holder is therefore not moved, and the indices shift: "3"
    // shows index 1, which is npc here but second in the other two commands.
    const auto& cmd = requireRecord(record);
    static const std::map<std::string, std::pair<std::string, int>> table{
        {"0", {"1", 0}}, {"2", {"", -1}}, {"3", {"3", 1}}, {"4", {"4", 2}}, {"5", {"5", 3}}};
    chooseRole(cmd.playActionRole, table, {&main, &npc, &npc2, &npc3});
    playOnCurrent(cmd);
    return true;
}

bool SceneCMainGame::GetRoleEulerAnglesY(const CmdU2MEmpty*) {
    SceneCRole& role = *currentRole();
    if (role.model) MsgMgr::SendMsg("1305", engine::text::formatFloat(role.model->transform().localEulerAngles().y));
    return true;
}

bool SceneCMainGame::GetRoleEulerAnglesY2(const CmdU2MEmpty*) {
    // Both roles are needed for the pair of angles. If one is absent no message goes out, though
    // the command still returns true.
    if (!second.present() || !main.present()) return true;
    MsgMgr::SendMsg("1308", engine::text::formatFloat(main.model->transform().localEulerAngles().y) + ";" +
                                engine::text::formatFloat(second.model->transform().localEulerAngles().y));
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Interaction switches and the tap effect

bool SceneCMainGame::SetParameter(const CmdU2MSetParameter* record) {
    const auto& cmd = requireRecord(record);
    isPlayClickEffeect = cmd.isPlayClickEffeect;
    // One set of switches for both avatars, so that main and second react alike to touch.
    auto apply = [&cmd](AvatarModel& avatar) {
        avatar.isPointerUp = cmd.isPointerUp;
        avatar.isOnDrag = cmd.isOnDrag;
        avatar.isZoom = cmd.isZoom;
        avatar.isFluctuate = cmd.isFluctuate;
    };
    if (auto avatar = BackAvatarModel()) apply(*avatar);
    if (second.avatar) {
        apply(*second.avatar);
        for (SceneCRole* role : {&main, &second}) {
            if (!role->avatar) continue;
            if (cmd.isEyesIK == 1) role->avatar->FinishEyeIK();
            else role->avatar->BeginEyeIK();
        }
    }
    // The gravity animation is looked up on the 3D background plane. Only the value 1 enables it;
    // a plane without the component is left as it is.
    if (ScenePlane3D)
        if (auto gravity = ScenePlane3D->GetComponent<GravityAnimation>()) gravity->setEnabled(cmd.isGravity == 1);
    return true;
}

bool SceneCMainGame::SetParameter2(const CmdU2MSetParameter2* record) {
    const auto& cmd = requireRecord(record);
    isPlayClickEffeect = cmd.isPlayClickEffeect;
    isInitModelEffeect = cmd.isInitModelEffeect;
    return true;
}

void SceneCMainGame::PlayClickEffeect(engine::Vector2 position) {
    // Zero switches the tap effect off and any other value lets it play. The flag is set by
    // SetParameter and by SetParameter2, and the later of the two counts.
    if (isPlayClickEffeect == 0) return;
    playClickEffect(ClickEffeectTrs, ClickEffeectObj, position);
}

}  // namespace avm
