// Character loading: the one character of an edit, parked out of view until its downloads are done, and the batch
// of outfits shot one after another.
#include <memory>

#include "avatar/AvatarModel.h"
#include "avatar_editor/ActionPanelView.h"
#include "avatar_editor/AvatarCanvasDirector.h"
#include "avatar_editor/DirectorScene.h"
#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"

namespace avm {

using editorScene::setActive;

namespace {

// Bodies, placeholders and clips arrive through callbacks from the pool, at a time the caller does
// not control. The callbacks that deliver characters compare the set-up serial they captured with
// the current one and destroy a late arrival. An edit ends in onCharacterReady once the downloads
// are done. A batch ends in StartTranscribe, which runs PlayActions1, PlayActions2 and itself
// again through Invoke, with transcribeIndex as the position, until it sends the list of pictures.
struct GenderAssets {
    const char* placeholder;
    const char* placeholderPath;
    const char* body;
    const char* bodyPath;
    const char* clipPrefix;
};

const GenderAssets* assetsOf(const std::string& gender) {
    // The tables are static, so the returned pointers stay valid. Another gender gives null, which
    // the batch loader refuses and the single loader passes over without loading a body.
    static const GenderAssets boy{"boy_loading", "initial_boy_loading", "boy", "initial_boy", "boy_"};
    static const GenderAssets girl{"girl_loading", "initial_girl_loading", "girl", "initial_girl", "girl_"};
    if (gender == kMale) return &boy;
    if (gender == kFemale) return &girl;
    return nullptr;
}

}  // namespace

std::shared_ptr<RoleAvatarData> AvatarCanvasDirector::readDescription(const std::string& json) {
    try {
        if (auto data = JsonTool::Deserialize<RoleAvatarData>(json))
            return std::make_shared<RoleAvatarData>(std::move(*data));
        return std::make_shared<RoleAvatarData>();
    } catch (const std::exception& e) {
        // The exception is turned into a null pointer, so each caller decides: the single loader
        // stops, the batch loader leaves out that one outfit.
        engine::Log::error(std::string("roleAvatarData cannot be read: ") + e.what());
    }
    return nullptr;
}

void AvatarCanvasDirector::clearCharacters() {
    // Raising the serial makes callbacks still under way stale: one that captured 3 finds 4 and
    // discards its object.
    ++setUpSerial_;
    // The batch steps run on timers, so a pending one would otherwise continue over the list
    // cleared below.
    CancelInvoke("StartTranscribe");
    CancelInvoke("PlayActions1");
    CancelInvoke("PlayActions2");
    if (roleModel) engine::Destroy(roleModel);
    if (loadingModel) engine::Destroy(loadingModel);
    for (auto& character : transcribeObjs)
        if (character) engine::Destroy(character);
    transcribeObjs.clear();
    roleModel.reset();
    avatarModel.reset();
    loadingModel.reset();
    overBool = false;
}

bool AvatarCanvasDirector::InitRoleAvatarModel(const std::string& roleAvatarDataJson, const std::string& roleGender,
                                               std::function<void()> callback) {
    // The text is stored before it is parsed, so it is kept even when it cannot be read.
    roleAvatarDataJS = roleAvatarDataJson;
    auto description = readDescription(roleAvatarDataJson);
    if (!description) {
        // Nothing is built, so nothing the host could save over the user's avatar.
        engine::Log::error("SetBusinessSceneB: the avatar description cannot be read; nothing is built");
        return false;
    }
    auto pool = Singleton<PoolManger>::Instance();
    const GenderAssets* assets = assetsOf(roleGender);
    // This method does not raise the serial itself; clearCharacters has to run before a new set-up
    // for older callbacks to be told apart.
    const int serial = setUpSerial_;
    engine::Ref<AvatarCanvasDirector> self(*this);
    if (assets && pool) {
        pool->LoadClothes(assets->placeholder, assets->placeholderPath,
                          [self, serial](const std::string&, engine::Ref<engine::GameObject> placeholder) {
                              if (!placeholder) return;
                              // If a newer set-up has begun, nobody would take over this
                              // placeholder, so it is destroyed instead of staying in the scene.
                              if (!self || self->setUpSerial_ != serial) {
                                  engine::Destroy(placeholder);
                                  return;
                              }
                              self->loadingModel = placeholder;
                          });
        pool->LoadClothes(
            assets->body, assets->bodyPath,
            [self, serial, description, roleGender, callback](const std::string&,
                                                              engine::Ref<engine::GameObject> body) {
                if (!body) {
                    engine::Log::warning("InitRoleAvatarModel: the base body of gender " + roleGender + " did not load");
                    return;
                }
                if (!self || self->setUpSerial_ != serial) {
                    engine::Destroy(body);
                    return;
                }
                // Both references are set before the callback runs, so it can already use the
                // character.
                self->roleModel = body;
                self->avatarModel = body->AddComponent<AvatarModel>();
                self->avatarModel->InitRole(body, description, roleGender);
                // Height 100 keeps the half-dressed character out of view; onCharacterReady brings
                // it to the origin.
                body->transform().setPosition({0, 100, 0});
                if (callback) callback();
            });
    }
    // The effect is created once and then reused. A later set-up switches it on again because
    // FinishPanel3 hides it.
    if (!SceneEffect) {
        if (auto effect = engine::Resources::Load<engine::ObjectTemplate>("effect/SceneFX/36")) {
            SceneEffect = engine::Instantiate(effect->root());
            if (SceneEffect->transform().childCount() > 0)
                SceneEffect->transform().GetChild(0).setLocalPosition({0, 1, 0});
        } else {
            engine::Log::warning("effect/SceneFX/36 is missing");
        }
    } else {
        SceneEffect->SetActive(true);
    }
    if (pool) {
        // The pool has one such handler, so this assignment replaces that of an earlier edit or
        // batch.
        pool->downFileOverAction = [self, serial] {
            if (self && self->setUpSerial_ == serial) self->onCharacterReady();
        };
    }
    setPostProcessing(true);
    return true;
}

void AvatarCanvasDirector::onCharacterReady() {
    if (roleModel) roleModel->transform().setPosition({0, 0, 0});
    if (loadingModel) engine::Destroy(loadingModel);
    loadingModel.reset();
    // The flag must be set before the held action is replayed, because SceneBPlayAction holds
    // requests while the character is not ready.
    overBool = true;
    if (tempAction) {
        // A copy is passed because the handler may change tempAction while it is still reading the
        // command.
        const CmdU2MSceneBPlayAction held = *tempAction;
        SceneBPlayAction(&held);
    }
    if (sceneType == business::Actions && actionIsPaint == "20" && actionPanelView)
        actionPanelView->ChangeRoleStyle(2, true);
}

// ---------------------------------------------------------------------------------------------------------
// Batch screenshots

bool AvatarCanvasDirector::InitRoleAvatarModel(const std::string& transcribeJson, const std::string& roleGender) {
    // Every batch starts from its first outfit with an empty list.
    transcribeIndex = 0;
    actionRecordsPath.clear();
    const GenderAssets* assets = assetsOf(roleGender);
    std::string failure;
    try {
        auto top = JsonTool::Deserialize<TranscribeDatasTop>(transcribeJson);
        // An empty text is no failure: it gives a batch of no outfits, which later ends with an
        // empty list.
        transcribeTopData = top ? std::move(*top) : TranscribeDatasTop{};
    } catch (const std::exception& e) {
        failure = std::string("transcribeJson cannot be read: ") + e.what();
    }
    // A text that cannot be read is reported first; the gender is named only when the text was
    // fine.
    if (failure.empty() && !assets) failure = "no character for the gender \"" + roleGender + "\"";
    if (!failure.empty()) {
        // The host waits for the batch's list: it gets an empty one.
        engine::Log::error("InitRoleAvatarModel: " + failure);
        transcribeTopData = TranscribeDatasTop{};
        MsgMgr::SendMsg("1254", JsonTool::Serialize(actionRecordsPath));
        return false;
    }
    batchGender_ = roleGender;
    auto pool = Singleton<PoolManger>::Instance();
    const int serial = setUpSerial_;
    engine::Ref<AvatarCanvasDirector> self(*this);
    // One slot per outfit, so that an outfit whose body never arrives is skipped and the others keep their places.
    transcribeObjs.assign(transcribeTopData.roleSuitList.size(), {});
    if (assets && pool) {
        for (size_t i = 0; i < transcribeTopData.roleSuitList.size(); ++i) {
            auto description = readDescription(transcribeTopData.roleSuitList[i].roleAvatarData);
            if (!description) continue;  // an outfit that cannot be read is passed over
            // Bodies may arrive in any order. Each callback carries its index, so the third outfit
            // lands in slot 2 even if it is the first to load.
            pool->LoadClothes(assets->body, assets->bodyPath,
                              [self, serial, i, description, roleGender](const std::string&,
                                                                         engine::Ref<engine::GameObject> body) {
                                  if (!body) return;
                                  if (!self || self->setUpSerial_ != serial || i >= self->transcribeObjs.size()) {
                                      engine::Destroy(body);
                                      return;
                                  }
                                  self->transcribeObjs[i] = body;
                                  body->AddComponent<AvatarModel>()->InitRole(body, description, roleGender);
                              });
        }
    }
    // Filled in before the clip is requested, so the clip loaded and the action played later have
    // the same id.
    if (transcribeTopData.actionId.empty()) transcribeTopData.actionId = "4718";
    if (assets && pool) {
        const std::string actionId = transcribeTopData.actionId;
        pool->LoadAnim(
            assets->clipPrefix + actionId,
            [self, actionId](const std::string&, engine::Ref<engine::AnimationClip> clip) {
                // The clip is requested with the gender prefix but stored under the plain id:
                // "boy_4718" is kept as "4718".
                if (self && clip) self->allAnimationClip_[actionId] = clip;
            },
            "");
    }
    if (pool) {
        engine::Ref<PoolManger> poolRef = pool;
        pool->downFileOverAction = [self, serial, poolRef] {
            if (poolRef) poolRef->downFileOverAction = nullptr;
            if (self && self->setUpSerial_ == serial) self->StartTranscribe();
        };
    }
    setPostProcessing(false);
    setActive(background, false);
    return true;
}

// One round of the batch: it picks the next outfit that has a character, shows it alone and leaves
// the pose and the shot to the timed steps.
void AvatarCanvasDirector::StartTranscribe() {
    // Outfits whose character was not built are passed over.
    while (transcribeIndex < static_cast<int>(transcribeTopData.roleSuitList.size()) &&
           !(transcribeIndex < static_cast<int>(transcribeObjs.size()) && transcribeObjs[transcribeIndex])) {
        engine::Log::warning("StartTranscribe: no character for outfit " + std::to_string(transcribeIndex));
        ++transcribeIndex;
    }
    if (transcribeIndex >= static_cast<int>(transcribeTopData.roleSuitList.size())) {
        // Skipped outfits leave no gap in the list. If the second of three has no character, two
        // paths are sent, for outfits 0 and 2.
        MsgMgr::SendMsg("1254", JsonTool::Serialize(actionRecordsPath));
        return;
    }
    // The suit type becomes part of the picture's file name in PlayActions2.
    sceneType = transcribeTopData.roleSuitList[transcribeIndex].suitType;
    // The characters share one place, so the others are hidden before the current one is shown;
    // otherwise they would overlap in the picture.
    for (auto& character : transcribeObjs) setActive(character, false);
    roleModel = transcribeObjs[transcribeIndex];
    roleModel->SetActive(true);
    avatarModel = roleModel->GetComponent<AvatarModel>();
    Invoke("PlayActions1", 1.0f);
}

void AvatarCanvasDirector::PlayActions1() {
    const TranscribeDatasTop& t = transcribeTopData;
    if (avatarModel && !t.actionId.empty()) {
        // As at finishing, a nonzero actionY replaces rotationY.
        avatarModel->PlayAction(t.actionId, t.positionX, t.positionY, t.positionZ, t.actionY == 0 ? t.rotationY : t.actionY,
                                t.frame);
        if (!t.emojiId.empty()) {
            if (auto emoji = editorScene::emojiIndex(t.emojiId))
                avatarModel->ChangeRoleEmoji(*emoji);
            else
                engine::Log::warning("PlayActions1: no expression for emojiId \"" + t.emojiId + "\"");
        }
        // Leaves time for the pose to be reached before PlayActions2 shoots, the same 1.5 s as at
        // finishing.
        Invoke("PlayActions2", 1.5f);
    }
    if (avatarModel) avatarModel->CloseHairLine();
}

void AvatarCanvasDirector::PlayActions2() {
    const TranscribeDatasTop& t = transcribeTopData;
    // Within one batch only sceneType, the outfit's suit type, differs in this name, so outfits
    // need different suit types to get separate files.
    if (auto name = editorScene::photoName({avatarRoleId, sceneType, t.actionType, t.versionNum})) {
        const std::string path = ScreenShot_ReadPixelsWithCamera(*name);
        // A shot that was not written is left out of the list, so the host gets no empty path.
        if (!path.empty()) actionRecordsPath.push_back(path);
    } else {
        engine::Log::warning("PlayActions2: the screenshot name of outfit " + std::to_string(transcribeIndex) +
                             " is not a safe file name; nothing written");
    }
    // The index advances whether or not the shot worked, so a refused name or failed write does
    // not repeat the same outfit.
    ++transcribeIndex;
    // One outfit takes about 3 s: 1 s before the pose, 1.5 s before the shot and 0.5 s after it.
    // Ten outfits therefore need about 30 s before 1254 is sent.
    Invoke("StartTranscribe", 0.5f);
}

}  // namespace avm
