#pragma once
// A stand-in storyboard editor with a shot list, for the director's tests of actors and overlays: it records the
// warnings and the shot items it is asked to play, and offers a selected shot item and the items of a preview-all
// run.
//
//   auto editor = FakeShotListEditor::install();        // replaces the scene's editor
//   editor->selectShot(frame);                            // the shot list's selected item shows `frame`
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "storyboard/PlotData.h"
#include "storyboard/StoryboardEditorPort.h"

namespace avm::storyboard_testing {

class FakeShotListEditor : public engine::Behaviour, public StoryboardEditorHooks {
public:
    std::vector<std::string> warnings;
    std::vector<std::string> played;  // "narrator:<name>" or "video:<name>"
    std::vector<engine::Ref<engine::GameObject>> items;  // what getAllDataObj hands out
    engine::Ref<engine::GameObject> selected;
    engine::Ref<engine::AudioSource> voice;  // the recorded voice
    int dontEditShown = 0, dontEditHidden = 0;

    static engine::Ref<FakeShotListEditor> install() {
        auto editor = engine::GameObject::Create("FakeShotListEditor")->AddComponent<FakeShotListEditor>();
        StoryboardEditorPort::current().setEditor(engine::Ref<engine::Component>(*editor));
        return editor;
    }
    // A shot item whose "VideoButton" carries `frame`.
    void selectShot(const PlotFrame& frame) {
        selected = engine::GameObject::Create("videoItem(Clone)");
        auto button = engine::GameObject::Create("VideoButton");
        button->transform().SetParent(&selected->transform(), false);
        button->AddComponent<PlotData>()->m_data = frame;
    }

    StoryboardEditorLists& lists() override { return lists_; }
    void initPlot() override {}
    void display_Warning(const std::string& text) override { warnings.push_back(text); }
    void SetWindow(const std::string&) override {}
    void InitLinesTaskItemButton(const std::vector<std::string>&) override {}
    void setEmojiData(const std::string&, int) override {}
    void initForeGround(const std::string&) override {}
    void initBackGroud(const std::string&) override {}
    void initTagID(const std::string&) override {}
    void setActionSpData(const std::string&) override {}
    void InitActionItem(const std::string&, int) override {}
    engine::Ref<engine::GameObject> curShotItem() const override { return selected; }
    std::vector<engine::Ref<engine::GameObject>> getAllDataObj() override { return items; }
    void playbackNarrator(engine::Ref<engine::GameObject> item) override { played.push_back("narrator:" + item->name()); }
    void playbackVideo(engine::Ref<engine::GameObject> item) override { played.push_back("video:" + item->name()); }
    void showDontEdit(bool show) override { ++(show ? dontEditShown : dontEditHidden); }
    engine::Ref<engine::AudioSource> recordedVoice() const override { return voice; }

private:
    StoryboardEditorLists lists_;
};

}  // namespace avm::storyboard_testing
