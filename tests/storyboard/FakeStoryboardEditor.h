#pragma once
// The storyboard editor as the director sees it, for tests of the export, the reset, the re-edit and the
// dialogs: the real VideoEditor (it starts the user's storyboard) with the parts the director calls kept as
// state and a log of the calls. Added to a new object, it registers itself as the scene's editor.
//
//   auto editor = FakeStoryboardEditor::install();
//   editor->editedShots = std::vector<PlotFrame>{...};
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "storyboard_editor/VideoEditor.h"

namespace avm::storyboard_testing {

class FakeStoryboardEditor : public VideoEditor {
public:
    std::string typedLines;
    std::optional<std::vector<PlotFrame>> editedShots;
    std::string shotAction;
    int allObj = 0;
    std::vector<std::string> calls;
    engine::Ref<engine::RectTransform> canvas, picture;

    static engine::Ref<FakeStoryboardEditor> install() {
        auto go = engine::GameObject::Create("FakeStoryboardEditor");
        auto editor = go->AddComponent<FakeStoryboardEditor>();
        auto canvasObject = engine::GameObject::Create("VideoScene/Canvas");
        editor->canvas = canvasObject->AddComponent<engine::RectTransform>();
        auto pictureObject = engine::GameObject::Create("rawImage");
        editor->picture = pictureObject->AddComponent<engine::RectTransform>();
        return editor;
    }

    std::string linesText() const override { return typedLines; }
    std::optional<std::vector<PlotFrame>> getAllPlotData() override { return editedShots; }
    void closeEditorsForExport() override { calls.push_back("closeEditorsForExport"); }
    engine::Ref<engine::RectTransform> viewRawImage() override { return picture; }
    engine::Ref<engine::RectTransform> sceneCanvas() override { return canvas; }
    void resetForNewStoryboard() override { calls.push_back("reset"); }
    void voiceUploaded(const std::string& url) override { calls.push_back("voice:" + url); }
    void CloseEvery() override { calls.push_back("CloseEvery"); }
    void click_lines() override { calls.push_back("click_lines"); }
    void display_Pop() override { calls.push_back("display_Pop"); }
    void AddPlotForVideo1() override { calls.push_back("AddPlotForVideo1"); }
    void AddPlotForVideo2() override { calls.push_back("AddPlotForVideo2"); }
    std::string currentShotAction() const override { return shotAction; }
    void AddVideoPrefabOnAgainRedact(int type, const PlotFrame&, int setIndex) override {
        calls.push_back("add:" + std::to_string(type) + ":" + std::to_string(setIndex));
    }
    int allObjCount() const override { return allObj; }
    void bindSecondEntry(const PlotFrame&) override { calls.push_back("bind"); }
    void destroyLastTwoShotItems() override { calls.push_back("destroyLastTwo"); }
    void prepareAgainRedactList() override { calls.push_back("prepare"); }
    void playFirstShot(bool narration) override { calls.push_back(narration ? "play:narration" : "play:actor"); }
};

}  // namespace avm::storyboard_testing
