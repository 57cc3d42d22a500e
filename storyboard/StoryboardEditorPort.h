#pragma once
// What the storyboard director and its start-up requests use of the storyboard editor, which sits above them.
// The editor's VideoEditor implements StoryboardEditorHooks and registers itself while it lives:
//
//   void VideoEditor::Awake() { StoryboardEditorPort::current().setEditor(engine::Ref<engine::Component>(*this)); }
//   if (auto* editor = StoryboardEditorPort::current().editor()) editor->display_Warning("加载中...");
//
// Without an editor (or after it is destroyed) editor() is null and the director goes on without it.
// Catalogue replies are handed over as their JSON texts: their records belong to the editor.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "storyboard/StoryboardRecords.h"

namespace engine {
class AudioSource;
class Engine;
class RectTransform;
class Texture2D;
}  // namespace engine

namespace avm {

// The editor's task and recommendation lists that the set-up command writes.
struct StoryboardEditorLists {
    std::vector<std::string> m_actionStringList;
    std::vector<std::string> m_actionTagStringList;
    std::vector<std::string> m_propStringList;
    std::vector<std::string> m_linesStringList;
    std::vector<std::string> actionRecommendStringList;
    std::vector<std::string> actionRecommendTagStringList;
    std::vector<std::string> propRecommendList;
    std::string linesRecommend;
    std::vector<std::string> m_actionTaskList;  // actionModelId of each task action
};

class StoryboardEditorHooks {
public:
    virtual ~StoryboardEditorHooks() = default;
    virtual StoryboardEditorLists& lists() = 0;
    // A new storyboard for the user's role (the role whose roleSort is TheatreInfo.modelID).
    virtual void initPlot() = 0;
    virtual void display_Warning(const std::string& text) = 0;
    virtual void SetWindow(const std::string& businessType) = 0;
    virtual void InitLinesTaskItemButton(const std::vector<std::string>& lines) = 0;
    // Catalogues, as the web API's reply texts.
    virtual void setEmojiData(const std::string& reply, int type) = 0;
    virtual void initForeGround(const std::string& reply) = 0;
    virtual void initBackGroud(const std::string& reply) = 0;
    virtual void initTagID(const std::string& reply) = 0;
    virtual void setActionSpData(const std::string& reply) = 0;
    virtual void InitActionItem(const std::string& reply, int type) = 0;

    // What the export, the reset and the dialogs use. The defaults serve an editor without that part: no lines,
    // no shot list (the director then exports and reports its own storyboard), nothing to show or hide.
    // The lines text (the text of VideoEditor.lines).
    virtual std::string linesText() const { return {}; }
    // The edited shots in list order (getAllPlotData); none when the editor keeps no shot list.
    virtual std::optional<std::vector<PlotFrame>> getAllPlotData() { return std::nullopt; }
    // Before recording: commits an open narration editor (CommitNarrator with true), hides it and the lines editor.
    virtual void closeEditorsForExport() {}
    // The preview's picture (view.rawImage) and the scene canvas ("VideoScene/Canvas" under m_uisceneObj).
    virtual engine::Ref<engine::RectTransform> viewRawImage() { return {}; }
    virtual engine::Ref<engine::RectTransform> sceneCanvas() { return {}; }
    // The reset's editor steps: voice and dubbing, edited shots, the shot list and m_allObj, the selections, the
    // lines text, the picker, sticker, action and lines-task items and textures, the sticker catalogue; the
    // scene view shown with its narration and lines editors hidden; the first panel shown; PropConfig written.
    // The task and recommendation lists are emptied by the director.
    virtual void resetForNewStoryboard() {}
    // The host uploaded a recorded voice: the wait panel hidden, the play control shown, the save button hidden,
    // the caption "试听", and the address given to setAudio.
    virtual void voiceUploaded(const std::string& ossUrl) { (void)ossUrl; }
    virtual void CloseEvery() {}
    virtual void click_lines() {}
    virtual void display_Pop() {}
    virtual void AddPlotForVideo1() {}
    virtual void AddPlotForVideo2() {}
    // view.SetWindow with a height.
    virtual void SetWindowHeight(float height) { (void)height; }
    // The action of the first actor entry of the current shot item's actor-shot button ("" when none).
    virtual std::string currentShotAction() const { return {}; }
    // Re-edit: a shot item of the type (1 actor shot, 2 narration) bound to the shot, at the sibling position
    // (-1: at the end); the number of entries of m_allObj; the second entry's actor-shot button bound to the
    // shot; the last two children of the shot list destroyed at once; the action icon shown on that button.
    virtual void AddVideoPrefabOnAgainRedact(int type, const PlotFrame& p, int setIndex) {
        (void)type, (void)p, (void)setIndex;
    }
    virtual int allObjCount() const { return 0; }
    virtual void bindSecondEntry(const PlotFrame& p) { (void)p; }
    virtual void destroyLastTwoShotItems() {}
    virtual void setActionIcon(engine::Ref<engine::Texture2D> icon) { (void)icon; }
    // Re-edit, finishing: refreshAllObjList, the first panel hidden and the drag area shown, DragCanvas.Init.
    virtual void prepareAgainRedactList() {}
    // Plays the second entry of m_allObj: its narration layer (playbackNarrator) or actor-shot button (playbackVideo).
    virtual void playFirstShot(bool narration) { (void)narration; }
    // The shot list as the actor and the preview-all run read it (an editor without a shot list keeps these).
    // The shot item selected in the shot list; its child "VideoButton" carries the shot's PlotData.
    virtual engine::Ref<engine::GameObject> curShotItem() const { return {}; }
    // Refills RoleAllData.dataObj with the edited shot items in list order and returns them.
    virtual std::vector<engine::Ref<engine::GameObject>> getAllDataObj() { return {}; }
    // Stop the scene, then load and play that one shot item (a narration layer or an actor-shot button).
    virtual void playbackNarrator(engine::Ref<engine::GameObject> item) { (void)item; }
    virtual void playbackVideo(engine::Ref<engine::GameObject> item) { (void)item; }
    // Shows or hides the no-edit cover (m_DontEdit).
    virtual void showDontEdit(bool show) { (void)show; }
    // The voice recorder's source holding the recorded voice (RecordVoice.goAudioSource); none when nothing is
    // recorded.
    virtual engine::Ref<engine::AudioSource> recordedVoice() const { return {}; }
};

class StoryboardEditorPort {
public:
    explicit StoryboardEditorPort(engine::Engine&) {}
    static StoryboardEditorPort& current();
    void setEditor(engine::Ref<engine::Component> editor) { editor_ = std::move(editor); }
    StoryboardEditorHooks* editor() const { return dynamic_cast<StoryboardEditorHooks*>(editor_.tryGet()); }

private:
    engine::Ref<engine::Component> editor_;
};

}  // namespace avm
