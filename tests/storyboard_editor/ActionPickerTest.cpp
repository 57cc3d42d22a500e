// The action tab through the UI against the sample server: the tag levels and groups, the hot, recent and search
// lists, and what choosing an action sends (the director's action, the camera-move and prop requests, 9999 and
// 1102) and stores on the shot.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/InputField.h"
#include "storyboard_editor/ActionLists.h"
#include "storyboard_editor/CameraMovePanel.h"
#include "tests/storyboard_editor/PanelsSession.h"

namespace avm::editor_panels_testing {
namespace {

using engine::Vector3;

// Drives the action tab by tapping paths in the UI, then checks what the UI shows, which requests
// the sample server recorded, and what the current frame and the stored shot hold. Replies arrive
// some frames after a tap, so each test pumps until an object or a request count appears before it
// asserts on the result. The helpers build paths or look up the live singleton and keep no state
// of their own.
class ActionPickerTest : public PanelsTest {
protected:
    std::string tag(const std::string& id) { return std::string(kAction) + "/FirstTags/Tag" + id; }
    // The preset number in the object name is not the number the shot stores: tapping FancyCamera3
    // stores m_fancyCamera 2. An active cover means the current action does not allow that preset,
    // and a tap on it ends in a warning.
    std::string cover(int preset) {
        return std::string(kMoves) + "/FancyCamera" + std::to_string(preset) + "/Cover";
    }
    engine::Ref<engine::InputField> field() { return Singleton<ActionLists>::Instance()->findInputField; }
    std::string findContent() { return std::string(kAction) + "/FindPanel/Results/FindContent"; }
};

// The two lists are kept differently. A hot list that holds actions is not fetched again when its
// button is tapped, while the recent list is requested at each tap on the history button. Two
// history taps and one hot tap therefore leave the counts at 2 and 1.
TEST_F(ActionPickerTest, TheTagTreeBuildsTheFirstRowAndTheHotListIsFetchedOnceTheRecentListAtEveryOpening) {
    startEditor();
    // The tag tree and the hot list are replies of their own: wait for both to be built.
    ASSERT_TRUE(run().pumpUntil([&] {
        return ui.exists(tag("2") + "/Button/Text") &&
               ui.exists(std::string(kAction) + "/HotPanel/HotContent/HotGroup2/Action5002");
    }));
    EXPECT_EQ(ui.text(tag("1") + "/Button/Text"), "日常");
    EXPECT_EQ(ui.text(tag("2") + "/Button/Text"), "情绪");
    EXPECT_TRUE(ui.active(std::string(kAction) + "/HotPanel"));
    EXPECT_FALSE(ui.active(std::string(kAction) + "/ListArea"));
    EXPECT_EQ(ui.text(std::string(kAction) + "/HotPanel/HotContent/hotActionHeadLine(Clone)/Text"), "热门");
    EXPECT_TRUE(ui.exists(std::string(kAction) + "/HotPanel/HotContent/HotGroup2/Action5002"));
    // The whole path is given here, so the check also covers the /auth prefix and the version. The
    // counts below name only the last part.
    auto hot = lastRequest("/auth/v1.8.2/action/selectHotActionGroupNewList");
    EXPECT_EQ(hot.query, "screenType=3");
    EXPECT_EQ(hot.token, "sample-user-token");

    ASSERT_TRUE(tapAndSettle(std::string(kAction) + "/HistoryButton"));
    ASSERT_TRUE(tapAndSettle(std::string(kAction) + "/HistoryButton"));
    ASSERT_TRUE(tapAndSettle(std::string(kAction) + "/HotButton/Button"));
    ASSERT_TRUE(run().pumpUntil([&] { return Singleton<ActionLists>::Instance()->historyActionObj.size() == 1; }));
    EXPECT_EQ(server->count("/selectHotActionGroupNewList"), 1u);
    EXPECT_EQ(server->count("/selectRecentActionList"), 2u);
    EXPECT_EQ(lastRequest("/selectRecentActionList").query, "screenType=3&relationType=10");
    // The recent list is rebuilt, not appended to.
    EXPECT_EQ(Singleton<ActionLists>::Instance()->historyActionObj.size(), 1u);
    // Opening the hot list hides the history panel although its items stay built, and the bold
    // label marks which list is open.
    EXPECT_FALSE(ui.active(std::string(kAction) + "/HistoryPanel"));
    EXPECT_EQ(ui.fontStyle(std::string(kAction) + "/HotButton/Button/Text"), engine::FontStyle::Bold);
}

// Tapping tag 1 sends labelId 11, the id of its first child, and marks that child in the second
// row. No second tap is needed before the list arrives.
TEST_F(ActionPickerTest, AFirstLevelTagAsksForItsFirstChildsListAndASingleGroupOpensUnfolded) {
    startEditor();
    ASSERT_TRUE(tapAndSettle(tag("1") + "/Button"));
    ASSERT_TRUE(run().pumpUntil([&] { return ui.exists(std::string(kGroup) + "/Action5001"); }));
    const auto list = lastRequest("/auth/v1.7.4/action/findListByLabelId");
    EXPECT_EQ(list.method, "POST");
    // The body is compared as text, so the key order and the value types count: a quoted "11"
    // would fail just as a missing key would.
    EXPECT_EQ(list.body, R"({"labelId":11,"pageNum":1,"pageSize":300,"screenType":3})");
    EXPECT_TRUE(list.hasToken);
    EXPECT_FALSE(ui.active(std::string(kAction) + "/HotPanel"));
    EXPECT_TRUE(ui.active(std::string(kAction) + "/ListArea"));
    EXPECT_EQ(ui.colour(tag("1") + "/Button/Text"), "#272E36FF");
    EXPECT_EQ(ui.colour(tag("2") + "/Button/Text"), "#AFB7C5FF");
    const std::string second = std::string(kAction) + "/ListArea/SecondTags/Tag";
    // The second row shows its choice by bold type and a selection image, where the first row was
    // checked by text colour.
    EXPECT_EQ(ui.fontStyle(second + "11/Button/Text"), engine::FontStyle::Bold);
    EXPECT_TRUE(ui.active(second + "11/ImageForSelect"));
    EXPECT_EQ(ui.fontStyle(second + "12/Button/Text"), engine::FontStyle::Normal);
    EXPECT_FALSE(ui.active(std::string(kAction) + "/ListArea/Drawable"));
    // Marks of the items: the props mark and first badge of 5001, the person's ban of 5002.
    EXPECT_TRUE(ui.active(std::string(kGroup) + "/Action5001/PropMark"));
    EXPECT_TRUE(ui.active(std::string(kGroup) + "/Action5001/Badges/Badge1"));
    EXPECT_FALSE(ui.active(std::string(kGroup) + "/Action5002/PropMark"));
    EXPECT_TRUE(ui.active(std::string(kGroup) + "/Action5002/BanCover"));
    // The cover lies on the item and takes the tap itself, so the user gets a warning about the
    // character.
    ASSERT_TRUE(tap(std::string(kGroup) + "/Action5002/BanCover"));
    EXPECT_EQ(editor()->lastWarning, "该动作不支持当前角色");

    // The title folds the group and opens it again.
    const std::string title = std::string(kAction) + "/ListArea/Groups/Group111/Title/";
    ASSERT_TRUE(tap(title + "Text"));
    EXPECT_FALSE(ui.active(kGroup));
    EXPECT_EQ(ui.icon(title + "Button"), "Group_DOWN");
    ASSERT_TRUE(tap(title + "Button"));
    EXPECT_TRUE(ui.active(kGroup));
}

// One tap has to write the action and its camera pose into the frame, mark the shot as edited, and
// send two queries: which camera moves the action allows and which props go with it. The covers of
// the move presets are then set from the first reply.
TEST_F(ActionPickerTest, ChoosingAnActionPlaysItWithItsCameraPoseAndAsksForItsMovesAndProps) {
    startEditor();
    ASSERT_TRUE(tapAndSettle(tag("1") + "/Button"));
    ASSERT_TRUE(run().pumpUntil([&] { return ui.exists(std::string(kGroup) + "/Action5001"); }));
    // Drops the messages from opening the editor and the list, so that the usage event and the
    // 1102 message checked below come from this one tap.
    run().clearMessages();
    ASSERT_TRUE(tap(actionItem(kGroup, "5001")));
    ASSERT_TRUE(run().pumpUntil([&] { return ui.exists(std::string(kProps) + "/PropContent/Prop2001"); }));
    // The wait above ends with the prop item and says nothing about the camera-move reply.
    // Settling lets that one be handled too before the covers are read.
    settle();

    EXPECT_EQ(frameActor().m_action, std::optional<std::string>("5001"));
    EXPECT_EQ(frameActor().m_cameraPos, (Vector3{0.1f, 1.2f, 2.5f}));
    ASSERT_TRUE(VideoEditor::actionData(editor()->m_curObj));
    // The edited mark has to be in the stored frame and in the director's current frame, since the
    // two are separate objects and could drift apart.
    EXPECT_EQ(storedFrame()._isData, std::optional<std::string>("已修改"));
    EXPECT_EQ(storedFrame().m_CameraInfo.m_CameraRot, (Vector3{5, 180, 0}));
    EXPECT_EQ(director()->m_curFrame->_isData, std::optional<std::string>("已修改"));

    const auto moves = lastRequest("/open/v1.5.9/action/getCameraByActionModelId");
    EXPECT_EQ(moves.query, "actionModelId=5001&screenType=3");
    // The /open address is called without the user token, unlike the /auth request for the tag's
    // list.
    EXPECT_FALSE(moves.hasToken);
    EXPECT_EQ(lastRequest("/open/V1.6.8/actionItemBase/findItemModelNew").query, "actionId=5001&personModelId=1001");
    // The reply allows the first and third presets.
    EXPECT_FALSE(ui.active(cover(1)));
    EXPECT_TRUE(ui.active(cover(2)));
    EXPECT_FALSE(ui.active(cover(3)));
    ASSERT_TRUE(tap(cover(2)));
    EXPECT_EQ(editor()->lastWarning, "当前动作不支该运镜");

    const auto events = usageEvents("unity_click_action");
    ASSERT_EQ(events.size(), 1u);
    // classifyName joins three parts with commas, beginning with the name of the first-level tag,
    // here 日常.
    EXPECT_EQ(events[0], (nlohmann::json{{"actionName", "挥手"}, {"classifyName", "日常,问候,挥手类"}}));
    const auto done = run().withId("1102");
    ASSERT_FALSE(done.empty());
    EXPECT_EQ(done.back()["data"], (nlohmann::json{{"content", "确定"}, {"enable", "1"}}));
    EXPECT_TRUE(ui.active(std::string(kGroup) + "/Action5001/BG"));
    // The chosen item swaps its two backgrounds, BG on and BG2 off, so both are checked.
    EXPECT_FALSE(ui.active(std::string(kGroup) + "/Action5001/BG2"));
    EXPECT_EQ(ui.colour(std::string(kGroup) + "/Action5001/Text"), "#272E36FF");
}

// Gives the shot a prop and a camera move under action 5001, then chooses 5002. The ASSERT lines
// before the change matter: without them the later checks for an empty prop and move 0 would also
// pass on a shot that never had either.
TEST_F(ActionPickerTest, AnotherActionLeavesNeitherTheOldPropNorTheOldCameraMoveInTheStoredShot) {
    startEditor();
    ASSERT_TRUE(tapAndSettle(tag("1") + "/Button"));
    ASSERT_TRUE(run().pumpUntil([&] { return ui.exists(std::string(kGroup) + "/Action5001"); }));
    ASSERT_TRUE(tap(actionItem(kGroup, "5001")));
    ASSERT_TRUE(run().pumpUntil([&] { return ui.exists(std::string(kProps) + "/PropContent/Prop2001"); }));
    settle();
    ASSERT_TRUE(tapAndSettle(std::string(kProps) + "/PropContent/Prop2001/Icon"));
    ASSERT_TRUE(tapAndSettle(std::string(kMoves) + "/FancyCamera3/Button"));
    ASSERT_EQ(storedActor().m_propID, std::optional<std::string>("2001"));
    ASSERT_EQ(storedActor().m_fancyCamera, 2);

    ASSERT_TRUE(tapAndSettle(actionItem(kGroup, "5002")));
    EXPECT_EQ(storedActor().m_action, std::optional<std::string>("5002"));
    // An unset value and an empty text both count as no prop, so the check accepts either.
    EXPECT_EQ(storedActor().m_propID.value_or(""), "");
    EXPECT_EQ(storedActor().m_fancyCamera, 0);
    EXPECT_EQ(frameActor().m_fancyCamera, 0);
    // The prop must leave the character object as well as the data; otherwise the scene would show
    // something the shot no longer holds.
    EXPECT_FALSE(actor()->Prop);
    EXPECT_FALSE(ui.exists(std::string(kProps) + "/PropContent/Prop2001"));
    // A second tap on a chosen move takes it back, so the panel must not go on remembering the
    // move of the former action.
    EXPECT_FALSE(Singleton<CameraMovePanel>::Instance()->m_lastfancyCameraObj);
}

// A search starts in two ways: ending the edit searches if the text is new, while the button
// searches even for the same text. The last part checks that a late answer cannot replace the
// result of a newer search.
TEST_F(ActionPickerTest, SearchSendsTheEncodedNameOnceShowsNoMatchAndOnlyTheLatestOfTwoQuickSearches) {
    startEditor();
    ASSERT_TRUE(tap(std::string(kAction) + "/FindOpenButton"));
    ASSERT_TRUE(ui.type(std::string(kAction) + "/FindPanel/Tag/InputField", "挥"));
    EXPECT_TRUE(ui.active(std::string(kAction) + "/FindPanel/ClearButton"));
    EXPECT_TRUE(ui.active(std::string(kAction) + "/FindPanel/FindButton/Filled"));
    field()->DeactivateInputField();  // editing ends
    ASSERT_TRUE(run().pumpUntil([&] { return ui.exists(findContent() + "/Action5001"); }));
    // 挥 is three bytes in UTF-8, E6 8C A5, and each is percent-encoded. The raw character must not
    // appear in the query.
    EXPECT_EQ(lastRequest("/selectLikeActionNameList").query, "screenType=3&likeActionName=%E6%8C%A5");
    // Ending the edit again with the same text does not search again; the search button does.
    field()->ActivateInputField();
    field()->DeactivateInputField();
    settle();
    // The first end of editing sent one request and the second, with the text unchanged, sent
    // none. The button below then raises the count to 2.
    EXPECT_EQ(server->count("/selectLikeActionNameList"), 1u);
    ASSERT_TRUE(tapAndSettle(std::string(kAction) + "/FindPanel/FindButton"));
    EXPECT_EQ(server->count("/selectLikeActionNameList"), 2u);

    ASSERT_TRUE(tap(std::string(kAction) + "/FindPanel/ClearButton"));
    ASSERT_TRUE(ui.type(std::string(kAction) + "/FindPanel/Tag/InputField", "无此动作"));
    ASSERT_TRUE(tapAndSettle(std::string(kAction) + "/FindPanel/FindButton"));
    // A search without a match has to show the empty notice and also remove the items of the
    // search before it.
    EXPECT_TRUE(ui.active(std::string(kAction) + "/FindPanel/Results/Empty"));
    EXPECT_FALSE(ui.exists(findContent() + "/Action5001"));

    // Two quick searches: the first one's reply comes in while the second is still out, and is not shown.
    const size_t before = server->count("/selectLikeActionNameList");
    field()->setText("挥");
    ASSERT_TRUE(tap(std::string(kAction) + "/FindPanel/FindButton"));
    // The first request must have reached the server before the fault is set. Otherwise the stall,
    // which holds one request, could catch the first search instead of the second.
    ASSERT_TRUE(waitForRequests("/selectLikeActionNameList", before + 1));
    server->injectFault("/selectLikeActionNameList", tools::Fault::Stall, 1);
    field()->setText("鞠");
    ASSERT_TRUE(tap(std::string(kAction) + "/FindPanel/FindButton"));
    ASSERT_TRUE(waitForRequests("/selectLikeActionNameList", before + 2));
    settle();  // the first reply is handled here; the second one is held
    EXPECT_FALSE(ui.exists(findContent() + "/Action5001"));
    server->releaseStalls();
    ASSERT_TRUE(run().pumpUntil([&] { return ui.exists(findContent() + "/Action5002"); }));
    EXPECT_FALSE(ui.exists(findContent() + "/Action5001"));
    EXPECT_EQ(Singleton<ActionLists>::Instance()->findActionObj.size(), 1u);
}

// The first reply has a group with a headline but no actions. hotActionObj stays empty, which must
// count as not fetched, so the hot button asks again. The override covers one reply, so the second
// request gets the server's own list.
TEST_F(ActionPickerTest, AHotListWithoutActionsIsFetchedAgainWithoutDoubledHeadlines) {
    server->overrideReply("/selectHotActionGroupNewList", R"({"code":"200","data":[{"typeName":"空","actionList":[]}]})", 1);
    start();
    command("SetBusinessScene:" + setUpRecord("3").dump());
    // A count of 1 only proves that the request arrived; the settling after it lets the empty
    // reply be built before the list is checked.
    ASSERT_TRUE(run().pumpUntil([&] { return server->count("/selectHotActionGroupNewList") == 1 && ui.exists(tag("1")); }));
    settle();
    auto lists = Singleton<ActionLists>::Instance();
    EXPECT_TRUE(lists->hotActionObj.empty());
    ASSERT_TRUE(tapAndSettle(std::string(kAction) + "/HotButton/Button"));
    ASSERT_TRUE(run().pumpUntil([&] { return ui.exists(std::string(kHot) + "/Action5001"); }));
    EXPECT_EQ(server->count("/selectHotActionGroupNewList"), 2u);
    // Two groups, each a headline and a container: the empty reply's headline is gone.
    EXPECT_EQ(lists->hotActionContent->transform().childCount(), 4);
}

// An action with hasBodySize 1 is played under a variant id, here 5003_l for body size 2. The
// server knows the base id, so both queries must still say 5003.
TEST_F(ActionPickerTest, ABodySizeActionPlaysItsVariantAndTheMoveAndPropQueriesNameTheBaseIdAndTheScreenType) {
    startEditor();  // the sample person has body size 2
    // The recent list is fetched when its button is tapped, so setting the reply after
    // startEditor() is early enough.
    server->overrideReply("/selectRecentActionList",
                          R"({"code":"200","data":[{"actionModelId":"5003","actionName":"跳","hasBodySize":1,"itemMoveType":1}]})", 1);
    ASSERT_TRUE(tap(std::string(kAction) + "/HistoryButton"));
    const std::string recent = std::string(kAction) + "/HistoryPanel/HistoryContent";
    ASSERT_TRUE(run().pumpUntil([&] { return ui.exists(recent + "/Action5003"); }));
    ASSERT_TRUE(tap(actionItem(recent, "5003")));
    ASSERT_TRUE(run().pumpUntil(
        [&] { return server->count("/findItemModelNew") == 1 && server->count("/getCameraByActionModelId") == 1; }));
    EXPECT_EQ(frameActor().m_action, std::optional<std::string>("5003_l"));
    EXPECT_EQ(lastRequest("/getCameraByActionModelId").query, "actionModelId=5003&screenType=3");
    EXPECT_EQ(lastRequest("/findItemModelNew").query, "actionId=5003&personModelId=1001");
    // Before any tag was chosen the classification holds only its commas.
    EXPECT_EQ(usageEvents("unity_click_action").back()["classifyName"], ",,");

    // In the room mode (business type "1") the camera-move query names no screen type.
    director()->m_businessType = "1";
    ASSERT_TRUE(tap(std::string(kAction) + "/HotButton/Button"));
    ASSERT_TRUE(tap(actionItem(kHot, "5001")));
    // Waiting for the second request matters, as lastRequest would otherwise still return the one
    // for 5003.
    ASSERT_TRUE(run().pumpUntil([&] { return server->count("/getCameraByActionModelId") == 2; }));
    EXPECT_EQ(lastRequest("/getCameraByActionModelId").query, "actionModelId=5001");
}

TEST_F(ActionPickerTest, TheScriptsTaskActionsFillTheTaskListAndItsButtonShowsWhetherItIsOpen) {
    start();
    auto record = setUpRecord("3");
    // takeList and recommendActionId are JSON written as text inside the record, not nested
    // arrays. Assigning a real array here would test another format.
    record["takeList"] = R"([{"unlockType":2,"finishNum":1,"unlockObjIdList":["5001"]}])";
    record["recommendActionId"] = R"(["5002"])";
    command("SetBusinessScene:" + record.dump());
    const std::string tasks = std::string(kAction) + "/TaskPanel/TaskContent";
    ASSERT_TRUE(run().pumpUntil([&] { return ui.exists(tasks + "/Action5001"); }));
    showTabs();
    auto lists = Singleton<ActionLists>::Instance();
    EXPECT_EQ(lists->actionTaskObj.size(), 1u);  // the task actions only, not the recommendation
    lists->ShowAntionTaskPanel();
    EXPECT_TRUE(ui.active(std::string(kAction) + "/TaskPanel"));
    EXPECT_TRUE(ui.active(std::string(kAction) + "/TaskButton/Open"));
    lists->CloseActionTaskPanel();
    EXPECT_FALSE(ui.active(std::string(kAction) + "/TaskPanel"));
    EXPECT_TRUE(ui.active(std::string(kAction) + "/TaskButton/Closed"));
    // With task actions the recommendations are not kept, so their button stays hidden.
    lists->CloseActionRecommendPanel();
    EXPECT_FALSE(ui.active(std::string(kAction) + "/RecommendButton"));
}

}  // namespace
}  // namespace avm::editor_panels_testing
