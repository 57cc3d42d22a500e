// Lines and narration in whole sessions: the sensitive-word check on the sample server, what the reply writes
// into the shot, the lines task's options, and the narration editor.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "tests/storyboard_editor/EditorSession.h"

namespace avm::editor_testing {
namespace {

// Drives typed text from the lines and narration panels into the shot that ends up holding it, and
// makes the server fail or stall where a reply must go wrong. Each test gives the first shot an
// action, then commits text through a panel or puts it in directly. Text that goes through the
// check reaches the shot only with the reply, so those tests pump the clock before reading it;
// empty lines, a chosen task option and CommitNarrator(0) send no request and are read at once.
// Shots are found by list position: the list starts as add, shot, add, and an added shot brings
// its own add button, so shots stay at odd indices.
constexpr const char* kCheck = "/sensitivewd/newFilter";

// The query value as sent, decoded.
std::string decodedWd(const std::string& query) {
    // Everything after "wd=" is taken as the value, so wd has to be the last parameter of the
    // query.
    std::string value = query.substr(query.find("wd=") + 3), out;
    for (size_t i = 0; i < value.size(); ++i) {
        // An escape gives one byte, not one character: "%E4%BD%A0" takes three rounds and yields
        // the three UTF-8 bytes of 你. A plus sign sent as %2B is decoded here and so is not
        // mistaken for a space below.
        if (value[i] == '%' && i + 2 < value.size() + 1) {
            out += static_cast<char>(std::strtol(value.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += value[i] == '+' ? ' ' : value[i];
        }
    }
    return out;
}

class LinesNarrationTest : public EditorTest {
protected:
    // Starts from the main screen, since it opens the lines panel itself. A failed ASSERT in here
    // ends only this helper; the calling test carries on.
    void typeLines(const std::string& text) {
        ASSERT_TRUE(ui.tap(path("UIScene/AddLinesButton")));
        ASSERT_TRUE(ui.type(path("CurLines/LinesPanel/InputField"), text));
        ASSERT_TRUE(ui.tap(path("CurLines/LinesPanel/CommitButton")));
    }
    // Counts from the start of the test: clearing the host messages leaves these requests in
    // place, and no test here clears them. The path is compared without the query, which is held
    // separately.
    std::vector<tools::RecordedRequest> checks() const {
        std::vector<tools::RecordedRequest> out;
        for (auto& r : const_cast<LinesNarrationTest*>(this)->server->requests())
            if (r.path.ends_with(kCheck)) out.push_back(r);
        return out;
    }
    // Unlike typeLines this opens nothing: the narration panel must already be showing, as it is
    // after addShot with kind 2.
    void typeNarration(const std::string& text) {
        ASSERT_TRUE(ui.type(path("Narrator/InputField"), text));
        ASSERT_TRUE(ui.tap(path("Narrator/CommitButton")));
    }
};

TEST_F(LinesNarrationTest, TypedLinesGoThroughTheCheckAndTheCheckedTextLandsInTheShot) {
    startEditor("3");
    giveAction();
    // Makes front() below the message sent when the lines panel opens, not one left from the
    // start-up.
    run().clearMessages();
    // The ampersand, hash and space would break an unescaped query, and the quotes and backslash
    // would break unescaped JSON, so the round trip covers both layers of encoding.
    const std::string typed = "你是坏蛋 & \"引号\" #1 \\ 空 格";
    typeLines(typed);
    ASSERT_FALSE(sent("1102").empty());
    EXPECT_EQ(sent("1102").front()["data"], (nlohmann::json{{"content", ""}, {"enable", "0"}}));
    ASSERT_TRUE(run().pumpUntil([&] { return !editor()->lines->text().empty(); }));

    auto all = checks();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].method, "GET");
    EXPECT_FALSE(all[0].hasToken);
    EXPECT_EQ(all[0].contentType, "application/json;charset=utf-8");
    // Compared as parsed JSON, so key spacing or the way characters are escaped does not matter,
    // only the message itself.
    EXPECT_EQ(nlohmann::json::parse(decodedWd(all[0].query)), (nlohmann::json{{"message", typed}}));

    const std::string masked = "你是** & \"引号\" #1 \\ 空 格";
    EXPECT_EQ(editor()->lines->text(), masked);
    const PlotFrame& stored = storedFrame(1);
    EXPECT_EQ(stored.m_roles.at(0).subtitles(), masked);
    // Counts words, not characters: 坏蛋 is masked by two asterisks but adds one.
    EXPECT_EQ(stored.badCount, 1);
    EXPECT_EQ(stored._isData, std::optional<std::string>("已修改"));
    // The frame being played and the frame stored on the shot's button are separate objects, so
    // the edit mark has to reach both.
    EXPECT_EQ(director()->m_curFrame->_isData, std::optional<std::string>("已修改"));
    EXPECT_EQ(director()->m_lines->text(), masked);
    EXPECT_TRUE(director()->linesObj->activeSelf());
    EXPECT_FALSE(ui.active(path("CurLines")));
    EXPECT_TRUE(ui.active(path("UIScene")));
    EXPECT_TRUE(ui.active(path("VoicePanel")));
    EXPECT_EQ(sent("1102").back()["data"], (nlohmann::json{{"content", "确定"}, {"enable", "1"}}));
}

TEST_F(LinesNarrationTest, AFailedCheckAppliesNothingAndAllowsAnotherConfirm) {
    startEditor("3");
    giveAction();
    // The fault is used up by one request, so the second confirm gets a normal reply.
    server->injectFault(kCheck, tools::Fault::Status500, 1);
    typeLines("第一句");
    run().advance(0.5);
    EXPECT_EQ(checks().size(), 1u);
    EXPECT_TRUE(storedFrame(1).m_roles.at(0).subtitles().empty());
    // The panel stays open with its text, which is why the second confirm needs no retyping.
    EXPECT_TRUE(ui.active(path("CurLines")));
    ASSERT_TRUE(ui.tap(path("CurLines/LinesPanel/CommitButton")));
    ASSERT_TRUE(run().pumpUntil([&] { return editor()->lines->text() == "第一句"; }));
    EXPECT_EQ(checks().size(), 2u);
}

TEST_F(LinesNarrationTest, AConfirmWhileACheckIsOutIsIgnoredAndALateReplyForAnotherShotIsDropped) {
    startEditor("3");
    giveAction("first");
    // The list becomes add, shot, add, shot, add: the new shot is at index 3 and is now the
    // current one.
    addShot(2);
    giveAction("second");
    // The reply is held back until releaseStalls, which leaves time for a second confirm and a
    // change of shot.
    server->injectFault(kCheck, tools::Fault::Stall, 1);
    typeLines("迟到的台词");
    // Waits until the request has reached the server; otherwise the count of one after the second
    // tap could be the second tap's own request.
    ASSERT_TRUE(run().pumpUntil([&] { return checks().size() == 1; }));
    ASSERT_TRUE(ui.tap(path("CurLines/LinesPanel/CommitButton")));
    run().frames(3);
    EXPECT_EQ(checks().size(), 1u);
    // The user goes to the first shot before the reply arrives.
    ASSERT_TRUE(ui.tap(shotButton(1)));
    server->releaseStalls();
    run().advance(1);
    // The text must land neither in the shot now selected nor in the one it was typed for.
    EXPECT_TRUE(storedFrame(1).m_roles.at(0).subtitles().empty());
    EXPECT_TRUE(storedFrame(3).m_roles.at(0).subtitles().empty());
    // Shows that the reply did arrive and was dropped; the empty subtitles alone would also pass
    // if it had never come.
    EXPECT_TRUE(log.contains("no longer current"));
}

TEST_F(LinesNarrationTest, EmptyLinesClearTheSubtitleAndUnmarkAShotWithoutAction) {
    startEditor("3");
    giveAction();
    addShot(2);
    // The new shot has no action: its lines alone make it edited, and clearing them makes it unedited again.
    CmdU2MSubtitles lines;
    lines.actor = actor();
    lines.subtitles = "临时";
    // Puts the lines in without the panel, so no check request is made and the request list can be
    // expected to stay empty.
    director()->setCurFrameActorSubtitles(&lines);
    editor()->SetBigJson();
    run().clearMessages();
    typeLines("");
    EXPECT_TRUE(checks().empty());
    EXPECT_TRUE(storedFrame(3).m_roles.at(0).subtitles().empty());
    EXPECT_EQ(storedFrame(3)._isData, std::optional<std::string>("未修改"));
    EXPECT_FALSE(director()->linesObj->activeSelf());
    // The done button stays as the opening of the editor left it.
    ASSERT_EQ(sent("1102").size(), 1u);
    EXPECT_EQ(sent("1102")[0]["data"]["enable"], "0");
}

TEST_F(LinesNarrationTest, ALinesTaskOffersNumberedOptionsAndUsesTheChosenOneUnchecked) {
    start();
    auto record = setUpRecord("3");
    // The list travels as a JSON string inside the record, not as a nested array. Its three
    // unlockObjIdList entries become the three options.
    record["takeList"] = R"([{"unlockType":5,"finishNum":1,"unlockObjIdList":["甲","乙","丙"]}])";
    command("SetBusinessScene:" + record.dump());
    // The set-up record is changed here, so startEditor cannot be used and its wait for the first
    // shot and its actor is repeated.
    ASSERT_TRUE(run().pumpUntil([&] {
        auto d = director();
        return editor() && editor()->m_allObj.size() == 3 && d->m_roles.count(actor()) && d->m_roles.at(actor());
    }));
    giveAction();
    auto& options = editor()->linesTaskObjs;
    ASSERT_EQ(options.size(), 3u);
    auto part = [](const engine::Ref<engine::GameObject>& o, const char* p) {
        return o->transform().Find(p)->gameObject().ref();
    };
    // Labels count from one while the list counts from zero: options[2] is 选项3.
    EXPECT_EQ(part(options[2], "Label")->GetComponent<engine::Text>()->text(), "选项3");
    EXPECT_EQ(part(options[1], "Button/Face/LineText")->GetComponent<engine::Text>()->text(), "乙");
    // With nothing chosen the button's label is dimmed: same white, but alpha 32 in hex instead of
    // FF.
    EXPECT_EQ(ui.colour(path("CurLines/TaskBar/UseTask/UseTaskButton/Label")), "#FFFFFF32");

    ASSERT_TRUE(ui.tap(path("UIScene/AddLinesButton")));
    EXPECT_TRUE(ui.active(path("CurLines/TaskOptions")));
    ASSERT_TRUE(ui.tap(part(options[0], "Button")));
    // The second tap must move the choice: option 1 gets the highlight and the mark, and option 0
    // loses both.
    ASSERT_TRUE(ui.tap(part(options[1], "Button")));
    EXPECT_EQ(ui.colour(path("CurLines/TaskBar/UseTask/UseTaskButton/Label")), "#FFFFFFFF");
    EXPECT_EQ(editor()->lastLinesTaskBut, options[1]);
    auto face = [&](int i) { return part(options[i], "Button/Face")->GetComponent<engine::Graphic>()->color(); };
    EXPECT_EQ(engine::testing::UiDriver::html(face(1).x, face(1).y, face(1).z, face(1).w), "#FFE720FF");
    EXPECT_EQ(engine::testing::UiDriver::html(face(0).x, face(0).y, face(0).z, face(0).w), "#3D434AFF");
    EXPECT_TRUE(part(options[1], "Button/MarkHolder/Mark")->activeSelf());
    EXPECT_FALSE(part(options[0], "Button/MarkHolder/Mark")->activeSelf());

    ASSERT_TRUE(ui.tap(path("CurLines/TaskBar/UseTask/UseTaskButton")));
    // Read without pumping, because a chosen option is applied without waiting for a server reply.
    EXPECT_EQ(storedFrame(1).m_roles.at(0).subtitles(), "乙");
    EXPECT_EQ(storedFrame(1).badCount, 0);
    EXPECT_TRUE(checks().empty());
    EXPECT_EQ(editor()->lines->text(), "乙");
}

TEST_F(LinesNarrationTest, NarrationIsAddedCommittedNumberedAndCancelledBeforeItsFirstCommitRemovesTheShot) {
    startEditor("3");
    giveAction("first");
    addShot(2, 2);
    EXPECT_TRUE(ui.active(path("Narrator")));
    EXPECT_FALSE(ui.active(path("UIScene")));
    // Cancelled before its first commit: the shot goes.
    ASSERT_TRUE(ui.tap(path("Narrator/CancelButton")));
    EXPECT_EQ(editor()->m_allObj.size(), 3u);

    addShot(2, 2);
    typeNarration("从前有个笨蛋");
    // A narration shot keeps its frame on RoundLayer, not on VideoButton, so the default argument
    // of storedFrame would read the wrong one.
    ASSERT_TRUE(run().pumpUntil([&] { return !storedFrame(3, "RoundLayer").m_speakAside.empty(); }));
    const PlotFrame& narration = storedFrame(3, "RoundLayer");
    EXPECT_TRUE(narration.m_IsSpeakAside);
    EXPECT_EQ(narration.m_speakAside, "从前有个**");
    EXPECT_EQ(narration.badCount, 1);
    EXPECT_EQ(narration._isData, std::optional<std::string>("已修改"));
    EXPECT_FALSE(ui.active(path("Narrator")));
    EXPECT_TRUE(ui.active(path("DontEdit")));

    // Shots: action, narration, then a narration before the first: labels count narration shots in list order.
    ASSERT_TRUE(ui.tap(shotButton(1)));
    // Inserting at the front moves the existing narration from index 3 to 5 and the action shot
    // from 1 to 3.
    addShot(0, 2);
    typeNarration("开场");
    ASSERT_TRUE(run().pumpUntil([&] { return !storedFrame(1, "RoundLayer").m_speakAside.empty(); }));
    auto label = [&](int i) { return shotButton(i, "RoundLayer/Text")->GetComponent<engine::Text>()->text(); };
    // The narration made last gets number 1 because it comes first in the list; the older one is
    // renumbered to 2.
    EXPECT_EQ(label(1), "旁白1");
    EXPECT_EQ(label(5), "旁白2");
    EXPECT_EQ(editor()->getAllPlotData().size(), 3u);
}

TEST_F(LinesNarrationTest, TheExportAppliesAnOpenNarrationUncheckedAndDeletingKeepsTheKindOfTheLastShot) {
    startEditor("3");
    giveAction("first");
    addShot(2, 2);
    ASSERT_TRUE(ui.type(path("Narrator/InputField"), "坏蛋来了"));
    // 坏蛋 is a word the sample check masks, so finding it unmasked with a badCount of 0 confirms
    // that the text bypassed the check.
    editor()->CommitNarrator(0);
    EXPECT_TRUE(checks().empty());
    EXPECT_EQ(storedFrame(3, "RoundLayer").m_speakAside, "坏蛋来了");
    EXPECT_EQ(storedFrame(3, "RoundLayer").badCount, 0);

    // Deleting the first shot leaves the narration shot last: it is replayed as narration, and the export
    // takes it once.
    ASSERT_TRUE(ui.tap(shotButton(1, "DeletButton")));
    ASSERT_EQ(editor()->m_allObj.size(), 3u);
    // The narration has moved to index 1, and the director must have switched to it as well, not
    // only the list.
    EXPECT_TRUE(director()->m_curFrame->m_IsSpeakAside);
    EXPECT_TRUE(ui.active(path("DontEdit")));
    EXPECT_EQ(editor()->getAllPlotData().size(), 1u);

    // The only shot left: an emptied narration deletes nothing, and the editor closes.
    editor()->AddPlotForNarrator();
    editor()->m_inputText->GetComponent<engine::InputField>()->setText("");  // the user clears it
    ASSERT_TRUE(ui.tap(path("Narrator/CommitButton")));
    // Still add, shot, add: the last shot survives, and the toast tells the user why.
    EXPECT_EQ(editor()->m_allObj.size(), 3u);
    EXPECT_EQ(toast(), "至少保留一组镜头");
    EXPECT_FALSE(ui.active(path("Narrator")));
}

}  // namespace
}  // namespace avm::editor_testing
