#pragma once
// The showcase scene's controller, one per scene (Singleton<SceneCMainGame>). It registers the scene's 32 host
// commands, loads up to five characters into fixed role slots (parked 100 units above the scene when not shown),
// and drives them: backgrounds, stickers and effects, actions, camera presets and moves, the AI-chat preview,
// the touch switches and the video export.
//
// Its scene references are set in resources/scenes/Showcase.tree.json.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "avatar/SceneHooks.h"
#include "engine/base/Vector3.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/gif/GifDecoder.h"
#include "engine/recorder/Recorder.h"
#include "engine/recorder/RecorderInputs.h"
#include "foundation/bridge/CmdFuncInfo.h"
#include "engine/time/Routine.h"
#include "showcase/SceneCCommands.h"

namespace engine {
class AudioClip;
class AudioInput;
class AudioListener;
class CameraInput;
class Recorder;
class RenderTexture;
class Sprite;
class GameObject;
class Material;
class Texture;
class Texture2D;
class Transform;
}  // namespace engine

namespace avm {

class AvatarModel;
class PhotoSticker2;
struct RoleAvatarData;

// One role slot: the model object, its avatar component and the character's gender code.
struct SceneCRole {
    engine::Ref<engine::GameObject> model;
    engine::Ref<AvatarModel> avatar;
    std::string gender;
    engine::Ref<engine::GameObject> holder() const;
    bool present() const { return static_cast<bool>(model); }
};

class SceneCMainGame : public engine::Behaviour, public ShowcaseHooks {
public:
    // ---- set in the scene ----
    engine::Ref<engine::GameObject> mainCameraObject;  // the scene's `mainCamera` (its transform: mainCamera())
    engine::Ref<engine::GameObject> UICamera;
    engine::Ref<engine::GameObject> ScenePlane;
    engine::Ref<engine::GameObject> SceneVideoPlane;
    engine::Ref<engine::GameObject> ScenePlane3D;
    engine::Ref<engine::GameObject> ScenePlane3DLoading;
    engine::Ref<engine::GameObject> ScenePlaneGif;
    engine::Ref<engine::GameObject> ClickEffeectTrs;
    engine::Ref<engine::GameObject> ChatContent;
    engine::Ref<engine::GameObject> RawImageObj;
    // The main camera's picture while a video is recorded (made with the first recording, of its size).
    engine::Ref<engine::RenderTexture> RawImage;
    // Makes the recorder of StartAiVideo (the MP4 writer; tests give one of their own).
    std::function<std::unique_ptr<engine::Recorder>()> makeRecorder = [] { return engine::Recorder::createMp4(); };

    // ---- controller state ----
    std::string businessType;
    std::string businessType2;
    std::string businessType3;
    std::string RoleType = "1";
    engine::Ref<engine::GameObject> loadingModel;
    int isPlayClickEffeect = 1;
    int isInitModelEffeect = 1;
    engine::Ref<engine::GameObject> ClickEffeectObj;
    AnimationClipMap allAnimationClip_;
    std::map<std::string, engine::Ref<engine::AudioClip>> AllAudioClip;
    float sceneImageWidth = 0.54f;
    float sceneImageHeight = 0.96f;

    // Camera presets (local to the camera's parent) and the planes' place in business type "30".
    engine::Vector3 AICameraPos{0, 1.8f, 3.38f};
    engine::Vector3 AICameraRot{10, -180, 0};
    engine::Vector3 ZPCameraPos{0, 1.49f, 3.9f};
    engine::Vector3 ZPCameraRot{8, -180, 0};
    engine::Vector3 AIPlanePos{0, -1, -12};

    // Role slots: main "1", second "2", NPC "3", NPC2 "4", NPC3 "5".
    SceneCRole main;
    SceneCRole second;
    SceneCRole npc;
    SceneCRole npc2;
    SceneCRole npc3;

    // Stickers and effects.
    engine::Ref<engine::GameObject> Sticker_png;
    engine::Ref<engine::GameObject> Sticker_gif;
    engine::Ref<PhotoSticker2> m_pngPlayer;
    std::map<std::string, engine::Ref<engine::Sprite>> m_sprites;  // PNG sticker id -> its sprite
    std::map<std::string, bool> m_pngQue;                          // PNG ids being loaded
    std::map<std::string, engine::GifTextureList> m_gifs;  // GIF key -> its decoded frames
    engine::Ref<engine::GameObject> weatherEffect;
    engine::Ref<engine::GameObject> loveEffect;

    // AI chat.
    int loadAudioNumber = 0;
    std::string startText;
    std::string chatContent;
    int texIndex = 0;
    float texChatContentRoleType = 0;  // seconds of speaking left

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    ~SceneCMainGame() override;
    void readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) override;

    // ---- host commands: set-up and roles ----
    bool SetBusinessSceneC(const CmdU2MSetBusinessSceneC* cmd);
    bool ChangeAvatarModel(const CmdU2ChangeAvatarModel* cmd);
    bool ChangeAvatarModel2(const CmdU2ChangeAvatarModel2* cmd);
    bool ChangeAvatarModelNPC(const CmdU2ChangeAvatarModelNPC* cmd);
    bool ChangeRoleModel(const CmdU2MChangeRoleModel* cmd);
    bool SetAiBusinessType(const CmdU2MEmpty* cmd);
    bool SetStartModuleActBusinessType(const CmdU2MEmpty* cmd);
    // ---- backgrounds, stickers, effects ----
    bool SetPreview(const CmdU2MSetPreview* cmd);
    bool ChangeScenes(const CmdU2MChangeScenes* cmd);
    bool SetPhoto(const CmdU2MSetPhoto* cmd);
    bool ClosePhoto(const CmdU2MEmpty* cmd);
    bool SetWeatherEffect(const CmdU2MSetWeatherEffect* cmd);
    bool SceneCPlayLoveEffect(const CmdU2MEmpty* cmd);
    bool SceneCCloseLoveEffect(const CmdU2MEmpty* cmd);
    // ---- actions ----
    bool Speaking(const CmdU2MEmpty* cmd);
    bool SceneCPlayAction(const CmdU2MSceneCPlayAction* cmd);
    bool PlayAiAinm(const CmdU2MPlayAiAinm* cmd);
    bool PlayMultipleAction(const CmdU2MPlayMultipleAction* cmd);
    bool PlayMultipleAction2(const CmdU2MPlayMultipleAction2* cmd);
    bool PlayMultipleAction3(const CmdU2MPlayMultipleAction2* cmd);
    bool PlayWorldAction(const CmdU2MPlayMultipleAction2* cmd);
    bool GetRoleEulerAnglesY(const CmdU2MEmpty* cmd);
    bool GetRoleEulerAnglesY2(const CmdU2MEmpty* cmd);
    // ---- camera ----
    bool RestoreCameraPos(const CmdU2MEmpty* cmd = nullptr);
    bool GetCameraPos(const CmdU2MEmpty* cmd);
    bool SetCameraPos(const CmdU2MSetCameraPos* cmd);
    // ---- AI chat and video ----
    bool AiPrestrain(const CmdU2MAiPrestrain* cmd);
    bool AiPreview(const CmdU2MAiPreview* cmd);
    bool StartAiVideo(const CmdU2MEmpty* cmd);
    bool ExportAiVideo(const CmdU2MEmpty* cmd);
    // ---- interaction switches ----
    bool SetParameter(const CmdU2MSetParameter* cmd);
    bool SetParameter2(const CmdU2MSetParameter2* cmd);

    // ---- offered to the scene and the avatar component ----
    engine::Ref<AvatarModel> BackAvatarModel() const;
    SceneCRole* currentRole();
    void ResetAction();
    void PlayCameraAnim(const std::string& cameraType);
    AnimationClipMap& AllAnimationClip() override { return allAnimationClip_; }
    engine::Ref<engine::Transform> mainCamera() override;
    void PlayClickEffeect(engine::Vector2 position) override;

    // The 9:16 fit of a picture of this size (equal ratios give the full frame).
    static std::pair<float, float> fitPicture(int width, int height);

private:
    // ---- loading ----
    void loadRole(SceneCRole& slot, const std::string& json, const std::string& gender, bool isMain);
    void replaceRole(int slotIndex, const CmdU2ChangeAvatarModel& cmd);
    void onSetUpLoaded();
    // One-shot actions run when the pool next becomes idle; each is run once, in the order given.
    void whenPoolIdle(std::function<void()> action);
    void runIdleActions();
    void showBurstEffect();
    // ---- backgrounds and stickers ----
    void loadPicture(const std::string& url, std::function<void(engine::Ref<engine::Texture2D>)> done);
    void showPngSticker(const std::string& id);
    void showGifSticker(const std::string& id);
    void loadGif(const std::string& key, std::function<void(const engine::GifTextureList&)> done);
    void loadWeather(const std::string& id);
    void loadProfile(const std::string& profileId);
    void setPlaneScale(engine::Ref<engine::GameObject> plane, float x, float z);
    void applyCameraPreset();
    void placePlanes();
    // ---- actions ----
    void playOn(SceneCRole& role, const std::string& actionId, engine::Vector3 pos, engine::Vector3 rot);
    void emojiOn(SceneCRole& role, const std::string& emojiId);
    void chooseRole(const std::string& playActionRole, const std::map<std::string, std::pair<std::string, int>>& table,
                    std::vector<SceneCRole*> roles);
    void playOnCurrent(const CmdU2MPlayMultipleAction2& cmd);
    std::string clipKey(const SceneCRole& role, const std::string& actionId) const;
    // ---- AI chat ----
    engine::Routine typewriter();
    engine::Routine voiceLoader(std::vector<AIAudioJson> voices, std::uint64_t serial);
    engine::Routine playVoiceFrom(std::string url);
    void speakingRhythm();
    void prestrainCheck();
    void playOnCameraSource(engine::Ref<engine::AudioClip> clip);

    std::vector<std::function<void()>> idleActions_;
    std::map<std::string, std::vector<std::function<void(const engine::GifTextureList&)>>> gifWaiting_;  // GIF key -> waiting
    std::string pngShown_;       // the PNG sticker's latest id
    std::string gifStickerKey_;  // the GIF sticker's latest key
    std::string gifBackKey_;     // the GIF background's latest key
    std::uint64_t prestrainSerial_ = 0;
    // The recording of StartAiVideo: the MP4 recorder and what feeds it.
    std::unique_ptr<engine::Recorder> m_videoRecorder;
    std::unique_ptr<engine::CameraInput> m_cameraInput;
    std::unique_ptr<engine::AudioInput> m_audioInput;
    engine::Ref<engine::AudioListener> m_audioListener;
    void endRecording();
};

// Sets a texture of the plane's first material (a plane without one is left alone).
void setPlaneTexture(engine::Ref<engine::GameObject> plane, const std::string& property,
                     engine::Ref<engine::Texture> texture);

// What both showcase scenes' set-up begins with: the web API's access point, the object-store configuration
// (fetched as a routine of `scene`) and the user's token.
void connectToService(engine::Behaviour& scene, const std::string& accessPoint, const std::string& userToken);

}  // namespace avm
