// The editor's set-up end to end: the module against the sample server, from the scene switch to the character
// in place with the panel of the business type open.
#include <gtest/gtest.h>

#include "avatar_editor/AvatarCanvasDirector.h"
#include "engine/core/Transform.h"
#include "tests/avatar_editor/EditorSession.h"

namespace avm::editor_testing {
namespace {

class DirectorSetUpTest : public EditorTest {};

TEST_F(DirectorSetUpTest, AClothingSetUpFetchesTheConfigurationBuildsTheCharacterOutOfViewAndOpensTheWardrobe) {
    startEditor();
    // Drops what start-up and the scene switch asked for, so the lookups below find only requests
    // of the set-up.
    server->clearRequests();
    setUp(setUpRecord("20"));
    // The character object exists before overBool is set. Waiting for the object alone stops in
    // between, while it is still parked.
    ASSERT_TRUE(session().pumpUntil([&] { return director()->roleModel.alive(); }));
    // Built, but parked until every download is done.
    EXPECT_EQ(director()->roleModel->transform().position().y, 100);
    EXPECT_FALSE(director()->overBool);
    ASSERT_TRUE(waitReady());
    EXPECT_EQ(director()->roleModel->transform().position().y, 0);

    const auto requests = server->requests();
    // Returns the first request whose path ends with the suffix. A miss is recorded with
    // ADD_FAILURE because the ASSERT macros need a function returning void; the empty request then
    // lets the test run on.
    auto find = [&](const std::string& suffix) {
        for (const auto& r : requests)
            if (r.path.ends_with(suffix)) return r;
        ADD_FAILURE() << "no request " << suffix;
        return avm::tools::RecordedRequest{};
    };
    const auto oss = find("/open/v1.8.2/getOssConfig");
    // The configuration is fetched without a token, while the debug-user query carries the one
    // from the set-up record.
    EXPECT_FALSE(oss.hasToken);
    const auto debugUser = find("/auth/V1.9.0/user/testDebugUser");
    EXPECT_EQ(debugUser.token, EditorSession::kToken);

    EXPECT_TRUE(ui.active("MainCanvas/ClothingPanel"));
    EXPECT_TRUE(ui.active("MainCanvas/DirectorControls/CloseButton"));
    const auto done = session().withId("1201");
    ASSERT_EQ(done.size(), 1u);
    // The outer parentheses keep the commas inside the braces from being taken as further macro
    // arguments.
    EXPECT_EQ(done[0]["data"], (nlohmann::json{{"content", "确定"}, {"enable", "1"}}));
    EXPECT_EQ(director()->businessType, "20");
}

TEST_F(DirectorSetUpTest, EachBusinessTypeOpensItsPanelAndSendsItsDoneButtonState) {
    struct Row {
        const char* type;
        const char* panel;
        const char* doneId;  // nullptr: no done-button message
        nlohmann::json done;
        bool closeButton;
    };
    // Type "30" has no done button, so its empty done value is never compared. Type "50" starts
    // with the button disabled and without a caption.
    const Row rows[] = {
        {"10", "MainCanvas/FacePanel", "1200", {{"content", "确定"}, {"enable", "1"}}, true},
        {"20", "MainCanvas/ClothingPanel", "1201", {{"content", "确定"}, {"enable", "1"}}, true},
        {"30", "MainCanvas/ActionPanel", nullptr, {}, false},
        {"50", "MainCanvas/EmojiSetPanel", "1203", {{"content", ""}, {"enable", "0"}}, false},
    };
    // The full list, so that each row also checks that the other three panels are closed.
    const char* panels[] = {"MainCanvas/FacePanel", "MainCanvas/ClothingPanel", "MainCanvas/ActionPanel",
                            "MainCanvas/EmojiSetPanel"};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        EditorSession run(server, folder.path() / row.type);
        ASSERT_TRUE(run.start());
        run.setUp(run.setUpRecord(row.type));
        // The face and expression editors stop the blinking after a while; the others leave it on.
        ASSERT_TRUE(run.pumpUntil([&] { return run.director()->avatarModel.alive(); }));
        // Checked as soon as the model exists and not after waitReady(), because a delayed call
        // counts as pending only until it has run.
        const bool blinkCloses = std::string(row.type) == "10" || std::string(row.type) == "50";
        EXPECT_EQ(run.director()->avatarModel->IsInvoking("CloseBlink"), blinkCloses);
        ASSERT_TRUE(run.waitReady());
        for (const char* panel : panels) EXPECT_EQ(ui.active(panel), std::string(panel) == row.panel) << panel;
        EXPECT_EQ(ui.active("MainCanvas/DirectorControls/CloseButton"), row.closeButton);
        EXPECT_FALSE(ui.active("MainCanvas/DirectorControls/ShowButton"));
        // Goes through all three ids, so a message belonging to another editor fails the row too.
        // The null check has to come first: comparing a std::string with a null pointer is
        // undefined.
        for (const char* id : {"1200", "1201", "1203"}) {
            const auto sent = run.withId(id);
            if (row.doneId && std::string(id) == row.doneId) {
                ASSERT_EQ(sent.size(), 1u);
                EXPECT_EQ(sent[0]["data"], row.done);
            } else {
                EXPECT_TRUE(sent.empty()) << id;
            }
        }
        auto d = run.director();
        EXPECT_EQ(d->businessType, row.type);
        if (std::string(row.type) == "50") {
            // The sample character has set expression 3: its slot shows as set, the count is one, and the
            // camera turns to the head.
            EXPECT_EQ(ui.text("MainCanvas/EmojiSetPanel/EmojiSetTagText"), "已设定习惯表情 <color=#EEB606>1/22</color>");
            EXPECT_FALSE(ui.active("MainCanvas/EmojiSetPanel/EmojiSlots/EmojiSlot3/Empty"));
            EXPECT_TRUE(ui.active("MainCanvas/EmojiSetPanel/EmojiSlots/EmojiSlot4/Empty"));
            EXPECT_EQ(d->sceneCamera, SceneBCameraEnum::Head);
        }
    }
}

TEST_F(DirectorSetUpTest, ARepeatedSetUpReplacesTheFirstCharacterAndItsPanel) {
    startEditor();
    setUp(setUpRecord("20", "10"));
    ASSERT_TRUE(waitReady());
    // These references are kept across the second set-up, since the director's own fields will
    // then point to the new character.
    const auto first = director()->roleModel;
    const auto firstModel = director()->avatarModel;

    // Business type and gender both change, so values left over from the first set-up cannot pass
    // the checks below.
    setUp(setUpRecord("10", "20"));
    ASSERT_TRUE(waitReady());
    EXPECT_FALSE(first.alive());
    EXPECT_FALSE(firstModel.alive());
    EXPECT_EQ(engine::FindObjectsOfType<AvatarModel>().size(), 1u);
    EXPECT_EQ(director()->avatarModel->roleGender, "20");
    EXPECT_EQ(director()->businessType, "10");
    EXPECT_TRUE(ui.active("MainCanvas/FacePanel"));
    // The log covers the whole test, so two lines mean one success for each set-up.
    EXPECT_EQ(log.count("SetBusinessSceneB  执行成功"), 2u);
}

// A description with a value the module cannot read (out of range, of the wrong kind, nested past any field)
// fails the set-up: no character, no done button, and finishing hands back no description to save.
TEST_F(DirectorSetUpTest, AnUnreadableDescriptionFailsTheSetUpAndFinishingSendsNothing) {
    // Spliced in as text: writing a deeply nested value with the JSON library recurses once per level.
    auto withBody = [](const std::string& body) {
        auto d = nlohmann::json::parse(sampleDescription());
        d["body"] = "BODY";
        std::string text = d.dump();
        // Six characters are "BODY" with its two quotes, so the whole string value is swapped for
        // raw text, which may be any kind of JSON value. The key is lower case and does not match
        // the search.
        return text.replace(text.find("\"BODY\""), 6, body);
    };
    // Still well-formed JSON: 20000 arrays inside one another, the innermost empty.
    std::string deep = std::string(20000, '[') + std::string(20000, ']');
    auto outOfRange = nlohmann::json::parse(sampleDescription());
    // Above 2147483647, the largest signed 32-bit number, yet valid JSON, so parsing the text
    // succeeds and the value itself is what cannot be read.
    outOfRange["body"]["headSkin"]["materialIndex"] = 3000000000LL;
    const std::pair<const char*, std::string> cases[] = {
        {"materialIndex 3000000000", outOfRange.dump()},
        {"body of the wrong kind", withBody(R"("string")")},
        {"very deep body", withBody(deep)},
    };
    for (const auto& [label, text] : cases) {
        SCOPED_TRACE(label);
        EditorSession run(server, folder.path() / label);
        ASSERT_TRUE(run.start());
        auto record = run.setUpRecord("20");
        record["roleAvatarDataJson"] = text;
        run.setUp(record);
        // A fixed time, because no character will become ready to wait for.
        run.advance(3);
        EXPECT_TRUE(log.contains("SetBusinessSceneB  执行失败"));
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "the avatar description cannot be read"));
        EXPECT_FALSE(run.director()->roleModel);
        EXPECT_FALSE(run.has("1201"));
        run.command("FinishPanel:{}");
        run.advance(3);
        EXPECT_FALSE(run.has("1251"));
    }
}

// A second set-up starts from an empty cart and the default finishing pose.
TEST_F(DirectorSetUpTest, ARepeatedSetUpStartsWithAnEmptyCartAndTheDefaultPose) {
    startEditor();
    auto record = setUpRecord("20");
    record["actionData2"] = R"({"actionId":"12","actionY":5})";
    setUp(record);
    ASSERT_TRUE(waitReady());
    // This and the check on the cart below prove that there is something to reset. Without them
    // the last two expectations could pass on a director that never held a pose or a product.
    ASSERT_TRUE(director()->defaultActionRecord);
    auto product = std::make_shared<Product>();
    product->avatarModule = std::make_shared<AvatarModuleData>();
    product->avatarModule->moduleType = "13";
    product->taProduct = std::make_shared<TaProduct>();
    product->taProduct->flag = productflag::Coins;
    director()->AddShopping(product);
    ASSERT_FALSE(director()->products.empty());
    setUp(setUpRecord("20"));
    ASSERT_TRUE(waitReady());
    EXPECT_TRUE(director()->products.empty());
    EXPECT_FALSE(director()->defaultActionRecord);
}

TEST_F(DirectorSetUpTest, AnUnknownGenderBuildsNothingWarnsAndStillSucceeds) {
    startEditor();
    setUp(setUpRecord("20", "30"));
    // Waits for the success line instead of waitReady(), since no character is built. The further
    // second leaves time for one to appear by mistake.
    ASSERT_TRUE(session().pumpUntil([&] { return log.contains("SetBusinessSceneB  执行成功"); }));
    session().advance(1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "no character for the gender \"30\""));
    EXPECT_FALSE(director()->roleModel);
    EXPECT_TRUE(director()->businessType.empty());
    EXPECT_FALSE(ui.active("MainCanvas/ClothingPanel"));
}

TEST_F(DirectorSetUpTest, QuittingTheModuleInTheEditorLogsNoError) {
    {
        // The inner scope destroys the session before the log is read, so lines written while
        // quitting are included. The log belongs to the fixture and outlives it.
        EditorSession run(server, folder.path() / "quit");
        ASSERT_TRUE(run.start());
        run.setUp(run.setUpRecord("20"));
        ASSERT_TRUE(run.waitReady());
    }
    for (const auto& line : log.lines()) EXPECT_LT(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(DirectorSetUpTest, ADebugUserSeesActionLinesOnScreen) {
    // Has to be in place before the set-up, which is when the debug-user query is sent. The 1 in
    // data arrives as logUser.
    server->overrideReply("/auth/V1.9.0/user/testDebugUser", R"({"code":"200","message":"ok","data":1})");
    startEditor();
    setUp(setUpRecord("20"));
    ASSERT_TRUE(waitReady());
    EXPECT_EQ(director()->logUser, 1);
    session().command(R"(SceneBPlayAction:{"actionId":"12","positionX":1.5,"rotationY":30,"actionY":10})");
    ASSERT_TRUE(session().pumpUntil([&] { return ui.active("MainCanvas/DirectorControls/logTips"); }));
    // positionY and positionZ are not in the command and show as 0.
    EXPECT_EQ(ui.text("MainCanvas/DirectorControls/logTips/Text"), "actionId:12 pX:1.5 pY:0 pZ:0 rY:30 aY:10");
}

#ifndef NDEBUG
// Debug builds only: the developer's set-up from settings and files, with no token unless one is set.
TEST_F(DirectorSetUpTest, TheDevelopersSetUpReadsItsSettingsAndTheDescriptionFile) {
    startEditor();
    // A reference into the director itself, so the values set here are the ones its set-up reads.
    // It stays valid as long as the scene does.
    auto& dev = director()->developerSettings;
    dev.accessPoint = server->baseUrl();
    dev.avatarRoleId = "7";
    dev.businessType = "20";
    dev.roleGender = "10";
    dev.avatarDataFile = (fs::path(AVM_SOURCE_DIR) / "samples" / "avatar" / "description.json").string();
    server->clearRequests();
    // Called directly, with no host command and no record; the description comes from the file
    // named above.
    director()->executeSetBusinessSceneB();
    ASSERT_TRUE(waitReady());
    EXPECT_TRUE(session().has("1201"));
    EXPECT_TRUE(director()->avatarModel->roleAvatarData->jacket);
    // No token was set in the settings, so every request since the list was cleared must go out
    // without one.
    for (const auto& r : server->requests()) EXPECT_TRUE(r.token.empty()) << r.path;
}
#endif

}  // namespace
}  // namespace avm::editor_testing
