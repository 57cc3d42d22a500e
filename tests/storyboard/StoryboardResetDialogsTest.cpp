// The storyboard's reset and re-edit, the submit bar and its dialog, the hint bubble, the wake-up answer, the
// chat overlay, the export layout and the upload's names (UUID and object key), in whole sessions.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/time/DateTime.h"
#include "engine/time/Random.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "foundation/common/Singleton.h"
#include "foundation/web/GlobalIP.h"
#include "storyboard/IMMgr.h"
#include "storyboard/PhotoSticker.h"
#include "storyboard/TheatreInfo.h"
#include "tests/storyboard/ExportSession.h"

namespace avm::storyboard_testing {
namespace {

// Runs whole sessions, from the set-up command to the messages, requests and visible objects that
// result. The fake editor records the calls made to it, the fake server records the requests, and
// the run keeps the messages sent to the host. Each group of tests prepares its own session, and
// several clear the messages after the set-up so that later counts cover only the step under test.
// Clock, random numbers and screen size are set by hand where a result depends on them.
class StoryboardResetTest : public ExportTest {};

// What a reset leaves behind, for comparing one reset with two.
nlohmann::json resetState(PlotDirector& d, FakeStoryboardEditor& e) {
    // The three address strings are joined and the two task lists summed, so "" and 0 in the
    // result mean that each part is empty.
    auto ip = Singleton<GlobalIP>::Instance();
    return {{"open", d.ResetAllBool},
            {"cover", d.m_ExportUI->activeSelf()},
            {"button", d.UploadAgainButton->gameObject().activeSelf()},
            {"listeners", d.UploadAgainButton->onClick.GetListenerCount()},
            {"loading", d.loadScene->activeSelf()},
            {"bar", d.VideoBarPanel->activeSelf()},
            {"barParent", d.VideoBarPanel->transform().parent()->gameObject().activeSelf()},
            {"scene", static_cast<bool>(d.m_curSceneObj)},
            {"roles", d.m_roles.size()},
            {"carry", d.m_carryData},
            {"ip", ip->NETWORK_IP + ip->personSize + ip->saveUserUnityRecord},
            {"file", Singleton<TheatreInfo>::Instance()->fileUrl},
            {"tasks", e.editorLists.m_actionStringList.size() + e.editorLists.m_actionTaskList.size()},
            {"recording", d.m_cameraInputing}};
}

TEST_F(StoryboardResetTest, ResetAllTwiceLeavesWhatOnceLeaves) {
    auto record = setUpRecord("4");
    // Gives the reset a task to clear; without it the zero under "tasks" would prove little.
    record["takeList"] = R"([{"unlockType":2,"finishNum":1,"unlockObjIdList":["5001"]}])";
    setUpTwoShots("4", record);
    auto d = director();
    EXPECT_FALSE(d->ResetAllBool);
    // Drops the messages of the set-up, so that the one "1102" counted below belongs to the first
    // reset.
    run().clearMessages();
    command("ResetAll:{}");
    const auto once = resetState(*d, *editor);
    EXPECT_EQ(once["open"], true);
    EXPECT_EQ(once["roles"], 0);
    EXPECT_EQ(once["ip"], "");
    EXPECT_EQ(once["tasks"], 0);
    EXPECT_EQ(once["bar"], false);
    EXPECT_EQ(once["barParent"], true);
    // The submit bar sends its done-button state; the action record is not sent (no endpoints any more).
    EXPECT_EQ(run().withId("1102").size(), 1u);
    // The whole state is compared again, listener count included, so a reset that added another
    // click handler each time would fail here.
    command("ResetAll:{}");
    EXPECT_EQ(resetState(*d, *editor), once);
    EXPECT_EQ(server->count("/saveUserUnityRecord"), 0u);
}

TEST_F(StoryboardResetTest, AReplyFromBeforeTheResetBuildsNothing) {
    start();
    auto d = director();
    // The person reply is on its way when the reset comes.
    command("SetBusinessScene:" + setUpRecord("3").dump() );
    // No time passes between the set-up's command and this one in the test itself, so the person
    // reply arrives after the reset.
    run().command("ResetAll:{}");
    run().advance(2);
    // The request was really made, so the empty maps below come from the ignored reply.
    EXPECT_EQ(server->count("/open/v1.1.0/person/detail"), 1u);
    EXPECT_TRUE(d->m_roles.empty());
    EXPECT_TRUE(d->m_rolesQue.empty());
    EXPECT_FALSE(d->m_curSceneObj);
    EXPECT_TRUE(d->ResetAllBool);
}

struct ReEditCase {
    const char* name;
    const char* shots;  // the stored storyboard's shots
    // The expected editor calls in order, with "CloseEvery" left out.
    std::vector<std::string> calls;
};

// ExportTest already brings in the gtest base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class StoryboardReEditTest : public ExportTest, public ::testing::WithParamInterface<ReEditCase> {};

TEST_P(StoryboardReEditTest, TheStoredShotsAreRebuiltInTheEditorAndTheFirstPlays) {
    const auto& c = GetParam();
    start();
    editor = FakeStoryboardEditor::install();
    // The editor's list has to be filled before the rebuild can begin; the test of the waiting
    // re-edit leaves it empty first.
    editor->allObj = 2;
    auto record = setUpRecord("3");
    // The stored storyboard is a string holding JSON, not a nested object.
    record["againRedactContent"] = std::string(R"({"m_plotFrameList":)") + c.shots + "}";
    command("SetBusinessScene:" + record.dump());
    auto d = director();
    // The name can be in the map before its role is there, so both are awaited.
    ASSERT_TRUE(run().pumpUntil([&] { return d->m_roles.count("小明") && d->m_roles.at("小明"); }));
    run().frames(2);
    std::vector<std::string> calls;
    for (const auto& call : editor->calls)
        if (call != "CloseEvery") calls.push_back(call);
    EXPECT_EQ(calls, c.calls) << c.name;
    // The stored data is used up, so nothing is left to rebuild a second time.
    EXPECT_TRUE(d->againRedactData.empty());
}

// Narration shots show up as "add:2", the first actor shot as "bind" without an add, and a further
// actor shot as "add:1". A storyboard of narration alone ends with "destroyLastTwo", and an empty
// one is prepared but plays nothing.
INSTANTIATE_TEST_SUITE_P(
    Shots, StoryboardReEditTest,
    ::testing::Values(
        ReEditCase{"narration_actor_narration",
                   R"([{"m_IsSpeakAside":true,"m_speakAside":"一"},{"m_roles":[{"m_name":"小明","m_action":"1234_s"}]},{"m_IsSpeakAside":true,"m_speakAside":"二"}])",
                   {"add:2:0", "bind", "add:2:-1", "prepare", "play:narration"}},
        ReEditCase{"narration_only",
                   R"([{"m_IsSpeakAside":true,"m_speakAside":"一"},{"m_IsSpeakAside":true,"m_speakAside":"二"}])",
                   {"add:2:0", "add:2:2", "destroyLastTwo", "prepare", "play:narration"}},
        ReEditCase{"actor_actor", R"([{"m_roles":[{"m_name":"小明"}]},{"m_roles":[{"m_name":"小明"}]}])",
                   {"bind", "add:1:-1", "prepare", "play:actor"}},
        ReEditCase{"empty", R"([])", {"prepare"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoryboardResetTest, TheReEditWaitsForTheEditorListAndAsksForTheActionIconOnce) {
    start();
    editor = FakeStoryboardEditor::install();
    auto record = setUpRecord("3");
    record["againRedactContent"] = R"({"m_plotFrameList":[{"m_roles":[{"m_name":"小明","m_action":"1234_s"}]}]})";
    command("SetBusinessScene:" + record.dump());
    auto d = director();
    ASSERT_TRUE(run().pumpUntil([&] { return d->m_roles.count("小明") && d->m_roles.at("小明"); }));
    run().advance(0.5);
    // The role is ready but the editor's list is not, so nothing of the rebuild may have reached
    // the editor yet.
    EXPECT_TRUE(editor->calls.empty() || editor->calls == std::vector<std::string>{"CloseEvery"});
    editor->allObj = 2;
    run().advance(0.5);
    // Several retries have passed by now, and the shot must still be bound exactly once.
    EXPECT_EQ(std::count(editor->calls.begin(), editor->calls.end(), "bind"), 1);
    // The icon's name is the part of the action before the underscore: "1234_s" gives 1234.png.
    EXPECT_EQ(server->count("/images/animations/action_icon/1234.png"), 1u);
}

TEST_F(StoryboardResetTest, TheReEditMakesTheUsersStickersOnceAndHidden) {
    start();
    editor = FakeStoryboardEditor::install();
    Singleton<TheatreInfo>::Instance()->modelName = "小明";
    // Both shots use photo 6001 and only the second has a gif, so one photo sticker and one gif
    // sticker are expected, not one for each shot.
    auto record = setUpRecord("3");
    record["againRedactContent"] = R"({"m_plotFrameList":[{"m_roles":[{"m_name":"小明","m_photo":"6001"}]},)"
                                   R"({"m_roles":[{"m_name":"小明","m_gifPhoto":"5001.gif","m_photo":"6001"}]}]})";
    command("SetBusinessScene:" + record.dump());
    auto d = director();
    ASSERT_TRUE(run().pumpUntil([&] { return d->m_roles.count("小明") && d->m_roles.at("小明"); }));
    run().advance(0.5);  // the editor's list stays empty: only the shot list is retried
    ASSERT_EQ(d->m_photos.size(), 1u);
    auto photo = d->m_photos.at("小明");
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->gameObject().name(), "Sticker_小明");
    EXPECT_FALSE(photo->gameObject().activeSelf());
    ASSERT_TRUE(d->Sticker_gif);
    EXPECT_EQ(d->Sticker_gif->name(), "Sticker_gif_小明");
    EXPECT_FALSE(d->Sticker_gif->activeSelf());
    EXPECT_TRUE(d->m_gifPlayers.count("小明"));
    // The retries of the shot list make no more of them.
    auto scene = engine::GameObject::FindWithTag("MainScene");
    ASSERT_TRUE(scene);
    // Both names, "Sticker_小明" and "Sticker_gif_小明", begin with the counted prefix, which makes
    // two.
    int stickers = 0;
    for (int i = 0; i < scene->transform().childCount(); ++i)
        stickers += scene->transform().GetChild(i).gameObject().name().starts_with("Sticker_");
    EXPECT_EQ(stickers, 2);
    // The pictures arrive after the sticker objects are made, so they are awaited here and not
    // expected at once.
    EXPECT_TRUE(run().pumpUntil([&] { return d->m_sprites.count("6001") && d->m_gifs.count("5001.gif"); }));
}

// ---------------------------------------------------------------------------------------------------------

class StoryboardDialogsTest : public ExportTest {
protected:
    // The editor is installed before the set-up command, so it is there for whatever the set-up
    // calls. The messages are cleared last, and each test starts with none.
    void SetUp() override {
        start();
        editor = FakeStoryboardEditor::install();
        command("SetBusinessScene:" + setUpRecord("4").dump());
        run().advance(1);
        run().clearMessages();
    }
};

TEST_F(StoryboardDialogsTest, SubmittingWithoutLinesAsksTheHostFirst) {
    command("ShowVideoBarPanel:{}");
    // Exactly one question goes out, and the bar stays hidden until the host answers it.
    ASSERT_EQ(run().withId("9010").size(), 1u);
    // The dialog is JSON text inside the "data" string, hence the escaped quotes. The two function
    // names in it are the commands the host sends back, and both are sent below.
    EXPECT_EQ(lastMessage(),
              R"({"id":"9010","data":"{\"tips_title\":\"提示\",\"tips_content\":\"还没有添加台词,是否确定提交?\",)"
              R"(\"tips_imgUrl\":\"\",\"tips_leftBtn\":\"确定\",\"tips_leftColor\":\"\",\"tips_rightBtn\":\"添加台词\",)"
              R"(\"tips_rightColor\":\"\",\"tips_leftBtnFunction\":\"NotAddLines\",\"tips_rightBtnFunction\":\"ToAddLines\"}"})");
    EXPECT_FALSE(director()->VideoBarPanel->activeSelf());
    command("ToAddLines:{}");
    EXPECT_EQ(editor->calls.back(), "click_lines");

    // The number before the underscore becomes relationId, written as a number: "5678_l" gives
    // 5678.
    editor->shotAction = "5678_l";
    command("NotAddLines:{}");
    EXPECT_TRUE(director()->VideoBarPanel->activeSelf());
    EXPECT_EQ(lastMessage(), R"({"id":"1102","data":{"content":"","enable":"0"}})");
    // The record is posted after the command returns, so it is awaited before its body is read.
    ASSERT_TRUE(run().pumpUntil([&] { return server->count("/saveUserUnityRecord") == 1; }));
    EXPECT_EQ(server->requests().back().body, R"({"relationType":10,"relationId":5678,"source":4})");

    // With lines the bar shows at once; an action that is not a number is not recorded.
    run().clearMessages();
    editor->typedLines = "你好";
    editor->shotAction = "abc_l";
    command("ShowVideoBarPanel:{}");
    EXPECT_FALSE(run().has("9010"));
    EXPECT_TRUE(run().has("1102"));
    // Leaves time for an unwanted record to reach the server; the count stays at the one from
    // before.
    run().advance(0.5);
    EXPECT_EQ(server->count("/saveUserUnityRecord"), 1u);
}

TEST_F(StoryboardDialogsTest, WakeUpAndTheCommandsPassedToTheEditor) {
    command("CheckWakeup:{}");
    EXPECT_EQ(lastMessage(), R"({"id":"101"})");
    command("AddPlotForVideo1:{}");
    command("AddPlotForVideo2:{}");
    command("ShowVideoBarPanelDeficiency:{}");
    // Only the last three calls are compared, because the set-up may have made calls of its own.
    EXPECT_EQ(std::vector<std::string>(editor->calls.end() - 3, editor->calls.end()),
              (std::vector<std::string>{"AddPlotForVideo1", "AddPlotForVideo2", "display_Pop"}));
    EXPECT_FALSE(log.contains("执行失败"));
}

struct HintCase {
    int length;
    bool shown;
    engine::Vector2 position, size;
};

TEST_F(StoryboardDialogsTest, TheHintBubbleGrowsWithItsTextUpToSixSteps) {
    auto d = director();
    // The height grows with the text and the position rises by half as much: 44 characters give
    // 100 more height and 50 more y than 21. The 200 characters stop at the upper limit of 550.
    // The empty text comes last, so it also has to hide a bubble that was showing.
    for (const auto& c : {HintCase{21, true, {0, 1100}, {1029, 250}}, HintCase{44, true, {0, 1150}, {1029, 350}},
                          HintCase{200, true, {0, 1250}, {1029, 550}}, HintCase{0, false, {}, {}}}) {
        std::string text;
        // Each 字 is one character but three bytes in UTF-8, so a length taken in bytes would give
        // bubbles that are too tall.
        for (int i = 0; i < c.length; ++i) text += "字";
        d->SetPiaTips(text, "https://head.example/a.png");
        EXPECT_EQ(d->piaHintTips->activeSelf(), c.shown) << c.length;
        EXPECT_EQ(d->piaHintTips2->activeSelf(), c.shown) << c.length;
        if (!c.shown) {
            // An empty text clears the picture address too, although one was passed in.
            EXPECT_EQ(d->piaHintHeadUrl, "");
            continue;
        }
        auto bubble = d->piaHintTips->transform().GetChild(0).gameObject().GetComponent<engine::RectTransform>();
        EXPECT_EQ(bubble->anchoredPosition().y, c.position.y) << c.length;
        EXPECT_EQ(bubble->sizeDelta().x, c.size.x) << c.length;
        EXPECT_EQ(bubble->sizeDelta().y, c.size.y) << c.length;
    }
    // The empty case above cleared both values, so they are set again before the message is sent.
    d->SetPiaTips("配音提示", "https://head.example/a.png");
    d->ShowpiaHintTips();
    EXPECT_EQ(lastMessage(),
              R"({"id":"9001","data":"{\"piaHint\":\"配音提示\",\"piaHintHeadUrl\":\"https://head.example/a.png\"}"})");
}

struct LayoutCase {
    const char* businessType;
    int screenW, screenH;
    engine::Vector2 canvasSize, canvasPosition;
    float linesY;
};

TEST_F(StoryboardDialogsTest, TheExportLayoutFitsTheScreenAndIsRestored) {
    auto d = director();
    auto linesRect = d->linesObj->GetComponent<engine::RectTransform>();
    // The height fills the screen and the width keeps the 1080 to 1920 ratio, rounded up: 2340 *
    // 1080 / 1920 = 1316.25 becomes 1317. The extra 237 is split evenly, which gives x = -118.5.
    // The lines stand at 0.35 of the height: 819 for 2340 and 672 for 1920.
    for (const auto& c : {LayoutCase{"4", 1080, 2340, {1317, 2340}, {-118.5f, 0}, 819},
                          LayoutCase{"5", 1080, 1920, {1080, 1920}, {0, 0}, 672}}) {
        // The layout is worked out from the current screen size, so the size is set before
        // SetFramesAdapt.
        engine::Screen::setSize(c.screenW, c.screenH);
        d->m_businessType = c.businessType;
        d->SetFramesAdapt();
        EXPECT_EQ(editor->canvas->sizeDelta().x, c.canvasSize.x) << c.businessType;
        EXPECT_EQ(editor->canvas->sizeDelta().y, c.canvasSize.y);
        EXPECT_EQ(editor->canvas->anchoredPosition().x, c.canvasPosition.x);
        EXPECT_EQ(linesRect->anchoredPosition().y, c.linesY);
        EXPECT_EQ(d->linesObj->GetComponent<engine::VerticalLayoutGroup>()->padding.top, 24);
        EXPECT_EQ(d->m_lines->fontSize(), 50);
        // Puts back the base layout, which is also where the next case starts.
        d->RestoreFramesAdapt();
        EXPECT_EQ(editor->canvas->sizeDelta().y, 1920);
        EXPECT_EQ(editor->canvas->anchoredPosition().x, 0);
        EXPECT_EQ(linesRect->anchoredPosition().y, 120);
        EXPECT_EQ(d->m_lines->fontSize(), 42);
        EXPECT_FLOAT_EQ(d->m_lines->lineSpacing(), 1.0f);
    }
    // Type "3" on a 1080 x 1920 screen: only the preview picture moves.
    engine::Screen::setSize(1080, 1920);
    // An odd size that no layout produces, so an untouched canvas can be recognised.
    editor->canvas->setSizeDelta({7, 7});
    d->m_businessType = "3";
    d->SetFramesAdapt();
    EXPECT_EQ(editor->canvas->sizeDelta().x, 7);
    EXPECT_EQ(editor->picture->anchorMin().y, 1);
    EXPECT_EQ(editor->picture->sizeDelta().y, 810);
}

struct KeyCase {
    double fraction;   // past the whole second
    bool oddSecond;
    // Seconds added to the whole second in the expected key.
    int roundsUp;
};

TEST_F(StoryboardDialogsTest, TheUploadIdAndTheObjectKeyTakeTheClockAndTheUser) {
    auto d = director();
    auto& engine = run().engine();
    auto clock = std::make_unique<engine::SimWallClock>(engine.clock());
    // The raw pointer is taken before the move, as the engine owns the clock afterwards and the
    // test still has to set it.
    auto* wall = clock.get();
    engine.setWallClock(std::move(clock));
    wall->setUtcOffsetMinutes(8 * 60);
    const auto local = engine::DateTime::fromLocal(2024, 1, 29, 12, 34, 56, 70'000, 8 * 60);  // .007 s
    wall->setLocal(local);
    Singleton<TheatreInfo>::Instance()->userID = "42";
    // One scripted number is used for each id, in this order: 7 for the first, 0 for the second.
    engine.random().scriptInts({7, 0});
    // The id is the user, the local date and time, three digits of milliseconds and one random
    // digit: 42, 20240129, 123456, 007, 7.
    EXPECT_EQ(d->getUUID(), "42202401291234560077");
    EXPECT_EQ(d->getUUID(), "42202401291234560070");

    // Clearing the lowest bit gives an even second, from which each case makes an even or an odd
    // one.
    const std::int64_t even = (local.unixTicks / engine::DateTime::kTicksPerSecond) & ~std::int64_t{1};
    // The key rounds to the nearest second, and an exact half goes to the even one. Half past an
    // even second stays there, half past an odd second moves up by one, while 0.4 and 0.6 round as
    // usual.
    for (const auto& c : {KeyCase{0.4, false, 0}, KeyCase{0.5, false, 0}, KeyCase{0.5, true, 1}, KeyCase{0.6, false, 1}}) {
        const std::int64_t second = even + (c.oddSecond ? 1 : 0);
        wall->setUnixTicks(second * engine::DateTime::kTicksPerSecond +
                           static_cast<std::int64_t>(c.fraction * engine::DateTime::kTicksPerSecond));
        EXPECT_EQ(d->videoObjectKey(), "videos/20240129/42_" + std::to_string(second + c.roundsUp) + ".mp4")
            << c.fraction << (c.oddSecond ? " odd" : " even");
    }
}

// ---------------------------------------------------------------------------------------------------------

class StoryboardChatTest : public ExportTest {
protected:
    engine::Ref<IMMgr> overlay;
    // The overlay is looked up only after InitUnityIm. If it is missing, the fatal check in SetUp
    // keeps the test body from running with a null reference.
    void SetUp() override {
        start();
        command(R"(InitUnityIm:{"microphoneType":"1","volumeType":"","history":"[]"})");
        overlay = Singleton<IMMgr>::Instance();
        ASSERT_TRUE(overlay);
    }
    // Checks the whole chain of parents, as a panel that is active itself can still be hidden. A
    // failed check leaves only this helper, and the calling test goes on.
    void openPanel() {
        ASSERT_TRUE(overlay->IMopenButton->Press());
        ASSERT_TRUE(overlay->IMPanel->activeInHierarchy());
    }
    void addLines(int n) {
        for (int i = 0; i < n; ++i) overlay->AddIMMsgItem1("名字", "第" + std::to_string(i));
    }
};

TEST_F(StoryboardChatTest, TheBadgeCountsUnreadLinesWhileThePanelIsClosed) {
    struct BadgeCase {
        int lines;
        bool small;
        const char* text;
    };
    // The cases give totals, so only the difference is added each time: 9, then 1, then 89.
    int added = 0;
    // One digit fits the small badge, two digits need the large one, and from 99 on the text is
    // "99+".
    for (const auto& c : {BadgeCase{9, true, "9"}, BadgeCase{10, false, "10"}, BadgeCase{99, false, "99+"}}) {
        addLines(c.lines - added);
        added = c.lines;
        EXPECT_EQ(overlay->IMopenButtonA->activeSelf(), c.small) << c.lines;
        EXPECT_EQ(overlay->IMopenButtonAA->activeSelf(), !c.small) << c.lines;
        EXPECT_EQ((c.small ? overlay->IMopenButtonAText : overlay->IMopenButtonAAText)->text(), c.text);
    }
    overlay->IMopenButton->Press();
    EXPECT_TRUE(overlay->IMPanel->activeSelf());
    EXPECT_FALSE(overlay->IMopenButtonA->activeSelf());
    EXPECT_FALSE(overlay->IMopenButtonAA->activeSelf());
    addLines(1);  // read at once
    EXPECT_EQ(overlay->IMopenButtonNumber, 0);
    EXPECT_FALSE(overlay->IMopenButtonA->activeSelf());
    // Pressing the background closes the panel, so the next line is unread again and the badge
    // begins at 1.
    overlay->IMPanelBG->Press();
    addLines(1);
    EXPECT_EQ(overlay->IMopenButtonAText->text(), "1");
    // Lines are kept whether read or not: 99 while closed, 1 while open and 1 after closing.
    EXPECT_EQ(overlay->IMMsgItemList.size(), 101u);
    overlay->ClearMsg();
    EXPECT_TRUE(overlay->IMMsgItemList.empty());
}

TEST_F(StoryboardChatTest, SendingShowsTheTypedLineAndAnEmptyFieldSendsNothing) {
    openPanel();
    // The field is still empty, so the press must add no line.
    overlay->IMMsgSendButton->Press();
    EXPECT_TRUE(overlay->IMMsgItemList.empty());
    overlay->IMMsgInputField->setText("你好");
    overlay->IMMsgSendButton->Press();
    ASSERT_EQ(overlay->IMMsgItemList.size(), 1u);
    EXPECT_EQ(overlay->IMMsgItemList[0]->GetComponent<engine::Text>()->text(), "<color=#85A7EC>名字：</color>你好");
    // The field is emptied after sending, so another press would not repeat the line.
    EXPECT_EQ(overlay->IMMsgInputField->text(), "");
    EXPECT_TRUE(log.contains("麦克风状态:1"));
}

TEST_F(StoryboardChatTest, TheTogglesShowTheirStateAndASecondSetUpDoesNotDoubleTheClicks) {
    EXPECT_TRUE(overlay->Microphone.state);
    EXPECT_TRUE(overlay->Microphone.button->gameObject().activeSelf());
    EXPECT_TRUE(overlay->Microphone.open->activeSelf());
    EXPECT_FALSE(overlay->Microphone.close->activeSelf());
    EXPECT_FALSE(overlay->Volume.button->gameObject().activeSelf());  // "" hides the speaker toggle
    openPanel();
    // The second set-up turns the microphone off and makes the speaker toggle usable, with its
    // state on.
    command(R"(InitUnityIm:{"microphoneType":"0","volumeType":"1","history":""})");
    EXPECT_FALSE(overlay->Microphone.state);
    // With a handler registered twice, one press would switch on and off again and leave the state
    // false.
    overlay->Microphone.button->Press();
    EXPECT_TRUE(overlay->Microphone.state);
    EXPECT_TRUE(overlay->Microphone.open->activeSelf());
    overlay->Volume.button->Press();
    EXPECT_FALSE(overlay->Volume.state);
    EXPECT_TRUE(overlay->Volume.close->activeSelf());
    // A message that carries only "msg" adds no line to the chat.
    command(R"(AddUnityImMsg:{"msg":"x"})");
    EXPECT_TRUE(overlay->IMMsgItemList.empty());
}

}  // namespace
}  // namespace avm::storyboard_testing
