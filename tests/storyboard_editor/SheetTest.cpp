// The bottom sheet and the preview window: snap positions and window sizes by screen and business type, drags
// and taps on the sheet's handle, the tabs; and the text widgets of the editor.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Screen.h"
#include "engine/image/RenderTexture.h"
#include "engine/resources/NodeTree.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "storyboard_editor/BottomSheet.h"
#include "storyboard_editor/TextWidgets.h"
#include "tests/storyboard_editor/EditorSession.h"

namespace avm::editor_testing {
namespace {

// Checks where the bottom sheet stops, how large the preview becomes, which panels the tabs show,
// and how the bubble and input field behave. The sheet and the preview share the screen:
// DragCanvas holds the snap positions and moves the sheet, and the preview window is resized to
// match. The helpers fetch the singletons at each call, so they need a started editor. Tests for a
// given screen set screenWidth and screenHeight before startEditor(). leaveFirstScreen() taps the
// action entry, which opens the action tab with the sheet at its lower position, the starting
// point for the drags.
class SheetTest : public EditorTest {
protected:
    DragCanvas& drag() { return *Singleton<DragCanvas>::Instance(); }
    engine::RectTransform& window() { return *Singleton<view>::Instance()->windowRt; }
    float sheetY() { return drag().canvasRt->anchoredPosition().y; }
    void leaveFirstScreen() { ASSERT_TRUE(ui.tap(path("Sheet/FirstPanel/ActionEntry"))); }
};

TEST_F(SheetTest, SnapPositionsAndThePreviewFollowTheScreenAndTheBusinessType) {
    screenWidth = 1080, screenHeight = 1920;
    startEditor("3");
    leaveFirstScreen();
    // Each position is 810 minus the preview's height. On 1920 the upper one leaves 0.435 of the
    // screen, 835.2, so y is -25.2; the lower one leaves 0.618, 1186.56, so y is -376.56. A larger
    // y means a higher sheet and a smaller preview.
    EXPECT_NEAR(drag().MaxV2.y, -25.2f, 1e-3);
    EXPECT_NEAR(drag().MinV2.y, -376.56f, 1e-3);
    EXPECT_NEAR(drag().MiddleV2.y, -280.56f, 1e-3);
    EXPECT_NEAR(drag().Middle2V2.y, 19.44f, 1e-3);
    // The action tab puts the sheet low: the preview is 1186.56 high, narrowed to keep its shape.
    EXPECT_NEAR(sheetY(), -376.56f, 1e-3);
    EXPECT_NEAR(window().sizeDelta().y, 1186.56f, 1e-2);
    // The width keeps the 1080:1920 shape: 1186.56 / 1920 * 1080 = 667.44.
    EXPECT_NEAR(window().sizeDelta().x, 1186.56f / 1920 * 1080, 1e-2);
    drag().SetCanvasV2(2);
    // Argument 2 selects the upper position: 810 + 25.2 = 835.2. The second select bar and the
    // down arrow belong to this position.
    EXPECT_NEAR(window().sizeDelta().y, 835.2f, 1e-2);
    EXPECT_TRUE(ui.active(path("Sheet/SelectBar2")));
    EXPECT_FALSE(ui.active(path("Sheet/SelectBar")));
    EXPECT_TRUE(ui.active(path("Sheet/DragArea/DownImage")));
    EXPECT_FALSE(ui.active(path("Sheet/DragArea/UpImage")));
    // The layout gives the sheet's areas what the preview leaves of the screen.
    run().frames(1);
    // The height of 835.2 arrives here as the whole number 836, which leaves 1920 - 836 = 1084 for
    // the list.
    EXPECT_EQ(Singleton<ScreenAdapter>::Instance()->videoHeight, 836);
    EXPECT_EQ(Singleton<ScreenAdapter>::Instance()->m_listScene->GetComponent<engine::RectTransform>()->sizeDelta().y,
              1084);
}

TEST_F(SheetTest, ThePortraitWindowKeepsTheScreensPixelHeightOnAWideScreen) {
    screenWidth = 1536, screenHeight = 2048;
    startEditor("4");
    // h = 2048 * 1080 / 1536 = 1440: 810 wide, centred, as high as the screen in pixels.
    EXPECT_NEAR(window().sizeDelta().x, 810.0f, 1e-3);
    // Width and height use different scales here: 810 is 1440 * 9 / 16, while the height stays at
    // the 2048 screen pixels.
    EXPECT_NEAR(window().sizeDelta().y, 2048.0f, 1e-3);
    // Centring 810 in a width of 1080 leaves (1080 - 810) / 2 = 135 on the left.
    EXPECT_NEAR(window().anchoredPosition().x, 135.0f, 1e-3);
    EXPECT_EQ(Singleton<view>::Instance()->miancamer->targetTexture(), Singleton<view>::Instance()->vertical);
}

TEST_F(SheetTest, AHintTextLowersTheLowerShareOnShortScreens) {
    // Uses start() instead of startEditor() because the hint has to be in the record before
    // SetBusinessScene is sent.
    start();
    engine::Screen::setSize(1080, 1800);
    auto record = setUpRecord("4");
    record["piaHint"] = "跟着提示说";
    command("SetBusinessScene:" + record.dump());
    // Computes the positions again for the new screen size and the hint.
    drag().Init();
    // The preview gets 1 - 0.36 = 0.64 of the height: 0.64 * 1800 = 1152, so the lower position is
    // 810 - 1152 = -342.
    EXPECT_FLOAT_EQ(drag().crossMin, 0.36f);
    // H = 1800: the lower position leaves 64 % of it to the preview.
    EXPECT_NEAR(drag().MinV2.y, 810 - 0.64f * 1800, 1e-2);
}

TEST_F(SheetTest, DragsSnapByDirectionAndDistanceAndATapToggles) {
    screenWidth = 1080, screenHeight = 1920;
    startEditor("3");
    leaveFirstScreen();
    const std::string handle = path("Sheet/DragArea/Handle");
    ASSERT_NEAR(sheetY(), drag().MinV2.y, 1e-3);
    // A tap below the upper position raises the sheet; a tap at it lowers it.
    ASSERT_TRUE(ui.tap(handle));
    EXPECT_NEAR(sheetY(), drag().MaxV2.y, 1e-3);
    ASSERT_TRUE(ui.tap(handle));
    EXPECT_NEAR(sheetY(), drag().MinV2.y, 1e-3);
    // A short drag up (less than half the way) that ends with a step down falls back.
    ASSERT_TRUE(ui.drag(handle, {540, 1000}, {{540, 1100}, {540, 1090}}, {540, 1090}));
    // The way between the positions is 376.56 - 25.2 = 351.36, half of it 175.68. The drag covers
    // only 90, so its last step decides: 1100 to 1090 points down.
    EXPECT_NEAR(sheetY(), drag().MinV2.y, 1e-3);
    // The same drag ending upwards goes up.
    ASSERT_TRUE(ui.drag(handle, {540, 1000}, {{540, 1050}, {540, 1090}}, {540, 1090}));
    // The distance is again 90, but the last step from 1050 to 1090 points up.
    EXPECT_NEAR(sheetY(), drag().MaxV2.y, 1e-3);
    // A long drag is clamped at the lower position on the way and snaps there.
    ASSERT_TRUE(ui.drag(handle, {540, 1000}, {{540, 900}, {540, 200}}, {540, 200}));
    // The drag asks for 800 downwards where only 351.36 is available, hence the clamp.
    EXPECT_NEAR(sheetY(), drag().MinV2.y, 1e-3);
}

TEST_F(SheetTest, TabsShowTheirPanelMarkerAndTheShotsMarks) {
    screenWidth = 1080, screenHeight = 1920;
    startEditor("3");
    leaveFirstScreen();
    EXPECT_FALSE(ui.active(path("Sheet/FirstPanel")));
    EXPECT_TRUE(ui.active(path("Sheet/DragArea/Handle")));
    // A shot can be added only once the current one is edited and has an action.
    giveAction();
    addShot(2);
    ASSERT_TRUE(ui.tap(path("Sheet/SelectBar/FancyCameraTab")));
    EXPECT_TRUE(ui.active(path("Sheet/ActionScene")));  // refused: the new shot's actor has no action yet
    EXPECT_FALSE(ui.active(path("Sheet/FancyCameraPanel")));
    EXPECT_EQ(toast(), "请添加一个动作");

    giveAction();
    CmdU2MSubtitles lines;
    lines.actor = actor();
    lines.subtitles = "台词";
    director()->setCurFrameActorSubtitles(&lines);
    // Stores the director's current frame on the shot, so that the new lines count among the
    // shot's contents.
    editor()->SetBigJson();
    // Drops earlier messages so that the single 9999 below comes from this tap.
    run().clearMessages();
    ASSERT_TRUE(ui.tap(path("Sheet/SelectBar/LinesTab")));
    EXPECT_TRUE(ui.active(path("Sheet/LinesPanel")));
    EXPECT_FALSE(ui.active(path("Sheet/ActionScene")));
    // Marker and selected icon mean different things: the marker follows the open tab, the icons
    // show what the shot contains, here an action and lines but no effect.
    EXPECT_TRUE(ui.active(path("Sheet/SelectBar/LinesTab/Marker")));
    EXPECT_FALSE(ui.active(path("Sheet/SelectBar/ActionTab/Marker")));
    EXPECT_TRUE(ui.active(path("Sheet/SelectBar/ActionSelectedIcon")));
    EXPECT_TRUE(ui.active(path("Sheet/SelectBar/LinesSelectedIcon")));
    EXPECT_FALSE(ui.active(path("Sheet/SelectBar/EffectsSelectedIcon")));
    EXPECT_FALSE(ui.active(path("Sheet/DragArea/Handle")));
    // The lines tab has its own middle position and hides the handle.
    EXPECT_NEAR(sheetY(), drag().MiddleV2.y, 1e-3);
    ASSERT_EQ(sent("9999").size(), 1u);
    EXPECT_NE(sent("9999")[0].dump().find("unity_tab_lines"), std::string::npos);

    // The tab refused above opens now, because the shot has its action.
    ASSERT_TRUE(ui.tap(path("Sheet/SelectBar/FancyCameraTab")));
    EXPECT_TRUE(ui.active(path("Sheet/FancyCameraPanel")));
}

TEST_F(SheetTest, OpeningATabShowsItsPanelsContentAndHidesTheOthers) {
    startEditor("3");
    leaveFirstScreen();
    // Without an action the fancy camera tab would refuse to open and its row would fail.
    giveAction();
    struct Tab {
        void (ScreenAdapter::*open)();
        const char* content;
    };
    const std::vector<Tab> tabs = {
        {&ScreenAdapter::click_action, "Sheet/ActionScene/HotPanel"},
        {&ScreenAdapter::click_gifEmoji, "Sheet/EmojiPanel/EmojiContent"},
        {&ScreenAdapter::click_RoleEmoji, "Sheet/RoleEmojiPanel/RoleEmojiContent"},
        {&ScreenAdapter::click_Foreground, "Sheet/ForegroundPanel/ForegroundContent"},
        {&ScreenAdapter::click_Backgroud, "Sheet/BackgroundPanel/BackgroundContent"},
        {&ScreenAdapter::click_FancyCamera, "Sheet/FancyCameraPanel/FancyCameraContent"},
        {&ScreenAdapter::click_prop, "Sheet/PropPanel/PropContent"},
    };
    auto sheet = Singleton<ScreenAdapter>::Instance();
    for (const auto& tab : tabs) {
        (sheet.tryGet()->*tab.open)();
        // Both loops walk the same vector by reference, so equal addresses mean the same tab;
        // exactly one content may be visible after each call.
        for (const auto& other : tabs) EXPECT_EQ(ui.active(path(other.content)), &other == &tab) << tab.content << " / " << other.content;
    }
}

TEST_F(SheetTest, ThePropButtonsLooksHidingTheSheetAndRestoringANarrationShot) {
    startEditor("3");
    auto& sheet = *Singleton<ScreenAdapter>::Instance();
    struct Case { int type; bool shown, first, second; };
    // Types 1 and 2 show the button with its first or second look. Other values, such as 0 and 7,
    // hide it and put the first look back.
    for (const Case& c : {Case{2, true, false, true}, Case{1, true, true, false}, Case{0, false, true, false},
                          Case{7, false, true, false}}) {
        sheet.SetOpenPropBut(c.type);
        EXPECT_EQ(ui.active(path("Sheet/PropButton")), c.shown) << c.type;
        EXPECT_EQ(sheet.m_propBut->transform().GetChild(0).gameObject().activeSelf(), c.first) << c.type;
        EXPECT_EQ(sheet.m_propBut->transform().GetChild(1).gameObject().activeSelf(), c.second) << c.type;
    }
    // Opens the lines panel first, so that CloseEvery() has a panel to hide.
    ASSERT_TRUE(ui.tap(path("Sheet/FirstPanel/LinesEntry")));
    sheet.CloseEvery();
    for (const char* hidden : {"Sheet/DragArea/Handle", "Sheet/SelectBar", "Sheet/SelectBar2", "Sheet/LinesPanel"})
        EXPECT_FALSE(ui.active(path(hidden))) << hidden;

    giveAction();
    // The second argument 2 adds a narration shot, which brings up the narrator's input.
    addShot(2, 2);
    ASSERT_TRUE(ui.type(path("Narrator/InputField"), "开场"));
    ASSERT_TRUE(ui.tap(path("Narrator/CommitButton")));
    ASSERT_TRUE(run().pumpUntil([&] { return !ui.active(path("Narrator")); }));
    // Back to the action tab on a narration shot reopens its narration instead.
    sheet.Restore("1");
    EXPECT_TRUE(ui.active(path("Narrator")));
    EXPECT_EQ(ui.text(path("Narrator/InputField")), "开场");
    EXPECT_FALSE(ui.active(path("Sheet/ActionScene")));
}

TEST_F(SheetTest, TheBubbleFollowsAShortTextAndStopsGrowingSidewaysAt840) {
    startEditor("3");
    auto tree = engine::NodeTree::read(engine::NodeTree::parse(R"({
      "name": "Bubble", "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [100, 50] } },
        { "type": "Image" }, { "type": "ContentSizeFitter" }, { "type": "TextLimiter" } ],
      "children": [ { "name": "Text", "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [100, 70] } },
        { "type": "Text", "fields": { "text": "x" } } ] } ] })"));
    auto bubble = engine::Instantiate(*tree, &editor()->gameObject().transform());
    auto fitter = bubble->GetComponent<engine::ContentSizeFitter>();
    float width = 840;
    // Replaces text measuring, so the test sets the width itself through the captured variable.
    engine::Engine::current().service<engine::TextMetrics>().measure = [&](const engine::Text&) { return width; };
    using Fit = engine::ContentSizeFitter::FitMode;
    run().frames(2);
    EXPECT_EQ(fitter->horizontalFit, Fit::PreferredSize);
    EXPECT_EQ(fitter->verticalFit, Fit::PreferredSize);
    // 840 is still within the limit; 841 is the first width beyond it. The fitter then lets go of
    // the width, which is pinned at 840, while the height keeps following the text.
    width = 841;
    run().frames(1);
    EXPECT_EQ(fitter->horizontalFit, Fit::Unconstrained);
    EXPECT_EQ(fitter->verticalFit, Fit::PreferredSize);
    EXPECT_EQ(bubble->GetComponent<engine::RectTransform>()->sizeDelta().x, 840);
    // The function refers to the local width, so it has to be removed before the test returns.
    engine::Engine::current().service<engine::TextMetrics>().measure = nullptr;
}

TEST_F(SheetTest, AClickOnAFocusedInputFieldStartsEditingAgain) {
    startEditor("3");
    giveAction();
    ASSERT_TRUE(ui.tap(path("UIScene/AddLinesButton")));
    const std::string field = path("CurLines/LinesPanel/InputField");
    ASSERT_TRUE(ui.tap(field));
    auto input = editor()->m_curLinesObj->transform().Find("LinesPanel/InputField")->gameObject().GetComponent<engine::InputField>();
    ASSERT_TRUE(input->isFocused());
    // Takes the focus away without clicking elsewhere, which leaves the event system's selection
    // as it was.
    input->DeactivateInputField();
    ASSERT_FALSE(input->isFocused());
    // The event system still has the field selected: only the re-selection of the click gives it focus again.
    ASSERT_TRUE(ui.tap(field));
    EXPECT_TRUE(input->isFocused());
    EXPECT_TRUE(log.contains("OnSelect:InputField"));
}

}  // namespace
}  // namespace avm::editor_testing
