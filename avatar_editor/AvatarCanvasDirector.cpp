// The director's life in its scene, its host commands, the set-up completion and the collapse buttons.
#include "avatar_editor/AvatarCanvasDirector.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "avatar/AvatarModel.h"
#include "avatar_editor/ActionPanelView.h"
#include "avatar_editor/ClothingPanelView.h"
#include "avatar_editor/DirectorScene.h"
#include "avatar_editor/EmojiSetPanelHooks.h"
#include "avatar_editor/ShopPanelView.h"
#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/camera/PostProcessLayer.h"
#include "engine/camera/PostProcessVolume.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/resources/NodeTree.h"
#include "engine/text/FloatText.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/bridge/ExcuteFuncMgr.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "foundation/web/CallServer.h"
#include "foundation/web/GlobalIP.h"
#include "foundation/web/PutObjectSample.h"
#include "foundation/web/WebRecords.h"

namespace avm {

using editorScene::setActive;

// Component fields change only when their key resolves to an object, whereas plain object fields
// take whatever the lookup returns, empty included. Any of these references can therefore be empty
// afterwards, which is why the other methods test them before use.
void AvatarCanvasDirector::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) {
    auto object = [&](const char* key) { return context.resolveField(fields, key); };
    auto component = [&]<class T>(const char* key, engine::Ref<T>& out) {
        if (auto go = object(key)) out = go->GetComponent<T>();
    };
    component("mainCamera", mainCamera);
    component("coverCamera", coverCamera);
    component("sceneLight", sceneLight);
    component("sceneLight2", sceneLight2);
    component("CloseButton", CloseButton);
    component("ShowButton", ShowButton);
    ClothingPanel = object("ClothingPanel");
    SettingClothingColorPanel = object("SettingClothingColorPanel");
    FacePanel = object("FacePanel");
    ActionPanel = object("ActionPanel");
    EmojiSetPanel = object("EmojiSetPanel");
    ShopPanel = object("ShopPanel");
    ChangeStyle = object("ChangeStyle");
    warnLog = object("warnLog");
    logTips = object("logTips");
    background = object("background");
    // The views are looked up on the panel objects resolved just above, so these lines have to
    // stay after those assignments.
    if (ClothingPanel) clothingPanelView = ClothingPanel->GetComponent<ClothingPanelView>();
    if (ActionPanel) actionPanelView = ActionPanel->GetComponent<ActionPanelView>();
    // This panel is found through the interface it implements, not through a concrete class. The
    // loop does not stop at a match, so with several matching components the last one is kept. The
    // member holds a plain component reference, and onSetUpBuilt casts it to the interface again
    // before calling it.
    if (EmojiSetPanel)
        for (auto& c : EmojiSetPanel->components())
            if (dynamic_cast<EmojiSetPanelHooks*>(c.tryGet())) emojiSetPanelView = c;
    if (ShopPanel) shopPanelView = ShopPanel->GetComponent<ShopPanelView>();
}

void AvatarCanvasDirector::Awake() {
    // Each entry ties a command name to the record type it is parsed into and the member that
    // handles it, so the name, the type and the handler's parameter have to change together.
    Singleton<ExcuteFuncMgr>::Instance()->AddCollectTriggerFunc(
        *this, {
                   command<CmdU2MSetBusinessSceneB>("SetBusinessSceneB", &AvatarCanvasDirector::SetBusinessSceneB),
                   command<CmdU2MFinishPanel>("FinishPanel", &AvatarCanvasDirector::FinishPanel),
                   command<CmdU2MCloseShoppingPanel>("CloseShoppingPanel", &AvatarCanvasDirector::CloseShoppingPanel),
                   command<CmdU2MSceneBPlayAction>("SceneBPlayAction", &AvatarCanvasDirector::SceneBPlayAction),
                   command<CmdU2MSendRoleEulerAnglesY>("SendRoleEulerAnglesY",
                                                       &AvatarCanvasDirector::SendRoleEulerAnglesY),
               });
    SceneHooks::current().setEditor(engine::Ref<engine::Component>(*this));
    // display_Warning passes this same string to Invoke and CancelInvoke, so a rename has to be
    // made in all three places.
    expose("display_ontime", [this] { display_ontime(); });
    expose("StartTranscribe", [this] { StartTranscribe(); });
    expose("PlayActions1", [this] { PlayActions1(); });
    expose("PlayActions2", [this] { PlayActions2(); });
    expose("FinishPanel2", [this] { FinishPanel2(); });
}

void AvatarCanvasDirector::Start() {
    auto pool = Singleton<PoolManger>::Instance();
    if (pool) pool->LoadDownUIB();
    MsgMgr::LoadDoneWithMonoB();
    if (mainCamera) {
        // Both components are looked up once here and stay empty when the camera's object lacks
        // them; setPostProcessing tests each one separately.
        m_postProcessLayer = mainCamera->gameObject().GetComponent<engine::PostProcessLayer>();
        m_postProcessVolume = mainCamera->gameObject().GetComponent<engine::PostProcessVolume>();
    }
    if (ShowButton) ShowButton->onClick.AddListener([this] { ShowButtonAction(); });
    if (CloseButton) CloseButton->onClick.AddListener([this] { CloseButtonAction(); });
    if (pool) {
        // The error_code overload reports a failure without throwing, so Start completes even if
        // the folder cannot be made. A folder that already exists is no error. The name is
        // appended directly to the directory string, which therefore has to end in a separator.
        std::error_code ec;
        std::filesystem::create_directories(pool->getLocalStreamDir() + "clothing_icon", ec);
        if (ec) engine::Log::warning("clothing_icon: " + ec.message());
    }
}

void AvatarCanvasDirector::OnDestroy() {
    // The pool outlives the scene: its idle call must not wait for a director that is gone.
    if (!gameObject().engine().isPlaying()) return;
    if (auto pool = Singleton<PoolManger>::Instance()) pool->downFileOverAction = nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Set-up

bool AvatarCanvasDirector::SetBusinessSceneB(const CmdU2MSetBusinessSceneB* record) {
    const CmdU2MSetBusinessSceneB& cmd = requireRecord(record);
    // The address and the token are stored before InitOss runs, because InitOss takes its request
    // addresses from GlobalIP and one of its two requests is made with the token.
    if (auto ip = Singleton<GlobalIP>::Instance()) {
        ip->NETWORK_IP = cmd.accessPoint;
        ip->SetDynamicService(cmd.accessPoint);
    }
    if (auto pool = Singleton<PoolManger>::Instance()) pool->Token = cmd.userToken;
    avatarRoleId = cmd.avatarRoleId;
    InitOss();
    // An unknown gender is only logged and the set-up goes on with it. loadPoseClip later skips
    // its clip for such a value, since it has no prefix for it.
    if (cmd.roleGender != kMale && cmd.roleGender != kFemale)
        engine::Log::warning("SetBusinessSceneB: no character for the gender \"" + cmd.roleGender + "\"");

    // A batch without data returns before anything is cleared, so the present characters and edit
    // state stay. With data, the model is built without the completion callback: onSetUpBuilt does
    // not run, and businessType stays empty after clearEdit.
    if (cmd.businessType == business::Batch) {
        if (cmd.transcribeJson.empty()) return true;
        // A repeated set-up replaces the characters of the earlier one.
        clearCharacters();
        clearEdit();
        setActive(coverCamera, true);
        return InitRoleAvatarModel(cmd.transcribeJson, cmd.roleGender);
    }
    // Clearing has to come before the build. clearEdit empties businessType and the default
    // action, and onSetUpBuilt fills both again; in the reverse order the new set-up would be
    // wiped.
    clearCharacters();
    clearEdit();
    // The completion may run after this call has returned, so it keeps its own copy of the command
    // and a checked reference to the director, not a bare this.
    engine::Ref<AvatarCanvasDirector> self(*this);
    return InitRoleAvatarModel(cmd.roleAvatarDataJson, cmd.roleGender, [self, cmd] {
        if (self) self->onSetUpBuilt(cmd);
    });
}

void AvatarCanvasDirector::clearEdit() {
    products.clear();
    defaultActionRecord.reset();
    businessType.clear();
    // An action held back by SceneBPlayAction was meant for the earlier set-up, so it is dropped
    // here.
    tempAction.reset();
    sceneCamera = SceneBCameraEnum::Main;
    if (clothingPanelView) clothingPanelView->ResetClothingPanel();
    setActive(ClothingPanel, false);
}

// Starts two independent requests whose replies can arrive in either order. A reply that fails to
// parse is logged and leaves the rest of the set-up alone.
void AvatarCanvasDirector::InitOss() {
    auto ip = Singleton<GlobalIP>::Instance();
    if (!ip) return;
    engine::Ref<AvatarCanvasDirector> self(*this);
    StartCoroutine(CallServer::NotTokenWebRequestInt(ip->getOssConfig, std::string(), [self](const std::string& reply) {
        try {
            auto msg = JsonTool::Deserialize<GetOssConfigMsg>(reply);
            // The reply is refused only when all three values are empty; one filled value is
            // enough to have it applied.
            if (!msg || (msg->data.bucketName.empty() && msg->data.endpoint.empty() && msg->data.siteName.empty())) {
                engine::Log::warning("getOssConfig: the reply holds no configuration");
                return;
            }
            PutObjectSample::InitOss(msg->data.bucketName, msg->data.endpoint);
            if (auto pool = Singleton<PoolManger>::Instance()) pool->CDNsiteName = msg->data.siteName;
        } catch (const std::exception& e) {
            engine::Log::warning(std::string("getOssConfig: ") + e.what());
        }
    }));
    StartCoroutine(CallServer::TokenGetWebRequest(ip->testDebugUser, std::string(), [self](const std::string& reply) {
        try {
            auto msg = JsonTool::Deserialize<GetTestDebugUser>(reply);
            // This writes to a member, so the director has to be checked first: the reply can
            // arrive after it is gone. Until then logUser keeps its earlier value, and display_Log
            // goes by that.
            if (msg && self) self->logUser = msg->data;
        } catch (const std::exception& e) {
            engine::Log::warning(std::string("testDebugUser: ") + e.what());
        }
    }));
}

void AvatarCanvasDirector::onSetUpBuilt(const CmdU2MSetBusinessSceneB& cmd) {
    // An empty scene type keeps the one from an earlier set-up, as clearEdit does not reset it.
    if (!cmd.sceneType.empty()) sceneType = cmd.sceneType;
    // Set before the branches below and read long afterwards: the collapse buttons choose their
    // panel by it, and playAndLog its yaw rule.
    businessType = cmd.businessType;
    if (businessType == business::Face) {
        setActive(FacePanel, true);
        SetEditCompleteDisplay("1200", "1", "确定");
        setActive(CloseButton, true);
        setActive(ShowButton, false);
        if (avatarModel) avatarModel->InvokCloseBlink();
    } else if (businessType == business::Clothing) {
        setActive(ClothingPanel, true);
        SetEditCompleteDisplay("1201", "1", "确定");
        setActive(CloseButton, true);
        setActive(ShowButton, false);
    } else if (businessType == business::Actions) {
        setActive(ActionPanel, true);
        setActive(CloseButton, false);
        setActive(ShowButton, false);
        if (actionPanelView) {
            actionPanelView->SetactionItemButtomType(cmd.actionData);
            actionPanelView->InitEmojiPanelItemTag(cmd.roleAvatarDataJson);
        }
        // The slots are loaded and marked before the switch to the painting view, which with a
        // true second argument also notifies the host.
        if (cmd.actionIsPaint == "20") {
            actionIsPaint = cmd.actionIsPaint;
            if (actionPanelView) actionPanelView->ChangeRoleStyle(2, true);
        }
    } else if (businessType == business::EmojiSet) {
        setActive(EmojiSetPanel, true);
        SetEditCompleteDisplay("1203", "0", "");
        setActive(CloseButton, false);
        setActive(ShowButton, false);
        if (auto* panel = dynamic_cast<EmojiSetPanelHooks*>(emojiSetPanelView.tryGet()))
            panel->SetEmojiSetItemButtomType(cmd.roleAvatarDataJson);
        if (avatarModel) avatarModel->InvokCloseBlink();
    }
    // Runs for every business type, after the panel for that type has been opened.
    if (avatarModel) avatarModel->ResetChangeClothAction();
    // The record was reset by clearEdit, so text that fails to parse leaves no default action. Its
    // clip is requested now, with the gender from the command, so that it can be ready in
    // allAnimationClip_ when the pose is needed.
    if (!cmd.actionData2.empty()) {
        try {
            defaultActionRecord = JsonTool::Deserialize<ScreenshotAction>(cmd.actionData2);
        } catch (const std::exception& e) {
            engine::Log::warning(std::string("actionData2: ") + e.what());
        }
        if (defaultActionRecord && !defaultActionRecord->actionId.empty())
            loadPoseClip(defaultActionRecord->actionId, cmd.roleGender);
    }
}

void AvatarCanvasDirector::loadPoseClip(const std::string& actionId, const std::string& roleGender) {
    // The prefix is used only for the pool's lookup. For example, id "12" with the male gender
    // loads "boy_12", but the clip is stored under plain "12", so readers of allAnimationClip_
    // must use the id without a prefix.
    const char* prefix = roleGender == kMale ? "boy_" : roleGender == kFemale ? "girl_" : nullptr;
    auto pool = Singleton<PoolManger>::Instance();
    if (!prefix || !pool) return;
    engine::Ref<AvatarCanvasDirector> self(*this);
    pool->LoadAnim(
        prefix + actionId,
        [self, actionId](const std::string&, engine::Ref<engine::AnimationClip> clip) {
            if (self && clip) self->allAnimationClip_[actionId] = clip;
        },
        "");
}

// ---------------------------------------------------------------------------------------------------------
// Actions asked for by the host

bool AvatarCanvasDirector::SceneBPlayAction(const CmdU2MSceneBPlayAction* record) {
    const CmdU2MSceneBPlayAction& cmd = requireRecord(record);
    // While overBool is false the command is copied and false is returned. There is room for one
    // command, so a newer one replaces the one that was waiting.
    if (!overBool) {
        tempAction = cmd;
        return false;
    }
    playAndLog(cmd);
    // Drops a command still waiting from earlier, so it cannot be played after this newer one.
    tempAction.reset();
    return true;
}

void AvatarCanvasDirector::playAndLog(const CmdU2MSceneBPlayAction& cmd) {
    // The action and the expression are independent: an empty actionId still lets the expression
    // below be applied, and the reverse.
    if (!cmd.actionId.empty() && avatarModel) {
        // Normally the two yaws add up, so actionY 30 with rotationY 180 gives 210. For the action
        // panel a non-zero actionY replaces the rotation, giving 30, and an actionY of 0 falls
        // back to rotationY, giving 180.
        float yaw = cmd.actionY + cmd.rotationY;
        if (businessType == business::Actions) yaw = cmd.actionY == 0 ? cmd.rotationY : cmd.actionY;
        avatarModel->PlayAction(cmd.actionId, cmd.positionX, cmd.positionY, cmd.positionZ, yaw, -1);
    }
    if (!cmd.emojiId.empty()) {
        // An expression index that is not a number sets no expression; the action still counts as played.
        if (auto emoji = editorScene::emojiIndex(cmd.emojiId)) {
            if (avatarModel) avatarModel->ChangeRoleEmoji(*emoji);
        } else {
            engine::Log::warning("SceneBPlayAction: no expression for emojiId \"" + cmd.emojiId + "\"");
        }
    }
    using engine::text::formatFloat;
    // Written even when no model was there to play anything; the line shows what the host asked
    // for, not what was played.
    display_Log("actionId:" + cmd.actionId + " pX:" + formatFloat(cmd.positionX) + " pY:" + formatFloat(cmd.positionY) +
                " pZ:" + formatFloat(cmd.positionZ) + " rY:" + formatFloat(cmd.rotationY) +
                " aY:" + formatFloat(cmd.actionY));
}

void AvatarCanvasDirector::SendRoleEulerAnglesY(const CmdU2MSendRoleEulerAnglesY* cmd) {
    // A missing record or an empty index closes the chooser without marking a slot and sends no
    // yaw to the host.
    if (!cmd || cmd->actionIndex.empty()) {
        if (actionPanelView) actionPanelView->CloseActionSelectPanel();
    } else {
        // The yaw is read from the character's live transform, so it includes any turning done
        // since the action was started.
        if (roleModel)
            MsgMgr::SendMsg("1502", engine::text::formatFloat(roleModel->transform().localEulerAngles().y));
        // "25" stands for the painting style and not for a slot, so its yaw is sent but no slot is
        // marked. With "3", the yaw is sent and the index is passed on for marking.
        if (actionPanelView) actionPanelView->CloseActionSelectPanel(cmd->actionIndex == "25" ? "" : cmd->actionIndex);
    }
    // Reached on both paths above: every close also puts the style switch back to its first
    // position.
    if (!actionPanelView || !actionPanelView->ActionStyle) return;
    engine::Transform& style = actionPanelView->ActionStyle->transform();
    // Children 0 to 2 are read below, so a switch with fewer than three is left untouched.
    if (style.childCount() < 3) return;
    if (auto knob = style.GetChild(0).gameObject().GetComponent<engine::RectTransform>())
        knob->setAnchoredPosition({-115.5f, 0});
    // The knob position and these two flags describe one state: the button of the current position
    // is disabled and the other one can be pressed. Change them together.
    if (auto b = style.GetChild(1).gameObject().GetComponent<engine::Button>()) b->setInteractable(false);
    if (auto b = style.GetChild(2).gameObject().GetComponent<engine::Button>()) b->setInteractable(true);
}

bool AvatarCanvasDirector::CloseShoppingPanel(const CmdU2MCloseShoppingPanel*) {
    // Reports success even when the scene has no shop panel.
    if (shopPanelView) shopPanelView->CloseShoppingPanel();
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Collapse and open again

engine::Ref<engine::GameObject> AvatarCanvasDirector::panelOfBusiness() const {
    if (businessType == business::Face) return FacePanel;
    if (businessType == business::Clothing) return ClothingPanel;
    if (businessType == business::Actions) return ActionPanel;
    if (businessType == business::EmojiSet) return EmojiSetPanel;
    // A batch set-up or a cleared type has no panel, so callers must allow for an empty reference.
    return {};
}

// The counterpart of ShowButtonAction: buttons, lights, camera and panel are switched in opposite
// directions, so a change to one method usually needs its mirror in the other.
void AvatarCanvasDirector::CloseButtonAction() {
    setActive(ShowButton, true);
    setActive(CloseButton, false);
    setActive(sceneLight, false);
    setActive(sceneLight2, true);
    MoveCamera(SceneBCameraEnum::Main);
    setActive(panelOfBusiness(), false);
    // In the action business the host is told about the collapse and the preview is left as it is;
    // in the others the director resets the preview itself.
    if (businessType == business::Actions) {
        MsgMgr::SendMsg("1505", "");
    } else if (avatarModel) {
        avatarModel->ResetPreviewAction();
    }
}

void AvatarCanvasDirector::ShowButtonAction() {
    setActive(ShowButton, false);
    setActive(CloseButton, true);
    setActive(sceneLight, true);
    setActive(sceneLight2, false);
    // Collapsing moved the view to the main camera. This returns to the one held in sceneCamera,
    // which clearEdit sets to Main for each new set-up.
    MoveCamera(sceneCamera);
    setActive(panelOfBusiness(), true);
    if (businessType == business::Actions) MsgMgr::SendMsg("1504", "");
    // Tested after the message above, so the host hears of the reopening even when there is no
    // model.
    if (!avatarModel) return;
    if (businessType == business::Face) avatarModel->ResetChangeFaceAction();
    if (businessType == business::Clothing) avatarModel->ResetChangeClothAction();
}

// ---------------------------------------------------------------------------------------------------------
// Toast, debug lines, the style knob

void AvatarCanvasDirector::display_Warning(const std::string& text) {
    // Cancels the hide still pending from an earlier toast. Without this, a second toast shown 0.5
    // s after the first would vanish after 0.3 s instead of its full 0.8 s.
    CancelInvoke("display_ontime");
    if (!warnLog) return;
    editorScene::setChildText(*warnLog, text);
    warnLog->SetActive(true);
    Invoke("display_ontime", 0.8f);
}

void AvatarCanvasDirector::display_ontime() { setActive(warnLog, false); }

void AvatarCanvasDirector::display_Log(const std::string& text) {
    // The debug line appears only once the testDebugUser reply has set logUser to 1; for other
    // values the text is dropped.
    if (logUser != 1 || !logTips) return;
    logTips->SetActive(true);
    editorScene::setChildText(*logTips, text);
}

void AvatarCanvasDirector::SetStyleKnob(bool painted) {
    // The knob is child 0, so a switch without children is skipped to keep GetChild within range.
    if (!ChangeStyle || ChangeStyle->transform().childCount() == 0) return;
    if (auto knob = ChangeStyle->transform().GetChild(0).gameObject().GetComponent<engine::RectTransform>())
        knob->setAnchoredPosition({painted ? 77.0f : -77.0f, 0});
}

// Empty while there is no model, so callers cannot count on getting one of the two gender values.
std::string AvatarCanvasDirector::gender() const { return avatarModel ? avatarModel->roleGender : std::string(); }

void AvatarCanvasDirector::setPostProcessing(bool on) {
    // The layer and the volume are tested separately, so a camera with only one of them still has
    // that one switched.
    if (m_postProcessLayer) m_postProcessLayer->setEnabled(on);
    if (m_postProcessVolume) m_postProcessVolume->setEnabled(on);
}

}  // namespace avm
