// The editor's choice lists through the UI against the sample server: stickers (and their icon cache),
// expressions, foregrounds, backgrounds and camera moves, what each choice writes into the shot, the usage
// events, and replies the lists must survive.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>

#include "engine/fs/File.h"
#include "engine/ui/RawImage.h"
#include "storyboard_editor/ActionIDTag.h"
#include "storyboard_editor/BackdropPanel.h"
#include "storyboard_editor/CameraMovePanel.h"
#include "storyboard_editor/StickerPanel.h"
#include "tests/storyboard_editor/PanelsSession.h"

namespace avm::editor_panels_testing {
namespace {

namespace fs = std::filesystem;

// Builds the paths that the tests tap and read. Each prefix ends in the middle of an object name,
// so the id follows without a slash: kMove + "3/Mark" is the mark of the third preset.
constexpr const char* kEmoji = "EditorCanvas/Sheet/EmojiPanel/EmojiContent/Emoji";
constexpr const char* kRoleEmoji = "EditorCanvas/Sheet/RoleEmojiPanel/RoleEmojiContent/RoleEmoji_";
constexpr const char* kMove = "EditorCanvas/Sheet/FancyCameraPanel/FancyCameraContent/FancyCamera";

// The tests choose an item and read the outcome from the current frame, the stored shot and the
// item's mark. The mark and the stored choice are separate: a selection reset clears the first and
// leaves the second, which is why both are checked.
class ChoiceListsTest : public PanelsTest {
protected:
    engine::Ref<StickerPanel> stickers() { return Singleton<StickerPanel>::Instance(); }
    // The sample server has two stickers with icons, the animated 5001 and the still 6001, so two
    // textures mean that both downloads are done. The null check lets a test poll this before the
    // panel exists.
    bool stickerIconsArrived() {
        auto s = stickers();
        return s && s->m_emojiTex.size() == 2;
    }
    // A shot without an action refuses expressions and camera moves, so tests call this before
    // choosing either. A failed ASSERT_TRUE ends this helper and not the calling test.
    void chooseAction() {
        ASSERT_TRUE(tap(actionItem(kHot, "5001")));
        ASSERT_TRUE(run().pumpUntil([&] { return frameActor().action() == "5001"; }));
        settle();
    }
};

// The two kinds of sticker live in separate fields: 5001.gif goes into m_gifPhoto with its
// extension, 6001 into m_photo without one. Choosing the still sticker has to empty m_gifPhoto, or
// the shot would carry both.
TEST_F(ChoiceListsTest, StickersToggleOnTheShotAndOneKindReplacesTheOther) {
    startEditor();
    ASSERT_TRUE(tap("EditorCanvas/Sheet/SelectBar/EffectsTab"));  // the animated stickers' tab
    ASSERT_TRUE(run().pumpUntil([&] { return stickerIconsArrived(); }));
    const auto request = lastRequest("/auth/v1.1.0/emoji/list");
    EXPECT_EQ(request.body, R"({"pageNum":1,"pageSize":300})");
    EXPECT_EQ(request.contentType, "application/json");
    EXPECT_TRUE(ui.active(std::string(kEmoji) + "5001"));   // the animated tab
    EXPECT_FALSE(ui.active(std::string(kEmoji) + "6001"));  // a still one
    EXPECT_TRUE(fs::exists(run().streamDir() / "emoji_icon" / "5001.png"));

    ASSERT_TRUE(tap(std::string(kEmoji) + "5001/EmojiTag"));
    EXPECT_EQ(frameActor().m_gifPhoto, std::optional<std::string>("5001.gif"));
    EXPECT_EQ(storedActor().m_gifPhoto, std::optional<std::string>("5001.gif"));
    EXPECT_TRUE(ui.active(std::string(kEmoji) + "5001/Image"));
    // Keeps the object itself, so that the later check sees this same sticker switched off even if
    // the director lets go of it.
    auto gifObject = director()->Sticker_gif;
    ASSERT_TRUE(gifObject);
    EXPECT_TRUE(gifObject->activeSelf());

    // The still tab; a still sticker clears the animated one first.
    run().frames(1);
    // The still items are hidden under the animated tab. They are shown directly here, without
    // going through their own tab.
    for (const auto& go : stickers()->m_pngEmojiObj) go->SetActive(true);
    ASSERT_TRUE(tap(std::string(kEmoji) + "6001/EmojiTag"));
    EXPECT_EQ(frameActor().m_gifPhoto.value_or(""), "");
    EXPECT_EQ(frameActor().m_photo, std::optional<std::string>("6001"));
    EXPECT_EQ(storedActor().m_photo, std::optional<std::string>("6001"));
    EXPECT_FALSE(ui.active(std::string(kEmoji) + "5001/Image"));
    EXPECT_FALSE(gifObject->activeSelf());  // the animated sticker leaves the head
    const auto events = usageEvents("unity_click_express");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], (nlohmann::json{{"expressName", "5001.gif"}, {"expressType", "GIF"}}));
    // The event names the sticker with its extension, 6001.png, although the shot stores plain
    // 6001.
    EXPECT_EQ(events[1], (nlohmann::json{{"expressName", "6001.png"}, {"expressType", "PNG"}}));

    // The chosen sticker again takes it back.
    ASSERT_TRUE(tap(std::string(kEmoji) + "6001/EmojiTag"));
    // Taking a still sticker back stores the word Empty_emoji, not an empty text, so a reader of
    // m_photo must treat that word as no sticker.
    EXPECT_EQ(storedActor().m_photo, std::optional<std::string>("Empty_emoji"));

    // After a selection reset (another shot) the first tap chooses, it does not take back.
    ASSERT_TRUE(tap(std::string(kEmoji) + "6001/EmojiTag"));
    // The tap before this one chose 6001 again. Without the reset the next tap would be the second
    // on a chosen sticker and would store Empty_emoji.
    stickers()->resetEmojiSelect();
    EXPECT_FALSE(ui.active(std::string(kEmoji) + "6001/Image"));
    ASSERT_TRUE(tap(std::string(kEmoji) + "6001/EmojiTag"));
    EXPECT_EQ(frameActor().m_photo, std::optional<std::string>("6001"));
    EXPECT_TRUE(ui.active(std::string(kEmoji) + "6001/Image"));
}

// Runs the same steps in two sessions. The first downloads each icon once and writes it to its
// folder; the second must load all three from disk, so the server's counts stay at 1.
TEST_F(ChoiceListsTest, IconsAreReadFromTheirCacheFoldersInTheNextSession) {
    const char* emojiIcon = "/cdn/images/emoji/icons/5001.png";
    const char* actionIcon = "/cdn/images/actions/5001.png";
    const char* propIcon = "/cdn/images/props/2001.png";
    auto openAll = [&] {
        stickers()->init_emoji(1);
        ASSERT_TRUE(run().pumpUntil([&] { return stickerIconsArrived(); }));
        auto item = engine::GameObject::Find(std::string(kHot) + "/Action5001");
        ASSERT_TRUE(item);
        ASSERT_TRUE(run().pumpUntil([&] { return static_cast<bool>(item->GetComponent<ActionData>()->m_image); }));
        const auto& kept = editor()->m_actionTex;  // released by the storyboard's reset
        EXPECT_NE(std::find(kept.begin(), kept.end(), item->GetComponent<ActionData>()->m_image), kept.end());
        chooseAction();
        const std::string icon = "EditorCanvas/Sheet/PropPanel/PropContent/Prop2001/Icon";
        // The prop item is built only after the action's reply, so the icon is looked up again on
        // each poll and may be null at first.
        ASSERT_TRUE(run().pumpUntil([&] {
            auto go = engine::GameObject::Find(icon);
            return go && go->GetComponent<engine::RawImage>()->texture();
        }));
    };
    startEditor();
    openAll();
    for (const char* file : {"emoji_icon/5001.png", "action_icon/5001.png", "prop_icon/2001.png"})
        EXPECT_TRUE(fs::exists(run().streamDir() / file)) << file;
    for (const char* url : {emojiIcon, actionIcon, propIcon}) EXPECT_EQ(server->count(url), 1u) << url;

    // The test framework calls TearDown() once more after the test body, so it has to work for the
    // second session too. The server's counts must outlast this call, or the checks at the end
    // would not find 1.
    TearDown();  // the app closes; its files stay
    startEditor();
    openAll();
    for (const char* url : {emojiIcon, actionIcon, propIcon}) EXPECT_EQ(server->count(url), 1u) << url;
}

// The order of the steps is the point: a shot without a stored actor, then one with an actor but
// no action, then one with an action. Only the last accepts an expression or a camera move.
TEST_F(ChoiceListsTest, ExpressionsForegroundsBackgroundsAndCameraMovesAreWrittenIntoTheShotAndTakenBack) {
    startEditor();
    // The character's own list; the first expression counts as chosen. The first shot before its first edit has
    // no actor in its stored frame: an expression does nothing there.
    EXPECT_TRUE(ui.active(std::string(kRoleEmoji) + "1/Mark"));
    ASSERT_TRUE(tap(std::string(kRoleEmoji) + "2/Button"));
    EXPECT_EQ(editor()->lastWarning, "");
    // Once stored with its actor but no action, the shot refuses expressions and camera moves.
    editor()->SetBigJson();
    ASSERT_TRUE(tap(std::string(kRoleEmoji) + "2/Button"));
    EXPECT_EQ(editor()->lastWarning, "请先添加一个动作");
    EXPECT_FALSE(frameActor().m_morph);
    ASSERT_TRUE(tap(std::string(kMove) + "1/Button"));
    // This warning differs from the one for expressions by a single character, 先, so the two texts
    // cannot share one expectation.
    EXPECT_EQ(editor()->lastWarning, "请添加一个动作");

    chooseAction();
    ASSERT_TRUE(tap(std::string(kRoleEmoji) + "2/Button"));
    EXPECT_EQ(storedActor().m_morph, std::optional<std::string>("2"));
    EXPECT_EQ(storedActor().m_morphspeed, 1.0f);
    EXPECT_FALSE(ui.active(std::string(kRoleEmoji) + "1/Mark"));
    EXPECT_EQ(usageEvents("unity_click_express").back(), (nlohmann::json{{"expressName", "2"}, {"expressType", "角色表情"}}));

    auto backdrops = Singleton<BackdropPanel>::Instance();
    backdrops->init_foreGround();
    backdrops->init_backGroud();
    ASSERT_TRUE(run().pumpUntil([&] { return backdrops->m_foregroundObj.size() == 1 && backdrops->m_backGroundObj.size() == 1; }));
    EXPECT_EQ(lastRequest("/auth/v1.1.0/foreGround/list").body, R"({"pageNum":1,"pageSize":100,"screenType":3})");
    const std::string fore = "EditorCanvas/Sheet/ForegroundPanel/ForegroundContent/ForeGround_rain";
    const std::string back = "EditorCanvas/Sheet/BackgroundPanel/BackgroundContent/BackGround_stars";
    ASSERT_TRUE(tap(fore + "/Button"));
    ASSERT_TRUE(tap(back + "/Button"));
    // Foreground and background belong to the frame, whereas expression, sticker and camera move
    // belong to the actor in it.
    EXPECT_EQ(storedFrame().m_forgif, "rain.gif");
    EXPECT_EQ(storedFrame().m_backgif, "stars.gif");
    const auto process = usageEvents("unity_click_process");
    ASSERT_EQ(process.size(), 2u);
    EXPECT_EQ(process[0], (nlohmann::json{{"processName", "rain.gif"}, {"processType", "前景"}}));
    EXPECT_EQ(process[1], (nlohmann::json{{"processName", "stars.gif"}, {"processType", "背景"}}));
    ASSERT_TRUE(tap(fore + "/Button"));
    EXPECT_EQ(storedFrame().m_forgif, "");
    // Taking the foreground back must leave the background alone, as the two are chosen
    // independently.
    EXPECT_EQ(storedFrame().m_backgif, "stars.gif");
    EXPECT_FALSE(ui.active(fore + "/Mark"));

    // The third preset ("左侧移入·慢", move 2) is one the action allows.
    ASSERT_TRUE(tap(std::string(kMove) + "3/Button"));
    EXPECT_EQ(storedActor().m_fancyCamera, 2);
    EXPECT_TRUE(ui.active(std::string(kMove) + "3/Mark"));
    EXPECT_EQ(ui.colour(std::string(kMove) + "3/Text"), "#272E36FF");
    EXPECT_EQ(usageEvents("unity_click_process").back(), (nlohmann::json{{"processName", "左侧移入·慢"}, {"processType", "运镜"}}));
    ASSERT_TRUE(tap(std::string(kMove) + "3/Button"));
    // 0 stands for no camera move, so taking the move back is stored as a number and not as an
    // unset value.
    EXPECT_EQ(storedActor().m_fancyCamera, 0);
    EXPECT_EQ(ui.colour(std::string(kMove) + "3/Text"), "#AFB7C5FF");

    // After a selection reset the chosen move's next tap chooses it again on the new shot.
    ASSERT_TRUE(tap(std::string(kMove) + "3/Button"));
    Singleton<CameraMovePanel>::Instance()->resetFancyCameraSelect();
    EXPECT_FALSE(ui.active(std::string(kMove) + "3/Mark"));
    ASSERT_TRUE(tap(std::string(kMove) + "3/Button"));
    EXPECT_EQ(storedActor().m_fancyCamera, 2);
}

// Feeds the panels directly, without the server. A reply with no data field and one with null data
// must both build an empty list, and move ids outside the presets must not stop the valid ones.
TEST_F(ChoiceListsTest, RepliesWithoutListsOrWithUnknownMoveIdsBuildWhatTheyCan) {
    startEditor();
    auto backdrops = Singleton<BackdropPanel>::Instance();
    backdrops->initBackGroud(R"({"code":"200","message":"ok"})");
    backdrops->initForeGround(R"({"code":"200","data":null})");
    EXPECT_TRUE(backdrops->m_backGroundObj.empty());
    EXPECT_TRUE(backdrops->m_foregroundObj.empty());

    auto moves = Singleton<CameraMovePanel>::Instance();
    const int presets = static_cast<int>(moves->m_fancyCameraObj.size());
    // With more than three presets, preset 2 is neither the first nor the last, so the checks on
    // both ends below stay independent of it.
    ASSERT_GT(presets, 3);
    moves->ClosefancyCamera();
    // Valid ids run from 1 to the number of presets. Of the four given, 0, presets + 1 and -3 fall
    // outside and only 2 uncovers its preset. The bad ids come first, so the loop has to go on
    // past them.
    moves->SetOpenfancyCamera({{0, {}, 0}, {presets + 1, {}, 0}, {-3, {}, 0}, {2, {}, 0}});
    EXPECT_TRUE(log.contains("no camera move " + std::to_string(presets + 1)));
    EXPECT_FALSE(ui.active(std::string(kMove) + "2/Cover"));
    // The first and last presets lie next to the bad ids 0 and presets + 1, so an index off by one
    // would uncover one of them.
    EXPECT_TRUE(ui.active(std::string(kMove) + "1/Cover"));
    EXPECT_TRUE(ui.active(std::string(kMove) + std::to_string(presets) + "/Cover"));
}

// Compares the two resets on the same choices. The selection reset only removes marks; the
// storyboard reset drops the lists together with their items.
TEST_F(ChoiceListsTest, TheSelectionResetUnmarksEveryChoiceAndTheStoryboardResetDropsTheSessionsLists) {
    startEditor();
    stickers()->init_emoji(2);
    ASSERT_TRUE(run().pumpUntil([&] { return stickerIconsArrived(); }));
    chooseAction();
    ASSERT_TRUE(tap(std::string(kEmoji) + "5001/EmojiTag"));
    ASSERT_TRUE(tap(std::string(kMove) + "3/Button"));
    for (auto* panel : VideoEditor::panels()) panel->selectionReset();
    EXPECT_FALSE(ui.active(std::string(kEmoji) + "5001/Image"));
    EXPECT_FALSE(ui.active(std::string(kMove) + "3/Mark"));
    EXPECT_FALSE(ui.active(std::string(kHot) + "/Action5001/BG"));
    EXPECT_EQ(storedActor().m_gifPhoto, std::optional<std::string>("5001.gif"));  // the shot keeps its choices
    EXPECT_EQ(storedActor().m_fancyCamera, 2);

    for (auto* panel : VideoEditor::panels()) panel->storyboardReset();
    EXPECT_TRUE(stickers()->m_emojiObj.empty());
    EXPECT_FALSE(ui.exists(std::string(kEmoji) + "5001"));
    EXPECT_FALSE(ui.exists(std::string(kHot) + "/Action5001"));
    // The file is left as an empty JSON list behind a UTF-8 byte order mark, the bytes EF BB BF.
    // Whoever reads it has to accept the mark before the bracket.
    EXPECT_EQ(engine::File::readAllBytes((run().streamDir() / "PropConfig").string()), std::optional<std::string>("\xEF\xBB\xBF[]"));
    EXPECT_EQ(Singleton<BackdropPanel>::Instance()->m_lastforegroundObj, engine::Ref<engine::GameObject>{});
}

}  // namespace
}  // namespace avm::editor_panels_testing
