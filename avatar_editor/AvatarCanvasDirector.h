#pragma once
// The avatar editor scene's controller, one per scene (Singleton<AvatarCanvasDirector>). It registers the scene's
// host commands, builds the character the set-up command describes, opens the panel of the business type, plays
// actions the host asks for, and owns the services the panels call: camera views and screenshots, the try-on
// cart and done button, warnings and debug lines, and finishing the edit.
//
//   auto director = Singleton<AvatarCanvasDirector>::Instance();
//   director->MoveCamera(SceneBCameraEnum::Head);
//   director->AddShopping(product);
//   director->display_Warning("...");
//
// Its fields are set in the scene file (resources/scenes/AvatarEditor.tree.json and its Director fragments).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "avatar/SceneHooks.h"
#include "avatar_editor/CatalogueRecords.h"
#include "avatar_editor/TryOnCart.h"
#include "avatar_editor/DirectorRecords.h"
#include "avatar_editor/EditorCommands.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Camera;
class GameObject;
class Light;
class PostProcessLayer;
class PostProcessVolume;
}  // namespace engine

namespace avm {

class ActionPanelView;
class AvatarModel;
class ClothingPanelView;
class ShopPanelView;

// The editor's camera views, one per editing area.
enum class SceneBCameraEnum { Main = 0, Main2 = 1, Head = 2, HeadWear = 3, Dress = 4, Jacket = 5, Trousers = 6,
                              Stockings = 7, Foot = 8, Back = 9 };

// Business types of the set-up command.
namespace business {
inline constexpr const char* Face = "10";
inline constexpr const char* Clothing = "20";
inline constexpr const char* Actions = "30";
inline constexpr const char* Batch = "40";
inline constexpr const char* EmojiSet = "50";
}  // namespace business

class AvatarCanvasDirector : public engine::Behaviour, public AvatarEditorHooks {
public:
    // ---- set in the scene ----
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> coverCamera;  // switched on for batch screenshots and at finishing
    engine::Ref<engine::Light> sceneLight;    // on while an editor panel is open
    engine::Ref<engine::Light> sceneLight2;   // on while it is collapsed
    engine::Ref<engine::GameObject> ClothingPanel;
    engine::Ref<ClothingPanelView> clothingPanelView;
    engine::Ref<engine::GameObject> SettingClothingColorPanel;
    engine::Ref<engine::GameObject> FacePanel;
    engine::Ref<engine::GameObject> ActionPanel;
    engine::Ref<ActionPanelView> actionPanelView;
    engine::Ref<engine::GameObject> EmojiSetPanel;
    engine::Ref<engine::Component> emojiSetPanelView;  // implements EmojiSetPanelHooks
    engine::Ref<engine::GameObject> ShopPanel;
    engine::Ref<ShopPanelView> shopPanelView;
    engine::Ref<engine::Button> CloseButton;  // collapses the open panel to a full view of the character
    engine::Ref<engine::Button> ShowButton;   // opens it again
    engine::Ref<engine::GameObject> ChangeStyle;  // the painting-style switch: child 0 the knob, 1 and 2 buttons
    engine::Ref<engine::GameObject> warnLog;      // the warning toast; child "Text"
    engine::Ref<engine::GameObject> logTips;      // the debug-line box; child "Text"
    engine::Ref<engine::GameObject> background;   // hidden for screenshots

    // ---- set by the operations ----
    std::string avatarRoleId;
    engine::Ref<engine::GameObject> roleModel;  // the character being edited
    engine::Ref<AvatarModel> avatarModel;
    std::string roleAvatarDataJS;  // the description text of the set-up, kept unchanged
    int logUser = 0;               // 1: debug lines are shown on screen
    std::string actionIsPaint;
    std::string businessType;
    std::string sceneType;
    engine::Ref<engine::GameObject> loadingModel;  // the placeholder while the character loads
    engine::Ref<engine::GameObject> SceneEffect;
    engine::Ref<engine::PostProcessLayer> m_postProcessLayer;
    engine::Ref<engine::PostProcessVolume> m_postProcessVolume;
    TranscribeDatasTop transcribeTopData;
    std::vector<engine::Ref<engine::GameObject>> transcribeObjs;  // the batch's characters, in outfit order
    int transcribeIndex = 0;
    std::vector<std::string> actionRecordsPath;  // the batch's screenshots, in order
    std::optional<ScreenshotAction> defaultActionRecord;  // the finishing pose
    SceneBCameraEnum sceneCamera = SceneBCameraEnum::Main;  // the last view chosen
    std::optional<CmdU2MSceneBPlayAction> tempAction;       // held until the character is ready
    bool overBool = false;                                  // the character is ready

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) override;

    // ---- host commands ----
    bool SetBusinessSceneB(const CmdU2MSetBusinessSceneB* cmd);
    // True when the edit finishes at once; false when the shop opens instead.
    bool FinishPanel(const CmdU2MFinishPanel* cmd);
    bool CloseShoppingPanel(const CmdU2MCloseShoppingPanel* cmd);
    // False when the request is held until the character is ready.
    bool SceneBPlayAction(const CmdU2MSceneBPlayAction* cmd);
    void SendRoleEulerAnglesY(const CmdU2MSendRoleEulerAnglesY* cmd);

    // ---- services for the panels ----
    void display_Warning(const std::string& text);  // a toast for 0.8 s
    void display_Log(const std::string& text);      // a debug line, when the user is a debug user
    // Starts the view change (0.3 s tweens) and returns at once.
    void MoveCamera(SceneBCameraEnum cameraType);
    // Shoots the main camera at the screenshot framing into "<local stream dir><photoName>.png" and returns that
    // path. A name that is not a safe file name, or a write that fails, writes and deletes nothing and gives "".
    std::string ScreenShot_ReadPixelsWithCamera(const std::string& photoName);

    // ---- character loading and batch screenshots ----
    // One character, parked out of view until all its downloads are done; `callback` runs once the base body
    // is built. A description that cannot be read builds nothing and gives false.
    bool InitRoleAvatarModel(const std::string& roleAvatarDataJson, const std::string& roleGender,
                             std::function<void()> callback);
    // One character per outfit of a batch (TranscribeDatasTop JSON), shot one after another. A text that cannot
    // be read, or a gender without a body, sends 1254 with an empty list and gives false.
    bool InitRoleAvatarModel(const std::string& transcribeJson, const std::string& roleGender);
    void StartTranscribe();
    void PlayActions1();
    void PlayActions2();

    // ---- panels and finishing ----
    void CloseButtonAction();
    void ShowButtonAction();
    void FinishPanel3();
    void CloseAllPanel();
    void PlayActions();
    void FinishPanel2();

#ifndef NDEBUG
    // ---- developer entries (debug builds only; nothing in the module calls them) ----
    // A set-up built from these settings; the token has no built-in value. The two files hold the avatar
    // description and the habitual-action list.
    struct DeveloperSettings {
        std::string accessPoint;
        std::string userToken;
        std::string avatarRoleId;
        std::string businessType;
        std::string actionIsPaint;
        std::string sceneType;
        std::string roleGender;
        std::string avatarDataFile;
        std::string actionDataFile;
    };
    DeveloperSettings developerSettings;
    void executeSetBusinessSceneB();
    void ad();                               // finishes
    void ad2(const std::string& actionId);  // plays an action at the origin
#endif

    // ---- scene hooks of the avatar component ----
    AnimationClipMap& AllAnimationClip() override { return allAnimationClip_; }
    void SetStyleKnob(bool painted) override;

    // ==== try-on cart, icons, done button (AvatarCanvasDirectorCart.cpp; owned by the cart's engineer) ====
    // The cart: at most one item per module type, and one per place of a two-item wear slot ("18", "18#2").
    TryOnCart products;
    // Product ids bought in this scene.
    std::vector<std::int64_t> alreadyOwned;
    // An item put on. place is 2 for the second place of a two-item wear slot, 1 otherwise.
    void AddShopping(const ProductPtr& product, int place = 1);
    // An item taken off: its entry goes, whatever product it holds. Taking place 1 of a wear slot off moves the
    // place-2 entry into place 1, as the character does.
    void RemoveShopping(const ProductPtr& product, int place = 1);
    // Owned: flag 0 or 1, or bought in this scene.
    bool isOwned(const Product& product) const;
    // After the character's place 1 of a wear slot was closed: the place-2 entry becomes the place-1 entry.
    void moveSecondPlaceUp(const std::string& moduleType);
    // The host's done button: {"id":id,"data":{"content":content,"enable":enable}}.
    void SetEditCompleteDisplay(const std::string& id, const std::string& enable, const std::string& content);
    // The icon of a part into the raw image on the button's first child.
    void SetButtonImage(const std::string& partName, engine::Ref<engine::GameObject> changeImageButton);
    // 2 shows and wires the painting-style switch, 3 hides it.
    void ChangeRoleStyle(int type);
    // ==== end of try-on cart, icons, done button ====

private:
    void InitOss();
    void display_ontime();
    void onSetUpBuilt(const CmdU2MSetBusinessSceneB& cmd);
    void onCharacterReady();
    void loadPoseClip(const std::string& actionId, const std::string& roleGender);
    // Destroys the character, its placeholder and any batch of an earlier set-up.
    void clearCharacters();
    // The description of a text: an empty one for an empty text, none (logged) for a text that cannot be read.
    static std::shared_ptr<RoleAvatarData> readDescription(const std::string& json);
    // What an earlier set-up left: cart, finishing pose, business type, held action.
    void clearEdit();
    void setPostProcessing(bool on);
    // The finishing view, set at once.
    void placeFinishingView();
    engine::Ref<engine::GameObject> panelOfBusiness() const;
    void playAndLog(const CmdU2MSceneBPlayAction& cmd);
    // The gender of the edited character ("" without one).
    std::string gender() const;

    AnimationClipMap allAnimationClip_;
    std::string batchGender_;
    int setUpSerial_ = 0;  // a body that arrives for an earlier set-up is dropped
};

}  // namespace avm
