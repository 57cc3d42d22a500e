// The wardrobe's slots end to end: the module against the sample server, a clothing edit of the sample
// character, cards tapped as the user taps them, items worn from the sample bundles, the try-on cart and the
// host's done button.
#include <gtest/gtest.h>

#include "avatar/AvatarModel.h"
#include "avatar_editor/AvatarCanvasDirector.h"
#include "avatar_editor/ClothingPanelView.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "tests/avatar_editor/EditorSession.h"

namespace avm::editor_testing {
namespace {

using engine::GameObject;
using engine::Ref;

// openTab appends the bare button name to this, so the trailing slash has to stay: "JacketButton"
// becomes MainCanvas/ClothingPanel/ClothingTag/ClothingTagContent/JacketButton.
constexpr const char* kTabs = "MainCanvas/ClothingPanel/ClothingTag/ClothingTagContent/";

class WardrobeSlotsSessionTest : public EditorTest {
protected:
    // Unset until openWardrobe, or the test itself, has found the view. openTab and
    // activeJacketRows dereference it, so neither may run before that.
    Ref<ClothingPanelView> panel;

    // The order is fixed: the editor starts, the record is set up, the session reports ready, and
    // only then is the scene searched for the panel.
    void openWardrobe() {
        startEditor();
        setUp(setUpRecord("20"));
        ASSERT_TRUE(waitReady());
        auto found = engine::FindObjectsOfType<ClothingPanelView>();
        ASSERT_FALSE(found.empty());
        panel = found.front();
    }
    // Opens a tab as the user does and waits for its first page.
    void openTab(const std::string& button, std::vector<ClothingProduct> ClothingPanelView::*rows) {
        // The list comes in as a pointer to member, so one helper serves every tab. The predicate
        // reads it through the panel again on each check, which lets it see rows that arrive while
        // pumping. A list that already has rows ends the wait at once.
        ASSERT_TRUE(ui.tap(kTabs + button));
        ASSERT_TRUE(session().pumpUntil([&] { return !((*panel).*rows).empty(); }));
    }
    // The card of a slot's list for an item: row and position as the page builder laid them out.
    Ref<GameObject> cardOf(const Ref<GameObject>& content, const std::vector<ClothingProduct>& rows,
                           const std::function<bool(const Product&)>& wanted, ProductPtr* item = nullptr) {
        // Counts rows without a match too, because rowAt needs the row's place in the whole list.
        int rowIndex = 0;
        for (const auto& row : rows) {
            for (size_t i = 0; i < row.products.size(); ++i) {
                // An empty product is skipped but still uses up its position. In a row of {none,
                // X}, X is found at i = 1 and its card is the second button.
                if (!row.products[i] || !wanted(*row.products[i])) continue;
                // The cards are the row's buttons, in order (a short row's background comes first but is none).
                auto cards = rowAt(content, rowIndex).gameObject().GetComponentsInChildren<engine::Button>(true);
                // The product is handed out even when the row has too few buttons. The ref is then
                // empty, and press turns that into false.
                if (item) *item = row.products[i];
                return i < cards.size() ? cards[i]->gameObject().ref() : Ref<GameObject>();
            }
            ++rowIndex;
        }
        // A function that returns a value can't use a fatal gtest assertion. This one records the
        // failure and goes on to return an empty ref, so the test also stops at its ASSERT_TRUE on
        // press.
        ADD_FAILURE() << "no such card";
        return {};
    }
    // Category rows are the content's children made from the row template, in order.
    static engine::Transform& rowAt(const Ref<GameObject>& content, int index) {
        // Counts only the children that pass as rows, so index is not a child index. With an
        // indicator in front of two rows, index 1 gives the third child. The result is a reference
        // and can't express "none", hence the throw at the end.
        int seen = 0;
        for (int i = 0; i < content->transform().childCount(); ++i) {
            auto& child = content->transform().GetChild(i);
            if (child.childCount() < 2) continue;  // the loading indicator
            // The old count is compared before it goes up, so the first row answers to index 0.
            if (seen++ == index) return child;
        }
        throw std::out_of_range("row");
    }
    // An empty card gives false before GetComponent is reached, so a card that was not found fails
    // the caller's assertion instead of crashing.
    static bool press(const Ref<GameObject>& card) { return card && card->GetComponent<engine::Button>()->Press(); }
    // Caption carried by the newest 1201 message. Earlier ones stay in the session, so only the
    // last tells the present state. With no such message the result is an empty string, and back()
    // is never called on an empty list.
    std::string lastDone() {
        const auto done = session().withId("1201");
        return done.empty() ? "" : done.back()["data"]["content"].get<std::string>();
    }
    // The keys in the map's own order, with a space before each but the first: two items give "18
    // 18#2", an empty cart gives "".
    std::string cartKeys() const {
        std::string out;
        for (const auto& [key, product] : director()->products) out += (out.empty() ? "" : " ") + key;
        return out;
    }
    // Three kinds of absence read as "-": no map at all, no such entry, and an entry that holds
    // nothing.
    std::string wearing(const std::string& entry) const {
        const auto& wears = director()->avatarModel->roleAvatarData->wears;
        if (!wears) return "-";
        auto it = wears->find(entry);
        return it == wears->end() || !it->second ? "-" : it->second->partName;
    }
    // Counts the objects that are switched on, not the list's length. The two differ as soon as
    // there are more rows than the window shows: 30 rows, 25 active.
    int activeJacketRows() const {
        int n = 0;
        for (const auto& row : panel->jacketItemList) n += row->activeSelf() ? 1 : 0;
        return n;
    }
};

// One card is pressed twice. The first press carts the jacket and puts it on, the second undoes
// both, and the host's button caption follows each time.
TEST_F(WardrobeSlotsSessionTest, APricedJacketAsksForTheShopAndTakingItOffEndsTheEditAgain) {
    openWardrobe();
    // Drops what the start of the editor sent, so the search below sees only requests made from
    // here on.
    server->clearRequests();
    openTab("JacketButton", &ClothingPanelView::jacketData);
    bool asked = false;
    // The log may hold other requests as well, so it is searched for one that has path, query and
    // token all right, rather than read at a fixed position.
    for (const auto& r : server->requests())
        if (r.path.ends_with("/selectModuleGroupProductList") &&
            r.query == "moduleType=13&sex=20&pageNum=1&pageSize=30" && r.token == EditorSession::kToken)
            asked = true;
    EXPECT_TRUE(asked);
    EXPECT_EQ(panel->jacketItemList.size(), 30u);
    EXPECT_EQ(activeJacketRows(), 25);
    // The next page to ask for, counted in pages of 5: the 30 rows already here are worth 6 such
    // pages, so page 7 follows.
    EXPECT_EQ(panel->jacketIdex, 7);

    // A priced jacket other than the one the sample character wears.
    auto avatar = director()->avatarModel;
    // A copy, since the press below replaces the jacket. The filter needs the name to pass over
    // the worn jacket: pressing a jacket that is on takes it off, as the end of this test shows.
    const std::string before = avatar->roleAvatarData->jacket->partName;
    ProductPtr item;
    auto priced = cardOf(panel->jacketPanelContent, panel->jacketData,
                         [&](const Product& p) {
                             return flagOf(p) == productflag::Coins && p.avatarModule->partName != before;
                         },
                         &item);
    director()->logUser = 1;  // a debug user sees a line per jacket tap
    ASSERT_TRUE(press(priced));
    EXPECT_EQ(lastDone(), "下一步");
    EXPECT_EQ(cartKeys(), "13");
    EXPECT_EQ(ui.text("MainCanvas/DirectorControls/logTips/Text"),
              "name:" + item->avatarModule->name + "  moduleType:13  partName:" + item->avatarModule->partName);
    // The part itself turns up some time after the press, so it is polled. The name has to be
    // compared as well, because a jacket was worn before and an object in the slot alone would
    // prove nothing.
    ASSERT_TRUE(session().pumpUntil([&] {
        auto it = avatar->RoleParts.find(slot::Jacket);
        return it != avatar->RoleParts.end() && it->second && it->second->name() == item->avatarModule->partName;
    }));
    EXPECT_EQ(avatar->roleAvatarData->jacket->partName, item->avatarModule->partName);

    // The same card again: the cart empties, the caption goes back to the one without a purchase,
    // and the description has no jacket left, not even the one worn at the start.
    ASSERT_TRUE(press(priced));
    EXPECT_EQ(cartKeys(), "");
    EXPECT_EQ(lastDone(), "确定");
    EXPECT_FALSE(avatar->roleAvatarData->jacket);
}

// Head wear has two entries, HeadWear and HeadWear2, with the cart keys 18 and 18#2. The test
// fills both, empties the first, and checks that entry, key, tag and remembered card all move up
// together.
TEST_F(WardrobeSlotsSessionTest, TwoPricedHeadWearItemsAreBothCartedAndClosingTagOneMovesTheSecondUp) {
    openWardrobe();
    openTab("HeadWearButton", &ClothingPanelView::headWearData);
    ProductPtr first, second;
    auto a = cardOf(panel->headWearPanelContent, panel->headWearData,
                    [](const Product& p) { return flagOf(p) == productflag::Coins; }, &first);
    // Kept apart from the product because the second search must skip cards with the same part.
    // Otherwise the two presses might not give two different items to wear.
    const std::string firstPart = first->avatarModule->partName;
    auto b = cardOf(panel->headWearPanelContent, panel->headWearData,
                    [&](const Product& p) {
                        return flagOf(p) == productflag::Diamonds && p.avatarModule->partName != firstPart;
                    },
                    &second);
    ASSERT_TRUE(press(a));
    ASSERT_TRUE(press(b));
    // The second item gets the suffixed key, so it stands beside the first instead of replacing
    // it.
    EXPECT_EQ(cartKeys(), "18 18#2");
    EXPECT_EQ(lastDone(), "下一步");
    EXPECT_EQ(wearing("HeadWear"), firstPart);
    EXPECT_EQ(wearing("HeadWear2"), second->avatarModule->partName);
    ASSERT_TRUE(session().pumpUntil([&] {
        return ui.active("MainCanvas/ClothingPanel/HeadWearTag1") && ui.active("MainCanvas/ClothingPanel/HeadWearTag2");
    }));

    // Closes the first tag while the second item is still worn. That item moves from HeadWear2 to
    // HeadWear and its key from 18#2 to 18.
    ASSERT_TRUE(ui.tap("MainCanvas/ClothingPanel/HeadWearTag1/Icon/Close"));
    EXPECT_EQ(wearing("HeadWear"), second->avatarModule->partName);
    EXPECT_EQ(wearing("HeadWear2"), "-");
    EXPECT_EQ(cartKeys(), "18");
    // Key 18 belonged to the first item a moment ago, so the key alone doesn't say which product
    // is left. The product id does.
    EXPECT_EQ(productIdOf(*director()->products.at("18")), productIdOf(*second));
    EXPECT_FALSE(ui.active("MainCanvas/ClothingPanel/HeadWearTag2"));
    // The remembered card has to follow the move too, so that it matches the item now in the first
    // entry.
    EXPECT_TRUE(panel->lastHeadWearPanelItem == b);

    // The card was pressed as the second item but is now the first. Pressing it must still find it
    // and take it off.
    ASSERT_TRUE(press(b));
    EXPECT_EQ(cartKeys(), "");
    EXPECT_EQ(lastDone(), "确定");
    EXPECT_EQ(wearing("HeadWear"), "-");
}

TEST_F(WardrobeSlotsSessionTest, FlingingTheJacketListToItsEndKeeps25RowsActiveAndFetchesThePagesAhead) {
    openWardrobe();
    openTab("JacketButton", &ClothingPanelView::jacketData);
    server->clearRequests();
    // The window is checked after each fling, not just at the end, and the message names the fling
    // at which it first broke.
    for (int fling = 0; fling < 12; ++fling) {
        ASSERT_TRUE(ui.drag("MainCanvas/ClothingPanel/Pages/JacketPanel", {540, 300},
                            {{540, 800}, {540, 1400}, {540, 1900}}, {540, 1900}));
        // Waits out a page load the fling may have started, so that rows are not counted halfway
        // through. With no load running, the condition holds at once.
        session().pumpUntil([&] { return !panel->jacketNextLoading; });
        ASSERT_EQ(activeJacketRows(), 25) << "fling " << fling;
    }
    // 30 rows at first, then pages 7 to 9 of 5, 5 and 2 rows: 42, with the window at its last full place.
    EXPECT_EQ(panel->jacketItemList.size(), 42u);
    // The window's first row: 42 rows less the 25 shown is 17, so rows 17 to 41 are active.
    EXPECT_EQ(panel->jacketItemIdex, 17);
    EXPECT_FALSE(panel->jacketNextHave);
    bool page7 = false;
    for (const auto& r : server->requests())
        if (r.query == "moduleType=13&sex=20&pageNum=7&pageSize=5") page7 = true;
    EXPECT_TRUE(page7);

    // Content set far beyond the rows, as a fast fling leaves it: still 25.
    panel->jacketPanelContentRect->setAnchoredPosition({0, 50000});
    panel->NextJacketData();
    EXPECT_EQ(activeJacketRows(), 25);
}

// Doesn't use openWardrobe, because the record has to be changed before it is handed to setUp.
TEST_F(WardrobeSlotsSessionTest, OpeningAnEmptyWearTabDrawsTheDescribedItemsTagsBeforeItsFirstPage) {
    startEditor();
    auto record = setUpRecord("20");
    // The description is JSON text inside the JSON record. It has to be parsed, changed and
    // written back as text; changing the parsed copy alone would leave the record as it was.
    auto description = nlohmann::json::parse(record["roleAvatarDataJson"].get<std::string>());
    // Replaces all wears with a single hat in the first entry, which is why the second tag must
    // stay hidden below.
    description["wears"] = {{"HeadWear",
                             {{"name", "hat"}, {"moduleType", "18"}, {"partName", "hat1"}, {"loadType", "2"},
                              {"iconUrl", server->baseUrl() + "/cdn/images/clothing/hat1.png"}}}};
    record["roleAvatarDataJson"] = description.dump();
    setUp(record);
    ASSERT_TRUE(waitReady());
    panel = engine::FindObjectsOfType<ClothingPanelView>().front();
    // Set before the tap, so the tab's first page is held back. Any tag that shows up meanwhile
    // can only come from the description.
    server->injectFault("/selectModuleGroupProductList", avm::tools::Fault::Stall);

    ASSERT_TRUE(ui.tap(std::string(kTabs) + "HeadWearButton"));
    EXPECT_TRUE(session().pumpUntil([&] { return ui.active("MainCanvas/ClothingPanel/HeadWearTag1"); }));
    EXPECT_TRUE(ui.active("MainCanvas/ClothingPanel/HeadWearTag1/Icon/Close"));
    EXPECT_FALSE(ui.active("MainCanvas/ClothingPanel/HeadWearTag2"));
    EXPECT_TRUE(panel->headWearData.empty());  // the page is still on its way
    // Only after the checks: the list has to be still empty when they run, or they would not show
    // that the tags came first.
    server->releaseStalls();
}

}  // namespace
}  // namespace avm::editor_testing
