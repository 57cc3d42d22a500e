#pragma once
// The storyboard editor (Singleton<VideoEditor>): the shot list of the storyboard scene and the editing of the
// current shot. It never draws the scene: each shot is a frame kept on its shot item, handed to the director
// as a one-frame storyboard whenever the shot is selected or edited, and read back after every edit.
//
// Files: VideoEditor.cpp (start-up, shot list, selection, deletion, store step, collecting and committing, toast),
// VideoEditorLines.cpp (lines and narration), VideoEditorVoice.cpp (the voice panel and recording),
// VideoEditorDub.cpp (dubbing voices). The bottom sheet is ScreenAdapter, DragCanvas and view.
//
// Panels of other tabs (stickers, actions, props, purchase) are components of their own that implement
// EditorPanel: the editor finds them in the scene and tells them of selections, new shots, resets and the
// catalogues the start-up requests hand over; they edit the current shot (m_curObj) and end with SetBigJson.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/image/Texture2D.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "storyboard/StoryboardEditorPort.h"
#include "storyboard/StoryboardRecords.h"

namespace engine {
class AudioSource;
}

namespace avm {

class PlotData;

// A panel of the editor kept in a component of its own (found in the scene by this interface).
class EditorPanel {
public:
    virtual ~EditorPanel() = default;
    // After an action shot was selected or replayed, and when a shot is added: show no choice as made.
    virtual void selectionReset() {}
    // The director's reset of the storyboard.
    virtual void storyboardReset() {}
    // A catalogue of the start-up requests, as the web API's reply text: "emoji" (with its type), "foreground",
    // "background", "tagTree", "labelList", "actionTask" (with its type).
    virtual void catalogue(const std::string& /*kind*/, const std::string& /*reply*/, int /*type*/) {}
    // The expressions of the user's character, at every start of a storyboard.
    virtual void roleEmojis(const std::vector<std::string>& /*emojis*/) {}
    // The bottom sheet opened a tab, after showing its panel: "action", "lines", "gifEmoji", "pngEmoji",
    // "roleEmoji", "foreground", "background", "fancyCamera", "prop".
    virtual void tabOpened(const std::string& /*tab*/) {}
};

class VideoEditor : public engine::Behaviour, public StoryboardEditorHooks {
public:
    // ---- shot list (scene) ----
    std::vector<engine::Ref<engine::GameObject>> m_allObj;
    engine::Ref<engine::GameObject> m_contentList;
    engine::Ref<engine::GameObject> Compile;
    engine::Ref<engine::GameObject> interposition;
    engine::Ref<engine::GameObject> Selet;
    engine::Ref<engine::GameObject> m_warnLog;
    engine::Ref<engine::GameObject> m_popUp;
    engine::Ref<engine::GameObject> m_DontEdit;
    engine::Ref<engine::GameObject> m_uisceneObj;
    engine::Ref<engine::GameObject> m_narratorObj;
    engine::Ref<engine::GameObject> m_inputText;
    engine::Ref<engine::GameObject> m_curLinesObj;
    engine::Ref<engine::Text> lines;
    // The current shot item (the action picker's m_curObj): every tab edits it.
    engine::Ref<engine::GameObject> m_curObj;

    // ---- lists of the script's tasks and recommendations, and the catalogues ----
    StoryboardEditorLists editorLists;
    std::string m_emojiData, m_foregroundData, m_backGroundData, m_actionTagFindTagTree, m_findListByLabelId,
        m_actionTaskData;
    std::string businessWindow;  // the business type the preview window was laid out for
    std::vector<std::string> m_roleEmojiData;
    std::vector<engine::Ref<engine::Texture2D>> m_actionTex;

    // ---- voice (scene) ----
    engine::Ref<engine::GameObject> m_ViocePanel;
    engine::Ref<engine::GameObject> m_RecordPanel;
    engine::Ref<engine::GameObject> m_DubPanel;
    bool isVoice = false;
    float m_voiceTime = 15;
    engine::Ref<engine::GameObject> m_playVoice;
    engine::Ref<engine::GameObject> _waitUpPanel;
    engine::Ref<engine::GameObject> SideImage;
    engine::Ref<engine::Text> RecordLine;
    engine::Ref<engine::Text> VeiceText;
    engine::Ref<engine::GameObject> _VoiceSaveBut;
    bool m_Dubing = false;
    std::string dubPath;
    engine::Ref<engine::GameObject> m_DubMaking;
    engine::Ref<engine::GameObject> m_DubAudition;
    engine::Ref<engine::Text> m_DubText;
    engine::Ref<engine::GameObject> _DubSaveBut;
    std::function<void()> action;  // a pending step that the next frame runs
    engine::Ref<engine::GameObject> DeletVoiceBut;
    engine::Ref<engine::GameObject> DeletVoiceBut2;
    std::string LasteVioce;

    // ---- lines task (scene) ----
    std::vector<engine::Ref<engine::GameObject>> linesTaskObjs;
    engine::Ref<engine::GameObject> linesTaskContent;
    engine::Ref<engine::GameObject> lastLinesTaskBut;
    engine::Ref<engine::GameObject> lineTaskUseLabel;  // the label of the lines-task panel's use control

    engine::Ref<engine::AudioClip> clip;
    bool isCallServer = true;
    std::string lastWarning;

    void Awake() override;
    void Start() override;
    void Update() override;
    void readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) override;

    // ---- what the director calls ----
    StoryboardEditorLists& lists() override { return editorLists; }
    void initPlot() override;
    void display_Warning(const std::string& text) override;
    void display_Pop() override;
    void SetWindow(const std::string& businessType) override;
    void InitLinesTaskItemButton(const std::vector<std::string>& lines) override;
    void setEmojiData(const std::string& reply, int type) override;
    void initForeGround(const std::string& reply) override;
    void initBackGroud(const std::string& reply) override;
    void initTagID(const std::string& reply) override;
    void setActionSpData(const std::string& reply) override;
    void InitActionItem(const std::string& reply, int type) override;
    void AddPlotForVideo1() override;
    void AddPlotForVideo2() override;
    void voiceUploaded(const std::string& ossUrl) override;
    void GetResult(const std::string& uuid, const std::string& url);
    void CommitScript();
    void CommitNarrator(int);
    void ToAddLines();
    void click_lines() override { ToAddLines(); }
    void resetEditor();
    void resetForNewStoryboard() override { resetEditor(); }

    // ---- shots ----
    void initVideoUI();
    void SetModelFrame(const std::string& name, const std::string& model, const std::string& birthpoint,
                       const std::string& scale, const std::string& lineNo, int physicalVersion);
    void SetModelFrameAction(const std::string& name, const std::string& action, const std::string& moveTime,
                             const std::string& isLoop, const std::string& isMove, const std::string& birthPoint,
                             const std::string& lineNo, float cameraPos_x, float cameraPos_y, float cameraPos_z,
                             float cameraRot_x, float cameraRot_y, float cameraRot_z, int fc, int isSupportProps,
                             int actionIsDelay);
    bool BeginCreatNewJuBenFun();
    void refreshAllObjList();
    void AddPlotForVideo(const engine::Ref<engine::GameObject>& addButton);
    void addVideoPrefab(int type);
    void AddVideoPrefabOnAgainRedact(int type, const PlotFrame* p, int setIndex);
    void AddVideoPrefabOnAgainRedact(int type, const PlotFrame& p, int setIndex) override {
        AddVideoPrefabOnAgainRedact(type, &p, setIndex);
    }
    void onclick_selectVideo(const engine::Ref<engine::GameObject>& clicked = {});
    void onclick_narrator(const engine::Ref<engine::GameObject>& button);
    void playbackVideo(engine::Ref<engine::GameObject> obj) override;
    void playbackNarrator(engine::Ref<engine::GameObject> obj) override;
    void onclick_deleteObj(const engine::Ref<engine::GameObject>& item);
    void DeleteObj();
    void updateActionTagLine(const engine::Ref<engine::GameObject>& obj, int type);
    void ClearSceneFun();
    void SetBigJson();
    std::optional<std::vector<PlotFrame>> getAllPlotData() override;
    std::vector<engine::Ref<engine::GameObject>> getAllDataObj() override;
    void showDontEdit(bool shown) override;
    std::string linesText() const override;
    engine::Ref<engine::GameObject> curShotItem() const override { return m_curObj; }
    int allObjCount() const override { return static_cast<int>(m_allObj.size()); }
    // Before recording: an open narration is applied unchecked.
    void closeEditorsForExport() override;

    // ---- the director's layout and re-edit steps (VideoEditorDirector.cpp) ----
    engine::Ref<engine::RectTransform> viewRawImage() override;
    engine::Ref<engine::RectTransform> sceneCanvas() override;
    void CloseEvery() override;
    void SetWindowHeight(float height) override;
    std::string currentShotAction() const override;
    engine::Ref<engine::AudioSource> recordedVoice() const override;
    void bindSecondEntry(const PlotFrame& p) override;
    void destroyLastTwoShotItems() override;
    void setActionIcon(engine::Ref<engine::Texture2D> icon) override;
    void prepareAgainRedactList() override;
    void playFirstShot(bool narration) override;

    // The frame the director plays now, read back through its play text; none without a storyboard.
    static std::optional<PlotFrame> playedFrame();
    // Hands the director the one-frame storyboard of the frame; true when it took it.
    static bool giveDirector(const PlotFrame& frame);
    // Whether the object is a shot item, and its two buttons' frames.
    static bool isShotItem(const engine::GameObject& object);
    static engine::Ref<PlotData> actionData(const engine::Ref<engine::GameObject>& item);
    static engine::Ref<PlotData> narratorData(const engine::Ref<engine::GameObject>& item);
    static bool isNarration(const engine::Ref<engine::GameObject>& item);
    // The current shot's action-button frame, none without a current shot.
    PlotFrame* currentActionFrame() const;
    // The host's done button by the rule of the lines: enabled when the shot has no actor or its actor an action.
    void setDoneButton();

    // ---- lines and narration ----
    void onclick_addLines();
    void onclick_cancelLines();
    void onclick_commitLines();
    void CloseLinesTaskPanel();
    void SetLinesTaskButType(const engine::Ref<engine::GameObject>& lineObj, int type);
    void AddTaskLines();
    void ResetLinesTaskBut();
    void AddPlotForNarrator();
    void CommitNarrator();
    void PangBaiBtnFun(const std::string& txt, int badCount);
    void CancelNarrator();

    // ---- voice ----
    void onclick_VoiceDown();
    void onclick_VoiceUp();
    void resetVoice();
    void resetVoice2();
    void DeletViceButSet(int type);
    void onclick_playVoice();
    void onclick_deleteVoiceData();
    void ShowVoicePanel();
    void CloseVoicePanel();
    void ShowRecordPanel();
    void ClosVoicePanel();
    void ClosVoiceSonPanel();
    void CloseLinesSonPanel();
    void setAudio(const std::string& AudioPath);

    // ---- dubbing ----
    void ShowDubPanel();
    void ClosDubPanel();
    void ClosDubSonPanel();
    void MakeVoice();
    void resetDub();
    void resetDubVoice();
    void playDubVoice();

    // The panels of other tabs in the scene.
    static std::vector<EditorPanel*> panels();

private:
    void selectionReset();
    void playFrame(const PlotFrame& frame);
    void restartCompile();
    void deleteAt(int index, bool byKind);
    void showLinesResult(const std::string& text);
    void sendLinesCheck(const std::string& text, bool narration);
    engine::Ref<engine::GameObject> makeShotItem(int type);
    engine::Ref<engine::GameObject> makeAddButton();
    engine::Ref<engine::InputField> linesInput() const;
    engine::Ref<engine::InputField> narratorInput() const;
    void fillLinesInput();
    bool voiceStep();
    void onDubReply(const std::string& reply, unsigned serial);
    void onDubFailed(unsigned serial);
    engine::Ref<engine::AudioSource> dubPlayer() const;

    // A sensitive-word check in flight: the shot and kind its reply belongs to.
    struct LinesCheck {
        engine::Ref<engine::GameObject> shot;
        bool narration = false;
    };
    std::optional<LinesCheck> linesCheck_;
    unsigned dubSerial_ = 0;  // the synthesis whose reply is awaited; 0 none
    engine::Ref<engine::GameObject> reEditShot_;  // the re-edit's first actor shot, which its action icon goes on
};

// Registers the editor's component types by name.
void registerStoryboardEditorComponents();
void registerEditorPanelComponents();  // the other tabs' panels (VideoEditorPanels.cpp)

}  // namespace avm
