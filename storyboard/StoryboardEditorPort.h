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
#include "storyboard/StoryboardRecords.h"

namespace engine {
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
    // The host's commands that the director hands over.
    virtual void AddPlotForVideo1() {}
    virtual void AddPlotForVideo2() {}
    virtual void display_Pop() {}
    // PutOSSUrl while a recorded voice was being uploaded: the voice's address.
    virtual void voiceUploaded(const std::string& /*ossUrl*/) {}
    // PutOSSUrl for an uploaded video.
    virtual void GetResult(const std::string& /*uuid*/, const std::string& /*url*/) {}
    // The export run: load the edited shots and start the export.
    virtual void CommitScript() {}
    // The export run while the narration editor is open: apply it unchecked.
    virtual void CommitNarrator(int) {}
    // The host's ToAddLines: open the lines tab.
    virtual void ToAddLines() {}
    // The editor's share of the storyboard reset (ResetAll): back to its start, the prop history written.
    virtual void resetEditor() {}
    // Re-editing a stored storyboard: a shot item from a stored frame (type 1 action, 2 narration), appended or
    // put at setIndex; then the list is refreshed.
    virtual void AddVideoPrefabOnAgainRedact(int /*type*/, const PlotFrame* /*p*/, int /*setIndex*/) {}
    virtual void refreshAllObjList() {}
    // The preview and the upload: the edited shots' buttons and frames, in shot order; replaying one button.
    virtual std::vector<engine::Ref<engine::GameObject>> getAllDataObj() { return {}; }
    virtual std::vector<PlotFrame> getAllPlotData() { return {}; }
    virtual void playbackVideo(const engine::Ref<engine::GameObject>& /*obj*/) {}
    virtual void playbackNarrator(const engine::Ref<engine::GameObject>& /*obj*/) {}
    // The cover over the editing controls while a narration shot is shown.
    virtual void showDontEdit(bool /*shown*/) {}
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
