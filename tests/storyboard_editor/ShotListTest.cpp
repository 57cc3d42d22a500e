// The shot list in whole sessions: the first shot, adding shots through message 1103 and the host's answer,
// deleting, selecting, the toast, and committing the edited shots to the export.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/storyboard_editor/EditorSession.h"

namespace avm::editor_testing {
namespace {

// A panel of another tab, as the sticker or action panels attach.
class RecordingPanel : public engine::Behaviour, public EditorPanel {
public:
    std::vector<std::string> calls;
    void selectionReset() override { calls.push_back("selectionReset"); }
    void storyboardReset() override { calls.push_back("storyboardReset"); }
    void tabOpened(const std::string& tab) override { calls.push_back("tab " + tab); }
    void roleEmojis(const std::vector<std::string>&) override { calls.push_back("roleEmojis"); }
};

class ShotListTest : public EditorTest {
protected:
    // "A S A S A": the list alternates add buttons and shots and begins and ends with an add button.
    std::string shape() const {
        std::string out;
        for (auto& child : editor()->m_allObj) out += VideoEditor::isShotItem(*child) ? 'S' : 'A';
        return out;
    }
};

TEST_F(ShotListTest, StartUpBuildsOneShotForTheUsersRoleAndHidesTheCover) {
    startEditor("3");
    auto d = director();
    EXPECT_EQ(shape(), "ASA");
    EXPECT_EQ(editor()->m_curObj, listChild(1));
    ASSERT_TRUE(d->m_curPlot);
    ASSERT_EQ(d->m_curPlot->m_plotFrameList.size(), 1u);
    const auto& role = d->m_curPlot->m_plotFrameList[0].m_roles.at(0);
    EXPECT_EQ(role.name(), actor());
    EXPECT_EQ(role.m_model, std::optional<std::string>("m1001"));
    EXPECT_EQ(d->m_curFrame->_isData, std::optional<std::string>("未修改"));
    EXPECT_FALSE(d->loadScene->activeSelf());
    // The first shot keeps the template's empty frame until its first edit: selecting it marks it and plays
    // nothing, so the director keeps the storyboard with the user's role.
    EXPECT_TRUE(storedFrame(1).m_roles.empty());
    ASSERT_TRUE(ui.tap(shotButton(1)));
    EXPECT_EQ(editor()->m_curObj, listChild(1));
    EXPECT_TRUE(shotButton(1)->transform().Find("BGImage")->gameObject().activeSelf());
    ASSERT_EQ(d->m_curPlot->m_plotFrameList.at(0).m_roles.size(), 1u);
    EXPECT_EQ(d->m_curPlot->m_plotFrameList[0].m_roles[0].name(), actor());
}

TEST_F(ShotListTest, WithoutAnEditedShotTheDirectorKeepsTheStoryboardTheHostComposed) {
    startEditor("4");
    // The export takes the editor's edited shots only when there are some.
    EXPECT_FALSE(editor()->getAllPlotData().has_value());
}

TEST_F(ShotListTest, AddingNeedsAnEditedShotWithAnActionAndStopsAtTheLimit) {
    startEditor("3");
    ASSERT_TRUE(ui.tap(addButton(2)));
    EXPECT_EQ(toast(), "有未编辑的镜头");
    EXPECT_TRUE(toastShown());
    EXPECT_FALSE(run().has("1103"));

    giveAction();
    EXPECT_EQ(storedFrame(1)._isData, std::optional<std::string>("已修改"));
    ASSERT_TRUE(ui.tap(addButton(2)));
    ASSERT_EQ(sent("1103").size(), 1u);
    EXPECT_NE(std::find(run().messages().begin(), run().messages().end(), R"({"id":"1103"})"), run().messages().end());
    run().clearMessages();
    command("AddPlotForVideo1:{}");
    EXPECT_EQ(shape(), "ASASA");
    // The new shot sits before the pressed add button, with a new add button in front of it, and is current.
    EXPECT_EQ(editor()->m_curObj, listChild(3));
    EXPECT_EQ(editor()->interposition, listChild(4));
    EXPECT_EQ(storedFrame(3)._isData, std::optional<std::string>("未修改"));
    EXPECT_EQ(storedFrame(3).m_roles.at(0).name(), actor());
    EXPECT_EQ(director()->m_curFrame->_isData, std::optional<std::string>("未修改"));
    ASSERT_FALSE(sent("1102").empty());
    EXPECT_EQ(sent("1102").back()["data"]["enable"], "0");

    // The new shot's actor has no action: adding is refused until it has one.
    director()->m_curFrame->_isData = "已修改";
    ASSERT_TRUE(ui.tap(addButton(4)));
    EXPECT_EQ(toast(), "请添加一个动作");
    EXPECT_FALSE(run().has("1103"));

    giveAction();
    for (int shots = 2; shots < 5; ++shots) {
        addShot(2 * shots, 1);
        giveAction();
    }
    EXPECT_EQ(shape(), "ASASASASASA");
    ASSERT_TRUE(ui.tap(addButton(10)));
    EXPECT_EQ(toast(), "最多创建5个镜头");
    EXPECT_FALSE(run().has("1103"));
}

TEST_F(ShotListTest, TheListScrollsToTheNewShot) {
    startEditor("3");
    giveAction();
    addShot(2);
    giveAction();
    // After the second of two shots: the pressed add button ends at index 6 of 7, the last child.
    addShot(4);
    auto rect = editor()->m_contentList->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{-500, 0}));
    giveAction();
    // After the first shot: the pressed add button ends at index 4.
    addShot(2);
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vector2{0, 0}));
}

TEST_F(ShotListTest, DeletingKeepsOneShotAndMakesTheLastShotCurrent) {
    startEditor("3");
    ASSERT_TRUE(ui.tap(shotButton(1, "DeletButton")));
    EXPECT_EQ(toast(), "至少保留一组镜头");
    EXPECT_EQ(shape(), "ASA");

    giveAction("first");
    addShot(2);
    giveAction("second");
    addShot(4);
    giveAction("third");
    // Deleting the first shot makes the last one current and plays it.
    ASSERT_TRUE(ui.tap(shotButton(1, "DeletButton")));
    EXPECT_EQ(shape(), "ASASA");
    EXPECT_EQ(editor()->m_curObj, listChild(3));
    EXPECT_EQ(storedFrame(3).m_roles.at(0).action(), "third");
    EXPECT_EQ(director()->m_curFrame->m_roles.at(0).action(), "third");
}

TEST_F(ShotListTest, SelectingAShotPlaysItsFrameShowsItsLinesAndMarksIt) {
    startEditor("3");
    giveAction("first");
    CmdU2MSubtitles lines;
    lines.actor = actor();
    lines.subtitles = "你好";
    director()->setCurFrameActorSubtitles(&lines);
    editor()->SetBigJson();
    addShot(2);
    giveAction("second");
    ASSERT_EQ(editor()->m_curObj, listChild(3));

    ASSERT_TRUE(ui.tap(shotButton(1)));
    EXPECT_EQ(editor()->m_curObj, listChild(1));
    EXPECT_EQ(director()->m_curFrame->m_roles.at(0).action(), "first");
    EXPECT_EQ(director()->m_curFrame->_isData, std::optional<std::string>("已修改"));
    EXPECT_EQ(editor()->lines->text(), "你好");
    EXPECT_TRUE(shotButton(1)->transform().Find("BGImage")->gameObject().activeSelf());
    EXPECT_FALSE(shotButton(3)->transform().Find("BGImage")->gameObject().activeSelf());
    // The list's compile control comes back a second after the selection.
    EXPECT_FALSE(editor()->Compile->activeSelf());
    run().advance(0.9);
    EXPECT_FALSE(editor()->Compile->activeSelf());
    run().advance(0.2);
    EXPECT_TRUE(editor()->Compile->activeSelf());
}

TEST_F(ShotListTest, CommitLoadsExactlyTheEditedShotsWithAnActionAndStartsTheExport) {
    startEditor("3");
    giveAction("first");
    addShot(2);
    giveAction("second");
    addShot(4);
    // Lines on a shot without action: edited, but not exported.
    CmdU2MSubtitles lines;
    lines.actor = actor();
    lines.subtitles = "台词";
    director()->setCurFrameActorSubtitles(&lines);
    editor()->SetBigJson();
    storedFrame(3)._isData = "未修改";  // as if never edited
    EXPECT_EQ(editor()->getAllDataObj().size(), 2u);
    editor()->CommitScript();
    auto d = director();
    ASSERT_TRUE(d->m_curPlot);
    ASSERT_EQ(d->m_curPlot->m_plotFrameList.size(), 1u);
    EXPECT_EQ(d->m_curPlot->m_plotFrameList[0].m_roles.at(0).action(), "first");
    EXPECT_TRUE(d->m_cameraInputing || log.contains("ExportVideo"));
}

TEST_F(ShotListTest, AToastReplacesTheShownOneAndHidesEightTenthsOfASecondAfterTheLast) {
    startEditor("3");
    editor()->display_Warning("一");
    run().advance(0.5);
    editor()->display_Warning("二");
    EXPECT_EQ(editor()->m_warnLog->transform().Find("Text")->gameObject().GetComponent<engine::Text>()->text(), "二");
    run().advance(0.5);
    EXPECT_TRUE(toastShown());
    run().advance(0.4);
    EXPECT_FALSE(toastShown());
    // Nothing is shown while a video is recorded.
    director()->m_cameraInputing = true;
    editor()->display_Warning("三");
    editor()->display_Pop();
    EXPECT_FALSE(toastShown());
    EXPECT_FALSE(editor()->m_popUp->activeSelf());
    director()->m_cameraInputing = false;
    command("ShowVideoBarPanelDeficiency:{}");
    EXPECT_TRUE(editor()->m_popUp->activeSelf());
    run().advance(2.1);
    EXPECT_FALSE(editor()->m_popUp->activeSelf());
}

TEST_F(ShotListTest, TheEditorsResetEmptiesTheListAndTheNextStartBuildsAFreshShot) {
    start();
    auto record = setUpRecord("3");
    record["takeList"] = R"([{"unlockType":5,"finishNum":1,"unlockObjIdList":["甲"]}])";
    command("SetBusinessScene:" + record.dump());
    ASSERT_TRUE(run().pumpUntil([&] { return editor() && editor()->m_allObj.size() == 3; }));
    giveAction();
    addShot(2);
    ASSERT_EQ(editor()->linesTaskObjs.size(), 1u);
    editor()->resetEditor();
    EXPECT_TRUE(editor()->m_allObj.empty());
    EXPECT_EQ(editor()->m_contentList->transform().childCount(), 0);
    EXPECT_TRUE(editor()->linesTaskObjs.empty());
    EXPECT_TRUE(editor()->editorLists.m_linesStringList.empty());
    editor()->initPlot();
    EXPECT_EQ(shape(), "ASA");
    EXPECT_EQ(editor()->m_curObj, listChild(1));
}

TEST_F(ShotListTest, PanelsOfOtherTabsHearOfSelectionsTabsAndResets) {
    startEditor("3");
    auto panel = engine::GameObject::Create("StickerPanel")->AddComponent<RecordingPanel>();
    giveAction();
    addShot(2);  // a new shot resets the choices and opens the action tab
    ASSERT_TRUE(ui.tap(shotButton(1)));
    ASSERT_TRUE(ui.tap(path("Sheet/SelectBar/LinesTab")));
    editor()->resetEditor();
    editor()->initPlot();
    EXPECT_EQ(panel->calls, (std::vector<std::string>{"selectionReset", "tab action", "selectionReset", "tab lines",
                                                      "storyboardReset", "roleEmojis"}));
}

TEST_F(ShotListTest, ReEditingRebuildsShotsFromStoredFramesAndCachesTheActionIcons) {
    startEditor("3");
    PlotFrame action;
    action.m_roles.emplace_back();
    action.m_roles[0].m_name = actor();
    action.m_roles[0].m_action = "1_s";  // the small-body variant of action 1
    action._isData = "已修改";
    PlotFrame narration;
    narration.m_IsSpeakAside = true;
    narration.m_speakAside = "旁白文字";
    narration._isData = "已修改";
    // As the director's re-edit calls it, through the editor's port.
    auto* port = StoryboardEditorPort::current().editor();
    ASSERT_TRUE(port);
    port->AddVideoPrefabOnAgainRedact(1, action, -1);
    port->AddVideoPrefabOnAgainRedact(2, narration, -1);
    port->prepareAgainRedactList();
    EXPECT_EQ(shape(), "ASASASA");
    EXPECT_EQ(port->getAllPlotData()->size(), 2u);
    EXPECT_EQ(port->getAllDataObj().size(), 2u);
    EXPECT_EQ(storedFrame(3).m_roles.at(0).action(), "1_s");
    EXPECT_EQ(storedFrame(5, "RoundLayer").m_speakAside, "旁白文字");
    EXPECT_EQ(shotButton(5, "RoundLayer/Text")->GetComponent<engine::Text>()->text(), "旁白1");
    // The icon goes on the shot and into the editor's action textures (beside the action lists' icons).
    auto iconOf = [&](int index) {
        auto raw = shotButton(index, "VideoButton/RawImage")->GetComponent<engine::RawImage>();
        return raw ? engine::Ref<engine::Texture>(raw->texture()) : engine::Ref<engine::Texture>{};
    };
    auto kept = [&](const engine::Ref<engine::Texture>& texture) {
        for (const auto& t : editor()->m_actionTex)
            if (t.tryGet() == texture.tryGet()) return true;
        return false;
    };
    ASSERT_TRUE(run().pumpUntil([&] { return static_cast<bool>(iconOf(3)); }));
    EXPECT_TRUE(kept(iconOf(3)));
    EXPECT_EQ(server->count("/images/animations/action_icon/1.png"), 1u);
    ASSERT_TRUE(run().pumpUntil([&] { return std::filesystem::exists(run().streamDir() / "action_icon" / "1.png"); }));

    // The same action again: the icon comes from the file.
    editor()->AddVideoPrefabOnAgainRedact(1, &action, -1);
    ASSERT_TRUE(run().pumpUntil([&] {
        auto item = editor()->m_contentList->transform().GetChild(editor()->m_contentList->transform().childCount() - 2).gameObject().ref();
        auto raw = item->transform().Find("VideoButton/RawImage")->gameObject().GetComponent<engine::RawImage>();
        return raw && raw->texture() && kept(raw->texture());
    }));
    EXPECT_EQ(server->count("/images/animations/action_icon/1.png"), 1u);
}

TEST_F(ShotListTest, TheHostsToAddLinesOpensTheLinesTab) {
    startEditor("3");
    command("ToAddLines:{}");
    EXPECT_TRUE(ui.active(path("Sheet/LinesPanel")));
}

}  // namespace
}  // namespace avm::editor_testing
