// The props panel through the UI against the sample server: the history file "PropConfig" read at start and
// written at the reset, the automatic choice, choosing and taking off, cancel, late prop arrivals, and the
// tab row.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "engine/fs/File.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "storyboard_editor/PropPanel.h"
#include "tests/storyboard_editor/PanelsSession.h"

namespace avm::editor_panels_testing {
namespace {

namespace fs = std::filesystem;

// Follows a prop from the panel's item to three places that must agree: the actor's hand, the
// frame being played with its stored copy, and the history kept by category. Tests choose action
// 5001 to fill the panel, then tap items, whose paths are this prefix plus the prop id. A tap
// changes the shot before the prop has loaded, while the actor and the history follow when it
// arrives, so those are waited for. The history tests also write the file themselves and call
// InitPropConfig and WritePropConfig directly.
constexpr const char* kItems = "EditorCanvas/Sheet/PropPanel/PropContent/Prop";

class PropPanelTest : public PanelsTest {
protected:
    engine::Ref<PropPanel> props() { return Singleton<PropPanel>::Instance(); }
    // Lies in the session's stream directory, which keeps its content when a test ends one session
    // and starts another.
    std::string configPath() { return (run().streamDir() / "PropConfig").string(); }
    // Chooses the hot list's action 5001 (props optional) and waits for its props.
    void chooseAction() {
        // The props arrive after the action is chosen, so an item has to exist before a test can
        // tap it; the extra frames let any automatic choice take effect.
        ASSERT_TRUE(tap(actionItem(kHot, "5001")));
        ASSERT_TRUE(run().pumpUntil([&] { return ui.exists(std::string(kItems) + "2001"); }));
        settle();
    }
    // Looks at the object attached to the actor, not at the id in the frame, which is set earlier.
    // The name only has to begin with the id: rfind from position 0 matches "2002" at the start
    // and nowhere else.
    bool holds(const std::string& propId) {
        auto a = actor();
        return a && a->Prop && a->Prop->name().rfind(propId, 0) == 0;
    }
    static ActionPropIdMesData3 prop(const std::string& id, const std::string& category) {
        ActionPropIdMesData3 p;
        p.itemModelId = id;
        p.itemName = "p" + id;
        p.categoryName = category;
        p.itemMoveType = 1;
        p.propMount = 18;
        p.propScale = 1;
        return p;
    }
};

TEST_F(PropPanelTest, TheNewestCategoryOfTheHistoryIsChosenAndTheHistoryIsWrittenBackWithBomAndIsoTimes) {
    startEditor();
    const std::string path = configPath();
    // Ends the first session so that the file can be put in place before the next start reads it.
    // The path is fetched beforehand, and the framework runs TearDown again for the second
    // session.
    TearDown();
    engine::File::writeAllTextWithBom(
        path, R"([{"categoryName":"玩具","itemModelId":"2003","time":"2024-01-29T12:34:56.1234567+08:00"},)"
              R"({"categoryName":"手持","itemModelId":"2002","time":"2025-03-01T08:00:00+08:00"},)"
              R"({"categoryName":"旧的","itemModelId":"1","time":"1999-12-31T23:59:59+00:00"}])");
    startEditor();
    ASSERT_EQ(props()->propRecord.size(), 3u);
    chooseAction();
    ASSERT_TRUE(run().pumpUntil([&] { return holds("2002"); }));
    EXPECT_EQ(frameActor().m_propID, std::optional<std::string>("2002"));
    // The automatic choice has to be stored on the shot too, not just applied to the frame being
    // played.
    EXPECT_EQ(storedActor().m_propID, std::optional<std::string>("2002"));
    EXPECT_EQ(storedActor().m_propMount, 18);
    EXPECT_TRUE(ui.active(std::string(kItems) + "2002/Selected"));
    // The automatic choice does not touch the history; a tap does, once the prop has arrived.
    EXPECT_EQ(props()->GetPropConfig("手持"), "2002");
    ASSERT_TRUE(tap(std::string(kItems) + "2001/Icon"));
    // Prop 2001 is in the same category as 2002, so it replaces that category's entry instead of
    // adding one.
    ASSERT_TRUE(run().pumpUntil([&] { return props()->GetPropConfig("手持") == "2001"; }));
    EXPECT_TRUE(holds("2001"));

    props()->WritePropConfig();  // the storyboard reset's step
    const auto bytes = engine::File::readAllBytes(path);
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->substr(0, 3), "\xEF\xBB\xBF");
    const std::string text = bytes->substr(3);
    // An entry that was not touched must come back character for character, including all seven
    // fraction digits and its own +08:00 offset.
    const std::string first = R"([{"categoryName":"玩具","itemModelId":"2003","time":"2024-01-29T12:34:56.1234567+08:00"},)";
    EXPECT_EQ(text.substr(0, first.size()), first);
    // The time is that of the tap, so only its form can be checked: an optional fraction of up to
    // seven digits and a numeric offset. The closing comma shows that another entry still follows.
    static const std::regex kSecond(
        R"re(\{"categoryName":"手持","itemModelId":"2001","time":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d{1,7})?[+-]\d\d:\d\d"\},)re");
    EXPECT_TRUE(std::regex_search(text, kSecond)) << text;
    EXPECT_EQ(text.back(), ']');
}

TEST_F(PropPanelTest, AHistoryFileThatIsNotAListGivesAnEmptyHistoryAndIsReplacedAtTheNextWrite) {
    startEditor();
    // An empty text, broken JSON, and two valid JSON values that are not arrays.
    for (const char* content : {"", "not json", R"({"categoryName":"手持"})", "null"}) {
        SCOPED_TRACE(content);
        engine::File::writeAllTextWithBom(configPath(), content);
        // Puts an entry in first, so that an empty list afterwards proves the load cleared it.
        props()->propRecord = {PropRecord{"x", "y", {}}};
        props()->InitPropConfig();
        EXPECT_TRUE(props()->propRecord.empty());
    }
    props()->WritePropConfig();
    // An empty history is written as an empty array after the byte order mark, replacing the
    // "null" left by the last round.
    EXPECT_EQ(engine::File::readAllBytes(configPath()), std::optional<std::string>("\xEF\xBB\xBF[]"));
    // With no file at all, loading creates one and still gives an empty history.
    fs::remove(configPath());
    props()->InitPropConfig();
    EXPECT_TRUE(fs::exists(configPath()));
    EXPECT_TRUE(props()->propRecord.empty());
}

TEST_F(PropPanelTest, APropIsTakenOffByASecondTapAndCancelRestoresTheShotsPropInTheListAndOnTheActor) {
    startEditor();
    chooseAction();
    // Props optional and no history: nothing is chosen.
    EXPECT_FALSE(props()->m_lastPropObj);
    EXPECT_TRUE(ui.active("EditorCanvas/Sheet/PropButton/Look1"));  // no prop chosen
    ASSERT_TRUE(tap("EditorCanvas/Sheet/PropButton"));  // the panel opens
    EXPECT_TRUE(ui.active("EditorCanvas/Sheet/PropPanel/SaveCover"));
    EXPECT_EQ(run().withId("1102").back()["data"], (nlohmann::json{{"content", ""}, {"enable", "0"}}));

    ASSERT_TRUE(tapAndSettle(std::string(kItems) + "2001/Icon"));
    EXPECT_FALSE(ui.active("EditorCanvas/Sheet/PropPanel/SaveCover"));
    EXPECT_TRUE(ui.active("EditorCanvas/Sheet/PropButton/Look2"));
    // The tap alone stores the prop, before any confirm, so a cancel has to undo the stored shot
    // as well as the list.
    EXPECT_EQ(storedActor().m_propID, std::optional<std::string>("2001"));
    EXPECT_EQ(ui.colour(std::string(kItems) + "2001/Name"), "#272E36FF");
    ASSERT_TRUE(tapAndSettle(std::string(kItems) + "2001/Icon"));
    // Accepts both an absent id and an empty one as no prop.
    EXPECT_EQ(storedActor().m_propID.value_or(""), "");
    EXPECT_EQ(storedActor().m_propMount, 0);
    // Scale goes back to 1, not to 0 like the mount.
    EXPECT_EQ(storedActor().m_propScale, 1.0f);
    EXPECT_FALSE(actor()->Prop);

    ASSERT_TRUE(tap(std::string(kItems) + "2001/Icon"));
    ASSERT_TRUE(run().pumpUntil([&] { return holds("2001"); }));
    // Confirming makes 2001 the prop that a later cancel returns to.
    ASSERT_TRUE(tap("EditorCanvas/Sheet/PropPanel/ConfirmButton"));
    EXPECT_EQ(run().withId("1102").back()["data"], (nlohmann::json{{"content", "确定"}, {"enable", "1"}}));
    props()->ShowPropPlane();
    ASSERT_TRUE(tap(std::string(kItems) + "2002/Icon"));
    ASSERT_TRUE(run().pumpUntil([&] { return holds("2002"); }));
    ASSERT_TRUE(tap("EditorCanvas/Sheet/PropPanel/CancelButton"));
    // The earlier prop has to be put back on the actor, which may take some frames, so it is
    // waited for.
    ASSERT_TRUE(run().pumpUntil([&] { return holds("2001"); }));
    showTabs();  // the cancel closed the tab: its items are read as they show when it opens again
    EXPECT_EQ(frameActor().m_propID, std::optional<std::string>("2001"));
    EXPECT_EQ(storedActor().m_propID, std::optional<std::string>("2001"));
    EXPECT_TRUE(ui.active(std::string(kItems) + "2001/Selected"));
    EXPECT_FALSE(ui.active(std::string(kItems) + "2002/Selected"));
    EXPECT_TRUE(ui.active(std::string(kItems) + "2002/Normal"));
}

TEST_F(PropPanelTest, APropThatArrivesAfterItWasTakenBackIsNeitherAttachedNorRemembered) {
    startEditor();
    chooseAction();
    // Prop 2003 belongs to another category, whose tab has to be opened before its item can be
    // tapped.
    ASSERT_TRUE(tap("EditorCanvas/Sheet/PropPanel/PropMenu/PropTag_玩具"));
    ASSERT_TRUE(tap(std::string(kItems) + "2003/Icon"));
    ASSERT_TRUE(tap(std::string(kItems) + "2003/Icon"));  // before the prop has arrived
    // Thirty frames are one simulated second, time for the late prop to arrive; without it the
    // checks below would pass merely because nothing had come yet.
    settle(30);
    EXPECT_FALSE(actor()->Prop);
    EXPECT_EQ(props()->GetPropConfig("玩具"), "");
    EXPECT_EQ(frameActor().m_propID.value_or(""), "");
}

TEST_F(PropPanelTest, AnActionThatNeedsAPropGetsTheFirstAndFiveCategoriesMakeTheTabRowScroll) {
    startEditor();
    chooseAction();
    // Looks the row up afresh on each call, as the list is cleared and built again in every round.
    auto fitter = [&] { return ui.exists("EditorCanvas/Sheet/PropPanel/PropMenu") ? engine::GameObject::Find("EditorCanvas/Sheet/PropPanel/PropMenu")->GetComponent<engine::ContentSizeFitter>() : nullptr; };
    struct Case {
        int categories;
        int propType;
        bool scrolls;
        bool chosen;
    };
    // Four and five categories are the two sides of the limit. Four comes after five so that the
    // row must also stop scrolling again. Type 2 chooses a prop by itself; type 1, with no
    // history, leaves the choice empty.
    for (const Case c : {Case{2, 2, false, true}, Case{5, 1, true, false}, Case{4, 2, false, true}}) {
        SCOPED_TRACE(c.categories);
        props()->ClearPropList();
        std::vector<ActionPropIdMesData3> list;
        // Five categories get the ids 2001, 2002, 2003, 2001, 2002: ids repeat, but each category
        // c0 to c4 holds one prop.
        for (int i = 0; i < c.categories; ++i) list.push_back(prop(std::to_string(2001 + i % 3), "c" + std::to_string(i)));
        props()->InitPropList(list, c.propType);
        EXPECT_EQ(props()->propMenuObj.size(), static_cast<size_t>(c.categories));
        EXPECT_EQ(fitter()->horizontalFit == engine::ContentSizeFitter::FitMode::PreferredSize, c.scrolls);
        EXPECT_EQ(static_cast<bool>(props()->m_lastPropObj), c.chosen);
        if (c.chosen) {
            EXPECT_EQ(props()->m_lastPropObj, props()->propObj["c0"].front());
        }
        // The first tab is the selected one in each case, even when no prop is chosen.
        EXPECT_EQ(ui.fontStyle("EditorCanvas/Sheet/PropPanel/PropMenu/PropTag_c0/Label"), engine::FontStyle::Bold);
    }
}

}  // namespace
}  // namespace avm::editor_panels_testing
