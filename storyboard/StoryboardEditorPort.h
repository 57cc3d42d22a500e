#pragma once
// What the storyboard director and its start-up requests use of the storyboard editor, which sits above them.
// The editor's VideoEditor implements StoryboardEditorHooks and registers itself while it lives:
//
//   void VideoEditor::Awake() { StoryboardEditorPort::current().setEditor(engine::Ref<engine::Component>(*this)); }
//   if (auto* editor = StoryboardEditorPort::current().editor()) editor->display_Warning("加载中...");
//
// Without an editor (or after it is destroyed) editor() is null and the director goes on without it.
// Catalogue replies are handed over as their JSON texts: their records belong to the editor.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Engine;
}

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
