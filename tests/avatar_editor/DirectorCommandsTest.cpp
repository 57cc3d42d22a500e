// The director's host commands and buttons once the editor is set up: actions held until the character is
// ready, the yaw rules, the habitual-action yaw message, the collapse buttons, camera views and the toast.
#include <gtest/gtest.h>

#include "avatar_editor/AvatarCanvasDirector.h"
#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "avatar_editor/ActionPanelView.h"
#include "tests/avatar_editor/EditorSession.h"

namespace avm::editor_testing {
namespace {

float yawOf(const engine::Ref<engine::GameObject>& go) { return go->transform().localEulerAngles().y; }

class DirectorCommandsTest : public EditorTest {};

TEST_F(DirectorCommandsTest, AnActionBeforeTheCharacterIsReadyIsHeldAndOnlyTheLastIsPlayedWhenItIs) {
    startEditor();
    setUp(setUpRecord("20"));
    session().command(R"(SceneBPlayAction:{"actionId":"4718","actionY":5})");
    session().command(R"(SceneBPlayAction:{"actionId":"12","actionY":10,"rotationY":30})");
    session().frames(2);
    EXPECT_EQ(log.count("SceneBPlayAction  执行失败"), 2u);
    ASSERT_FALSE(director()->overBool);
    ASSERT_TRUE(waitReady());
    ASSERT_TRUE(session().pumpUntil([&] { return bodyClip(*director()->avatarModel) == "12"; }));
    // Outside the action editor the yaw is the action's plus the character's.
    EXPECT_NEAR(yawOf(director()->roleModel), 40, 1e-3);
    EXPECT_FALSE(director()->tempAction);

    // Once ready, an action plays at once; an expression index that is not a number sets none and the
    // command still succeeds.
    session().command(R"(SceneBPlayAction:{"actionId":"4718","emojiId":"smile","rotationY":15})");
    ASSERT_TRUE(session().pumpUntil([&] { return bodyClip(*director()->avatarModel) == "4718"; }));
    EXPECT_NEAR(yawOf(director()->roleModel), 15, 1e-3);
    EXPECT_EQ(log.count("SceneBPlayAction  执行成功"), 1u);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "no expression for emojiId \"smile\""));
}

TEST_F(DirectorCommandsTest, TheActionEditorTakesTheActionYawOrTheCharacterYawWhenItIsZero) {
    startEditor();
    setUp(setUpRecord("30"));
    ASSERT_TRUE(waitReady());
    struct Row {
        const char* body;
        float yaw;
    };
    const Row rows[] = {
        {R"({"actionId":"12","actionY":0,"rotationY":25})", 25},
        {R"({"actionId":"12","actionY":10,"rotationY":25})", 10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.body);
        session().command(std::string("SceneBPlayAction:") + row.body);
        session().frames(2);
        EXPECT_NEAR(yawOf(director()->roleModel), row.yaw, 1e-3);
    }
}

TEST_F(DirectorCommandsTest, ClosingAHabitualActionSlotReportsTheYawUnlessNoSlotIsNamed) {
    startEditor();
    setUp(setUpRecord("30"));
    ASSERT_TRUE(waitReady());
    session().command(R"(SceneBPlayAction:{"actionId":"12","actionY":33.5})");
    session().frames(2);
    session().clearMessages();

    session().command(R"(SendRoleEulerAnglesY:{"actionIndex":""})");
    session().command("SendRoleEulerAnglesY:{}");
    session().frames(2);
    EXPECT_FALSE(session().has("1502"));

    // The style bar goes back to the standard look.
    auto style = director()->actionPanelView->ActionStyle;
    auto rect = [&](int i) { return style->transform().GetChild(i).gameObject().GetComponent<engine::RectTransform>(); };
    auto button = [&](int i) { return style->transform().GetChild(i).gameObject().GetComponent<engine::Button>(); };
    rect(0)->setAnchoredPosition({115.5f, 0});
    button(1)->setInteractable(true);
    button(2)->setInteractable(false);

    session().command(R"(SendRoleEulerAnglesY:{"actionIndex":"25"})");
    session().frames(2);
    const auto yaw = session().withId("1502");
    ASSERT_EQ(yaw.size(), 1u);
    EXPECT_EQ(yaw[0]["data"], "33.5");
    EXPECT_EQ(rect(0)->anchoredPosition().x, -115.5f);
    EXPECT_FALSE(button(1)->interactable());
    EXPECT_TRUE(button(2)->interactable());
    // A handler without a result counts as not successful, without the failure line.
    EXPECT_FALSE(log.contains("SendRoleEulerAnglesY  执行"));
}

TEST_F(DirectorCommandsTest, CollapsingShowsTheWholeCharacterAndOpeningAgainReturnsToTheLastView) {
    startEditor();
    setUp(setUpRecord("20", "10"));
    ASSERT_TRUE(waitReady());
    auto d = director();
    d->MoveCamera(SceneBCameraEnum::Jacket);
    session().advance(0.4);
    const auto camera = [&] { return d->mainCamera->transform().localPosition(); };
    EXPECT_NEAR(camera().z, 3.4, 1e-4);  // the male body's jacket view

    ASSERT_TRUE(ui.tap("MainCanvas/DirectorControls/CloseButton"));
    session().advance(0.4);
    EXPECT_NEAR(camera().z, 4.18, 1e-4);
    EXPECT_EQ(d->sceneCamera, SceneBCameraEnum::Jacket);
    EXPECT_FALSE(ui.active("MainCanvas/ClothingPanel"));
    EXPECT_TRUE(ui.active("MainCanvas/DirectorControls/ShowButton"));
    EXPECT_FALSE(d->sceneLight->isLit());
    EXPECT_TRUE(d->sceneLight2->isLit());
    EXPECT_FALSE(session().has("1505"));  // only the action editor reports it

    ASSERT_TRUE(ui.tap("MainCanvas/DirectorControls/ShowButton"));
    session().advance(0.4);
    EXPECT_NEAR(camera().z, 3.4, 1e-4);
    EXPECT_NEAR(camera().y, 1.47, 1e-4);
    EXPECT_TRUE(ui.active("MainCanvas/ClothingPanel"));
    EXPECT_TRUE(ui.active("MainCanvas/DirectorControls/CloseButton"));
    EXPECT_TRUE(d->sceneLight->isLit());
    EXPECT_FALSE(d->sceneLight2->isLit());
}

TEST_F(DirectorCommandsTest, TheBackViewTurnsTheCharacterAndTheMainViewKeepsTheActionEditorsYaw) {
    startEditor();
    setUp(setUpRecord("30", "20"));
    ASSERT_TRUE(waitReady());
    auto d = director();
    d->MoveCamera(SceneBCameraEnum::Back);
    session().advance(0.4);
    EXPECT_NEAR(yawOf(d->roleModel), 180, 1e-3);
    EXPECT_NEAR(d->mainCamera->transform().localPosition().y, 2, 1e-4);  // female back view
    d->MoveCamera(SceneBCameraEnum::Head);
    session().advance(0.4);
    EXPECT_NEAR(yawOf(d->roleModel), 0, 1e-3);

    // The action editor turns the character; its main view leaves that turn alone.
    d->roleModel->transform().setLocalEulerAngles({0, 70, 0});
    d->MoveCamera(SceneBCameraEnum::Main);
    session().advance(0.4);
    EXPECT_NEAR(yawOf(d->roleModel), 70, 1e-3);
    EXPECT_EQ(d->sceneCamera, SceneBCameraEnum::Head);
    // Collapsing the action editor reports it to the host, and so does opening it again.
    d->CloseButtonAction();
    d->ShowButtonAction();
    EXPECT_EQ(session().withId("1505").size(), 1u);
    EXPECT_EQ(session().withId("1504").size(), 1u);
}

TEST_F(DirectorCommandsTest, TheCharactersPaintingStyleMovesTheDirectorsSwitch) {
    startEditor();
    setUp(setUpRecord("20"));
    ASSERT_TRUE(waitReady());
    auto knob = [&] {
        return director()->ChangeStyle->transform().GetChild(0).gameObject().GetComponent<engine::RectTransform>();
    };
    director()->avatarModel->ChangeStyle2(true);
    EXPECT_EQ(knob()->anchoredPosition().x, 77.0f);
    director()->avatarModel->ChangeStyle2(false);
    EXPECT_EQ(knob()->anchoredPosition().x, -77.0f);
}

TEST_F(DirectorCommandsTest, AWarningShowsForEightTenthsOfASecondFromTheLatestOne) {
    startEditor();
    auto d = director();
    d->display_Warning("first");
    session().advance(0.5);
    d->display_Warning("second");
    EXPECT_EQ(ui.text("MainCanvas/DirectorControls/warnLog/Text"), "second");
    session().advance(0.6);
    EXPECT_TRUE(ui.active("MainCanvas/DirectorControls/warnLog"));
    session().advance(0.3);
    EXPECT_FALSE(ui.active("MainCanvas/DirectorControls/warnLog"));
    // Debug lines stay off for a user who is not a debug user.
    d->display_Log("hidden");
    EXPECT_FALSE(ui.active("MainCanvas/DirectorControls/logTips"));
}

}  // namespace
}  // namespace avm::editor_testing
