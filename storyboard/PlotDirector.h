#pragma once
// The storyboard scene's controller (Singleton<PlotDirector>): it holds the current storyboard and shot, fetches
// every asset a storyboard names through the resource pool, waits until they have all arrived (or failed),
// lays each shot out and plays the shots in turn from its late step, and answers the storyboard's 43 host
// commands. Its scene objects are set in resources/scenes/Storyboard.tree.json.
//
//   auto director = Singleton<PlotDirector>::Instance();
//   director->CreatePlot(nullptr);
//   director->PlayCurPlot(0);
//
// Files: PlotDirector.cpp (life, set-up, registration), PlotDirectorAssembly.cpp (creators, readiness, layout,
// stage, clearing), PlotDirectorPlayback.cpp (the late step and shot timing), PlotDirectorEdit.cpp (edit
// commands), PlotDirectorOverlays.cpp (sounds by address, props, stickers, GIF overlays, preview-all),
// PlotDirectorExport.cpp (recording, upload, the host's upload answer), PlotDirectorReset.cpp (reset, end of
// editing, re-edit), PlotDirectorDialogs.cpp (submit bar, dialogs, hints, wake-up, chat commands).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Vector3.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/recorder/Recorder.h"
#include "engine/recorder/RecorderInputs.h"
#include "engine/time/Routine.h"
#include "engine/gif/GifDecoder.h"
#include "storyboard/StartupRecords.h"
#include "storyboard/StoryboardCommands.h"
#include "storyboard/StoryboardRecords.h"

namespace engine {
class AnimationClip;
class AudioClip;
class AudioListener;
class Button;
class Camera;
class AudioSource;
class GameObject;
class ParticleSystem;
class RenderTexture;
class Text;
class Sprite;
class Texture2D;
class TextAsset;
class Transform;
}  // namespace engine

namespace avm {

class CameraController;
class Effect;
class GifPlayer;
class PhotoSticker;
class Role;

class PlotDirector : public engine::Behaviour {
public:
    // ---- loaded assets ----
    struct AnimInfo {
        std::string bdName;
        engine::Ref<engine::AnimationClip> clip;  // none: arrived without a clip
    };
    struct AudioInfo {
        std::string bdName;
        engine::Ref<engine::AudioClip> audio;
        bool isWWW = false;
    };
    struct SpriteInfo {
        std::string bdName;
        engine::Ref<engine::Sprite> sprite;  // over the whole texture
    };

    // ---- scene objects (set in the scene) ----
    engine::Ref<engine::Text> m_lines;
    engine::Ref<engine::GameObject> linesObj;
    engine::Ref<engine::Text> actionInfo;
    engine::Ref<engine::GameObject> loadScene;  // the waiting cover, child "Text"
    engine::Ref<engine::GameObject> m_subTitleBackground;
    engine::Ref<engine::Text> m_curSpeakAside;
    engine::Ref<engine::GameObject> cameraObject;  // carries the frame-rate counter

    // ---- set-up ----
    bool ResetAllBool = true;
    std::string m_businessType;
    std::string m_carryData;
    std::string m_envModelId;
    std::string m_modelType;  // "1" 3D, "2" 2D
    std::string m_envModeEffectId;
    std::string m_filterId;
    int framesNumber = 0;
    std::vector<PersonModelBanList> personModelBanLists;
    int bodySize = 0;
    int maybeQ = 0;
    std::string againRedactData;
    std::string piaHint;
    std::string piaHintHeadUrl;

    // ---- stage ----
    engine::Ref<engine::GameObject> center;
    engine::Ref<engine::GameObject> m_plane;
    engine::Vector3 centerPos;
    float radius = 0;
    float angle = 0;
    std::map<std::string, engine::Ref<engine::GameObject>> playerDic;
    std::map<std::string, std::map<std::string, engine::Vector3>> m_playerInfo;
    engine::Vector3 oldPos;
    engine::Ref<engine::GameObject> m_curPlayer;
    engine::Ref<engine::GameObject> m_curSceneObj;
    std::string m_currentRoleNum;
    std::map<std::string, engine::Ref<engine::GameObject>> roleNumDic;

    // ---- loaded assets by key, and the keys pending or failed ----
    std::map<std::string, engine::Ref<Role>> m_roles;
    std::map<std::string, engine::Ref<Effect>> m_effects;
    std::map<std::string, AudioInfo> m_audios;
    std::map<std::string, SpriteInfo> m_sprites;
    std::map<std::string, AnimInfo> m_anims;
    std::map<std::string, AnimInfo> m_propanims;
    std::map<std::string, engine::GifTextureList> m_gifs;  // GIF name to its decoded frames
    std::set<std::string> m_rolesQue, m_effectsQue, m_audiosQue, m_spritesQue, m_animsQue, m_propanimsQue, m_gifQue;
    // Keys whose asset failed or arrived empty: counted as arrived and absent, so playback never hangs.
    std::set<std::string> m_failed;

    // ---- playback ----
    float m_runTime = 0;
    bool m_playing = false;
    bool m_loading = false;
    bool m_playReadying = false;
    int m_frame = 0;
    std::optional<Plot> m_curPlot;
    PlotFrame* m_curFrame = nullptr;  // a shot of m_curPlot, or none
    bool preview = false;
    bool m_cameraInputing = false;
    std::string lastparamaction;
    std::string m_speakingActor;                      // the actor made to speak by the lines

    // ---- export, upload and dialogs (scene objects set in the scene) ----
    engine::Ref<engine::GameObject> m_ExportUI;  // the export cover
    engine::Ref<engine::Text> m_ExportTips;
    engine::Ref<engine::Button> UploadAgainButton;
    engine::Ref<engine::GameObject> VideoBarPanel;  // the submit bar; its parent is hidden while exporting
    engine::Ref<engine::Camera> m_sceneCamera;
    engine::Ref<engine::AudioListener> m_audioListener;
    engine::Ref<engine::GameObject> piaHintTips, piaHintTips2;  // the hint bubble and its second part
    engine::Ref<engine::Text> piaHintTipsText;
    std::unique_ptr<engine::Recorder> m_videoRecorder;
    std::unique_ptr<engine::CameraInput> m_cameraInput;
    std::unique_ptr<engine::AudioInput> m_audioInput;
    // Makes the recorder of an export: the MP4 writer unless set (tests set a fake).
    std::function<std::unique_ptr<engine::Recorder>()> recorderFactory;
    bool isVoiceFunType = false;
    std::string m_ossUrl;
    std::string m_UUID;
    // Each 2000 still unanswered: its UUID and whether it was a voice (else a video).
    std::map<std::string, bool> m_pendingUploads;
    std::string AwaitAgainRedactStr;
    // ---- sounds, stickers, GIF overlays and preview (set in the scene) ----
    engine::Ref<engine::AudioSource> m_plotTranck;   // the storyboard's music
    engine::Ref<engine::AudioSource> m_frameTranck;  // the current shot's sound
    engine::Ref<engine::GameObject> m_gifForeGroud;  // GIF player on a quad before the scene camera
    engine::Ref<engine::GameObject> m_gifbackGroud;  // GIF player on a quad behind the stage
    engine::Ref<engine::GameObject> Sticker_gif;     // the one GIF sticker, made by the first SetPhotoGifSticker
    std::map<std::string, engine::Ref<PhotoSticker>> m_photos;
    std::map<std::string, engine::Ref<GifPlayer>> m_gifPlayers;
    engine::Ref<engine::GameObject> previewObj, previewObjStart, previewVideoBar;
    bool isCartoon = true;
    int i = 556;  // the prop cycling's counter

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) override;

    // ---- host commands ----
    bool SetBusinessScene(const CmdU2MSetBusinessScene* cmd);
    bool CreatePlot(const CmdU2MCreatePlot* cmd);
    bool CreatePlotJson(const CmdU2MCreatePlotJson* cmd);
    bool AddPlotFrame(const CmdU2MAddPlotFrame* cmd);
    bool DeletePlotFrame(const CmdU2MDeletePlotFrame* cmd);
    bool SetPlotFramePosition(const CmdU2MSetPlotFramePosition* cmd);
    bool PlayCurPlot(const CmdU2MSetPlayCurPlot* cmd);
    bool setStopPlay(const CmdU2MStopPlay* cmd);
    bool SetPlotMusic(const CmdU2MSetPlotMusic* cmd);
    bool SetPlotFrameMusic(const CmdU2MSetPlotFrameMusic* cmd);
    bool SetPlotFrameMusicCur(const CmdU2MSetPlotFrameCurMusic* cmd);
    bool SetPlotFrameBackground(const CmdU2MSetPlotFrameBackground* cmd);
    bool SetPlotFrameBackgroundWithPure(const CmdU2MSetPlotFrameBackgroundWithPure* cmd);
    bool setCurFrameGifBackground(const CmdU2MGifBackground* cmd);
    bool setCurFrameGifForeground(const CmdU2MGifForeground* cmd);
    bool SetSpeakAsideMode(const CmdU2MSetSpeakAsideMode* cmd);
    bool SetSpeakAside(const CmdU2MSetSpeakAside* cmd);
    bool SetCurFrameModel(const CmdU2MSetCurFrameModel* cmd);
    bool SetCurFrameModelAction(const CmdU2MSetCurFrameModelAction* cmd);
    bool SetCurFrameModelSubtitles(const CmdU2MSetActorSubtitles* cmd);
    bool setCurFrameActorSubtitles(const CmdU2MSubtitles* cmd);
    bool setCurFrameActorMorph(const CmdU2MMorph* cmd);
    bool SetCurFrameActorItem(const CmdU2MModelNode* cmd);
    bool DeleteCurFrameModel(const CmdU2MDeleteCurFrameModel* cmd);
    bool SetCurFrameEffect(const CmdU2MSetCurFrameEffect* cmd);
    bool DeleteCurFrameEffect(const CmdU2MDeleteCurFrameEffect* cmd);
    bool SetCurFrameLimitTime(const CmdU2MSetCurFrameLimitTime* cmd);
    bool SetPhotoSticker(const CmdU2MPhotoSticker* cmd);
    bool SetPhotoGifSticker(const CmdU2MPhotoGifSticker* cmd);
    bool SetClearScene(const CmdU2MClearScene* cmd);
    // Export, reset, dialogs and chat.
    bool ExportVideo(const CmdU2MExportVideo* cmd);
    bool CompleteScript(const CmdU2MCompleteScript* cmd);
    bool PutOSSUrl(const CmdU2MPutOSSUrl* cmd);
    bool ResetAll(const CmdU2MResetAll* cmd);
    bool CheckWakeup(const CmdU2MCheckWakeup* cmd);
    bool ShowVideoBarPanel(const CmdU2MShowVideoBarPanel* cmd);
    bool ShowVideoBarPanelDeficiency(const CmdU2MShowVideoBarPanelDeficiency* cmd);
    bool ToAddLines(const CmdU2MToAddLines* cmd);
    bool NotAddLines(const CmdU2MNotAddLines* cmd);
    bool AddPlotForVideo1(const CmdU2MAddPlotForVideo1* cmd);
    bool AddPlotForVideo2(const CmdU2MAddPlotForVideo2* cmd);
    bool InitUnityIm(const CmdU2MInitUnityIm* cmd);
    bool AddUnityImMsg(const CmdU2MAddUnityImMsg* cmd);

    // ---- export and upload ----
    bool ExportVideo();
    std::string getUUID() const;
    int GetSubtitlesLength() const;
    int GetAudiosLength() const;
    int GetBadCount() const;
    static void UpOSSData(const std::string& functionType, const std::string& relationId,
                          const std::string& ossFilePath, const std::string& uuid);
    std::map<std::string, std::string> GetOSSUrl();
    // The object key of a video uploaded now.
    std::string videoObjectKey() const;
    // The script tasks that the edited shots fulfil (for message 2010).
    std::vector<UnlockObj> scriptTasks(const std::vector<PlotFrame>& shots, int videoHaveWords) const;
    // The edited shots: the editor's, or the director's storyboard when the editor keeps no shot list.
    std::vector<PlotFrame> editedShots() const;
    void SetFramesAdapt();
    void RestoreFramesAdapt();
    void ShowUploadBut();
    // Shows the re-upload button with its action (the upload's, or the script commit's retry).
    void showUploadButton(const std::string& tips, std::function<void()> action);
    void UploadAgain();
    void PreparationPutOss();
    void setExportTips(const std::string& text);
    // Kept when a 2000 is sent for the host to upload.
    void rememberUpload(const std::string& uuid, bool voice);

    // ---- reset and re-edit ----
    void ResetAll();
    void EditComplete(const std::string& stay);
    static void SetEditCompleteDisplay(const std::string& id, const std::string& enable, const std::string& content);
    void AgainRedact(const std::string& tempMd);
    void AwaitAgainRedact();

    // ---- submit bar, hints ----
    void ShowVideoBarPanel();
    void SetPiaTips(const std::string& piaText, const std::string& headUrl);
    void ShowpiaHintTips();

    // ---- set-up ----
    void InitOss();
    std::string GetSceneData() const { return JudgmentString(m_carryData); }
    static std::string JudgmentString(const std::string& text) { return text.empty() ? "ERROR" : text; }

    // ---- playback ----
    bool PlayCurPlot(int frame);
    void PlayPlotJson(const std::string& plotjson);
    void stopPlayAction();
    void DoneAction(Role& p);
    std::string GetPlayJson() const;

    // ---- scene assembly ----
    bool CreateActor(const std::string& name, const std::string& model, const std::string& scale,
                     int physicalVersion, bool readyscene);
    bool CreateAnim(const RoleInfo& entry, bool readyscene);
    bool CreatePropAnim(const std::string& action);
    bool CreateAudio(const std::string& audio, bool readyscene,
                     std::function<void(const AudioInfo&)> callback = {});
    bool CreateSprite(const std::string& sprite, bool readyscene);
    bool CreateGif(const std::string& gif, bool readyscene);
    bool CreateEffect(const std::string& name, const std::string& effect, bool readyscene);
    void CreateSceneModel(const std::string& name, bool readyscene);
    void InitScene();
    bool waitLoading();
    void readyScene();
    void setBirthData();
    void CleanPlayerObj();
    void placeActor(Role& role, const std::string& birthPoint, const std::string& lineNo);
    void ResetAnim();
    void StopScene();
    void ClearScene();
    void clearunuseGif();
    void clearGif();
    // Sounds, props, stickers, GIF overlays and preview (PlotDirectorOverlays.cpp).
    bool CreateAudioByWWW(const std::string& path, bool readyscene, std::function<void(const AudioInfo&)> callback);
    void CreatProp(const std::string& actor, const RoleInfo& entry);
    void SelectCartoonShader(const std::string& shaderName, engine::GameObject& object);
    void SetMagicaProp();
    void playRoleAudio(const std::string& role, AudioInfo ai);
    void Preview();
    void PreviewChild();
    void StopPreview();
    // The actor's head bone, or the actor's own transform when it has no animator.
    static engine::Ref<engine::Transform> headOf(Role& role);
    // The configured sound of an action ("" when none).
    static std::string actionSound(const std::string& action);
    // The scene's camera rig, none without one.
    static engine::Ref<CameraController> rig();
    // The entry's camera pose, then its camera move.
    static void cameraFor(const RoleInfo& entry);

private:
    engine::Routine BeginVideo();
    void CommitScript();
    void StartExportVideo();
    engine::Routine StopExportVideo();
    // Ends the camera and audio inputs of a recording and gives the scene camera back its screen.
    void closeRecordingInputs();
    engine::Routine OnReplay(std::string path);
    void onUploadAccess(const std::string& reply);
    void exportRefused();
    void againRedactList(const RoleData& data);
    void applyEnvironment(const std::string& reply);
    void StartFrame();
    bool RunFrame(float dt);
    bool setLinesData(const std::string& text, float runTime);
    void startWalk(Role& role, const RoleInfo& entry);
    void setCurrentFrame(int index);
    engine::Ref<Role> roleOf(const std::string& name) const;
    // Shows an edited action at once: layout, camera, birth point, walk, then the clip (the prop clip of a prop
    // action). The centre is read again when the clip was there already.
    void applyAction(const RoleInfo& entry, bool rereadCenter);
    void layOutStickers(const std::string& name, Role& role);
    void layOutGifOverlays();
    engine::Ref<engine::GameObject> makeSticker(const std::string& templatePath, const std::string& name, Role& role);
    // The actor's picture sticker, made when it has none; the one GIF sticker object aimed at the role.
    engine::Ref<PhotoSticker> photoStickerFor(const std::string& actor, Role& role);
    engine::Ref<GifPlayer> gifStickerFor(const std::string& objectName, Role& role);
};

}  // namespace avm
