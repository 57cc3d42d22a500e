// The wardrobe panel's lists: page requests and paging, and the rows and cards a page builds.
#include <gtest/gtest.h>

#include "tests/avatar_editor/ClothingPanelFixture.h"

namespace avm {
namespace {

using namespace clothing_testing;

// ---- page requests and paging ----

struct FirstPageCase {
    const char* what;
    const char* gender;
    int rows;
    const char* query;
    // The page number held after the reply. It follows the size asked for, not the rows received:
    // a request for 30 covers six pages of 5, so 1 becomes 7 with 29 rows as well as with 30.
    int pageAfter;
    // True when the reply was full, that is when it held as many rows as pageSize asked for.
    bool morePages;
};

class FirstPageTest : public ClothingPanelTest, public ::testing::WithParamInterface<FirstPageCase> {};

TEST_P(FirstPageTest, TheFirstPageSetsThePageNumberAndWhetherMorePagesAreAskedFor) {
    const FirstPageCase& c = GetParam();
    server.route("GET", kPagePath, LoopbackServer::Reply::ok(page(c.rows)));
    open(c.gender);
    waitForRequests(1);
    // Gender "10" opens on the jacket tab and "20" on the dress tab. Each tab has its own flags,
    // page number and content, so the checks below have to pick the matching set.
    const bool jacket = std::string(c.gender) == "10";
    settle(jacket ? panel->jacketNextLoading : panel->dressNextLoading);

    // Taken by value: pages() returns a temporary, and a reference to its element would dangle
    // after this statement.
    const auto request = pages().at(0);
    EXPECT_EQ(request.query, c.query);
    EXPECT_EQ(request.kpToken, "token-1");
    EXPECT_EQ(jacket ? panel->jacketIdex : panel->dressIdex, c.pageAfter);
    EXPECT_EQ(jacket ? panel->jacketNextHave : panel->dressNextHave, c.morePages);
    // Counts built rows whether they are active or not, so a jacket page gives 30 even if part of
    // the list is switched off.
    EXPECT_EQ(rowCount(jacket ? panel->jacketPanelContent : panel->dressPanelContent), c.rows);
    EXPECT_EQ((jacket ? panel->jacketData : panel->dressData).size(), static_cast<size_t>(c.rows));
}

// Each page size is tried at its full count and one below it, 5 and 4, 30 and 29, where the answer
// to "is there more" changes.
INSTANTIATE_TEST_SUITE_P(
    Wardrobe, FirstPageTest,
    ::testing::Values(
        FirstPageCase{"five rows keep paging on", "20", 5, "moduleType=15&sex=20&pageNum=1&pageSize=5", 2, true},
        FirstPageCase{"four rows end it", "20", 4, "moduleType=15&sex=20&pageNum=1&pageSize=5", 2, false},
        FirstPageCase{"a jacket page of 30 covers six pages", "10", 30, "moduleType=13&sex=10&pageNum=1&pageSize=30",
                      7, true},
        FirstPageCase{"29 jacket rows end it", "10", 29, "moduleType=13&sex=10&pageNum=1&pageSize=30", 7, false}));

// Walks one list through its whole paging cycle: the scroll position that triggers a request, the
// loading state, the appended rows and the end of paging after a short page.
TEST_F(ClothingPanelTest, AListScrolledNearItsEndAsksForTheNextPageWithTheIndicatorLast) {
    server.route("GET", kPagePath, LoopbackServer::Reply::ok(page(8)));  // 8 rows of 280: 2240 high
    open("20");
    waitForRequests(1);
    settle(panel->dressNextLoading);
    auto content = panel->dressPanelContentRect;
    EXPECT_FALSE(shown(panel->dressPanel, {0, 0}));  // the placeholder goes once a page is built
    // The offsets below are worked out from this height, so the test stops here if the layout
    // gives another one.
    ASSERT_FLOAT_EQ(content->rectSize().y, 2240);

// Not yet near the end: nothing.
    content->setAnchoredPosition({0, content->rectSize().y - 1690});
    runFrames(2);
    EXPECT_EQ(pageRequests(), 1u);

    // The reply is held at the server, so the loading state lasts until releaseAll() and can be
    // looked at in between.
    server.route("GET", kPagePath, LoopbackServer::Reply::ok(page(4)).failing(LoopbackServer::Fault::Hold));
    // With a height of 2240 this is y = 551. The step before stood at 550 and sent nothing, so the
    // limit itself does not count as near the end.
    content->setAnchoredPosition({0, content->rectSize().y - 1689});
    waitForRequests(2);
    EXPECT_EQ(lastQuery(), "moduleType=15&sex=20&pageNum=2&pageSize=5");
    // The indicator has to come after the rows already built in order to show below them.
    auto& last = panel->dressPanelContent->transform().GetChild(panel->dressPanelContent->transform().childCount() - 1);
    EXPECT_EQ(&last.gameObject(), panel->dressPanelLoding.get());
    EXPECT_TRUE(panel->dressPanelLoding->activeSelf());
    // Scrolling further while the page loads asks for nothing more.
    content->setAnchoredPosition({0, content->rectSize().y});
    runFrames(3);
    EXPECT_EQ(pageRequests(), 2u);

    pump([&] { return server.waiting() >= 1; });
    server.releaseAll();
    settle(panel->dressNextLoading);
    EXPECT_FALSE(panel->dressPanelLoding->activeSelf());
    EXPECT_EQ(panel->dressIdex, 3);
    EXPECT_FALSE(panel->dressNextHave);  // 4 rows: the last page
    // The second page is appended to the first: 8 + 4 = 12 rows, and the data list grows in step
    // with them.
    EXPECT_EQ(rowCount(panel->dressPanelContent), 12);
    EXPECT_EQ(panel->dressData.size(), 12u);

    content->setAnchoredPosition({0, content->rectSize().y});
    runFrames(3);
    EXPECT_EQ(pageRequests(), 2u);
}

// A failed page must not use up its number. The number stays at 2 and the indicator stays visible,
// and the next scroll sends the same query again.
TEST_F(ClothingPanelTest, AFailedNextPageKeepsTheIndicatorAndAsksForTheSamePageAgain) {
    open("20");
    waitForRequests(1);
    settle(panel->dressNextLoading);
    auto content = panel->dressPanelContentRect;

    server.route("GET", kPagePath, LoopbackServer::Reply::withStatus(500, "busy"));
    content->setAnchoredPosition({0, content->rectSize().y});
    waitForRequests(2);
    // The loading flag also falls when the request fails; if it stayed up, the list could never
    // ask again.
    settle(panel->dressNextLoading);
    EXPECT_TRUE(panel->dressPanelLoding->activeSelf());
    EXPECT_EQ(panel->dressIdex, 2);

    // From here the server answers with a full page, so the retry moves the number from 2 to 3,
    // keeps paging on and hides the indicator.
    server.route("GET", kPagePath, LoopbackServer::Reply::ok(page(5)));
    content->setAnchoredPosition({0, content->rectSize().y + 1});
    waitForRequests(3);
    EXPECT_EQ(lastQuery(), "moduleType=15&sex=20&pageNum=2&pageSize=5");
    settle(panel->dressNextLoading);
    EXPECT_EQ(panel->dressIdex, 3);
    EXPECT_TRUE(panel->dressNextHave);
    EXPECT_FALSE(panel->dressPanelLoding->activeSelf());
}

// Each tab has its own loading flag: a dress request in flight does not stop the trousers tab from
// sending, but it does stop the dress tab from sending a second time.
TEST_F(ClothingPanelTest, ReopeningATabWhoseFirstPageIsInFlightSendsItOnceAndBuildsItOnce) {
    server.route("GET", kPagePath, LoopbackServer::Reply::ok(page(5)).failing(LoopbackServer::Fault::Hold));
    open("20");
    waitForRequests(1);
    panel->trousersButton->onClick.Invoke();
    waitForRequests(2);
    panel->dressButton->onClick.Invoke();
    // Tapped twice while the first reply is still held. The frames that follow give a duplicate
    // request time to show up before the replies are released.
    panel->dressButton->onClick.Invoke();
    runFrames(5);
    server.releaseAll();
    settle(panel->dressNextLoading);
    settle(panel->trousersNextLoading);
    const auto requests = pages();
    // An assertion, because the next line reads the second record.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].query, "moduleType=14&sex=20&pageNum=1&pageSize=5");
    // Five rows and not ten: the single reply was built once, although the tab was opened three
    // times.
    EXPECT_EQ(rowCount(panel->dressPanelContent), 5);
    EXPECT_EQ(panel->dressIdex, 2);
}

// Covers a reply that is no JSON and one with an error status. Both leave the tab as it was before
// its first request, which is what lets the next tap on it ask again.
TEST_F(ClothingPanelTest, AnUnreadableOrFailedFirstPageIsAskedForAgainOnTheNextOpening) {
    for (auto reply : {LoopbackServer::Reply::ok("<html>gateway</html>", "text/html"),
                       LoopbackServer::Reply::withStatus(502, "bad gateway")}) {
        SCOPED_TRACE(reply.body);
        server.route("GET", kPagePath, reply);
        // The first pass opens the panel, and the second taps the tab again on the same panel.
        if (!panel) open("20");
        else panel->dressButton->onClick.Invoke();
        // Right after open() the request may not have reached the server yet, so a count of 0 is
        // raised to 1. With a higher count the wait returns at once, and settle() does the waiting
        // on the loading flag.
        const size_t before = pageRequests();
        waitForRequests(before == 0 ? 1 : before);
        settle(panel->dressNextLoading);
        EXPECT_EQ(panel->dressIdex, 1);
        EXPECT_TRUE(panel->dressNextHave);
        EXPECT_EQ(rowCount(panel->dressPanelContent), 0);
    }
    server.route("GET", kPagePath, LoopbackServer::Reply::ok(page(5)));
    panel->dressButton->onClick.Invoke();
    settle(panel->dressNextLoading);
    // Waits on the page number, which a failed reply leaves at 1, so the checks below cannot run
    // on the state from the loop above.
    pump([&] { return panel->dressIdex == 2; });
    EXPECT_EQ(lastQuery(), "moduleType=15&sex=20&pageNum=1&pageSize=5");
    // The ampersand is part of the search text, so that page 10 or 11 would not pass for page 1.
    for (const auto& r : pages()) EXPECT_NE(r.query.find("pageNum=1&"), std::string::npos);
    EXPECT_EQ(rowCount(panel->dressPanelContent), 5);
}

// The page request runs on the editor's request object: hiding the panel drops no reply.
TEST_F(ClothingPanelTest, APageThatArrivesWhileThePanelIsHiddenIsBuilt) {
    server.route("GET", kPagePath, LoopbackServer::Reply::ok(page(5)).failing(LoopbackServer::Fault::Hold));
    open("20");
    pump([&] { return server.waiting() >= 1; });  // held at the server, so that the release reaches it
    panelObject->SetActive(false);  // the director collapses the editor, or a colour panel opens
    server.releaseAll();
    // The loading flag has to fall while the panel object is still inactive; the panel is shown
    // again only after the rows have been checked.
    settle(panel->dressNextLoading);
    EXPECT_EQ(rowCount(panel->dressPanelContent), 5);
    EXPECT_EQ(panel->dressIdex, 2);

    panelObject->SetActive(true);
    panel->dressButton->onClick.Invoke();
    runFrames(5);
    EXPECT_EQ(pageRequests(), 1u) << "a tab with rows asks for nothing more";
}

// A readable reply without data counts as an empty last page, unlike a failed one: the page number
// still moves from 1 to 2, but no more pages are asked for.
TEST_F(ClothingPanelTest, AReplyWithoutDataEndsThePagingAndBuildsNothing) {
    server.route("GET", kPagePath, LoopbackServer::Reply::ok(R"({"code":"200","message":"ok"})"));
    open("20");
    waitForRequests(1);
    settle(panel->dressNextLoading);
    EXPECT_FALSE(panel->dressNextHave);
    EXPECT_EQ(panel->dressIdex, 2);
    EXPECT_EQ(rowCount(panel->dressPanelContent), 0);
    EXPECT_TRUE(shown(panel->dressPanel, {0, 0}));  // the placeholder stays
}
// ---- rows and cards ----

TEST_F(ClothingPanelTest, CardsShowTheirNameLabelAndPriceByOwnership) {
    // One card for each ownership flag from 0 to 4, with coin and diamond prices both with and
    // without a discount. The numbers in the comments are the card indices used below.
    json products = json::array({
        item("帽子", 1),                      // 0 owned
        item("星空长裙", 2, 60, 60),          // 1 coins, no discount
        item("裙", 2, 80, 120),               // 2 coins, discounted
        item("眼镜", 3, 0, 0, 12, 12),        // 3 diamonds
        item("翅膀", 3, 0, 0, 8, 12),         // 4 diamonds, discounted
        item("限定外套", 4),                  // 5 limited
        item("披风", 0),                      // 6 no price state
    });
    server.route("GET", kPagePath,
                 LoopbackServer::Reply::ok(
                     json{{"code", "200"}, {"data", json::array({{{"clothingTypeName", "价目"}, {"products", products}}})}}
                         .dump()));
    open("20");
    settle(panel->dressNextLoading);
    auto row = rows(panel->dressPanelContent).at(0);
    EXPECT_EQ(child(row, {1, 0})->GetComponent<engine::Text>()->text(), "价目");
    // With seven cards no background object is put in, so the cards sit under child 0 and the
    // title under child 1. In a row of one to three cards the background takes index 0 and both
    // move up by one.
    auto cards = child(row, {0, 0, 0});
    ASSERT_EQ(cards->transform().childCount(), 7);
    auto card = [&](int i) { return child(cards, {i}); };
    auto text = [&](int i, std::initializer_list<int> path) { return child(card(i), path)->GetComponent<engine::Text>()->text(); };

    struct Label {
        int card;
        float height, y;
    };
    // The height is 40 plus 20 for each character, counted as characters and not as UTF-8 bytes: 2
    // give 80, 4 give 120, 1 gives 60. The y is 90 minus half the height, so 120 goes with 30,
    // which keeps y plus half the height at 90.
    for (Label l : {Label{0, 80, 50}, Label{1, 120, 30}, Label{2, 60, 60}}) {
        auto rect = child(card(l.card), {4})->GetComponent<RectTransform>();
        EXPECT_EQ(rect->sizeDelta().x, 40);
        EXPECT_EQ(rect->sizeDelta().y, l.height);
        EXPECT_EQ(rect->anchoredPosition().x, 70);
        EXPECT_EQ(rect->anchoredPosition().y, l.y);
    }
    EXPECT_EQ(text(1, {4, 0}), "星空长裙");

    EXPECT_EQ(text(0, {5, 0}), "已拥有");
    EXPECT_TRUE(shown(card(0), {5, 0}));
    EXPECT_FALSE(shown(card(0), {5, 1}));

    // An undiscounted price uses child {5, 0}, where icon 1 stands for coins and icon 0 for
    // diamonds. The discount block {5, 1} stays hidden.
    EXPECT_EQ(text(1, {5, 0}), "60");
    EXPECT_TRUE(shown(card(1), {5, 0, 1}));   // coin icon
    EXPECT_FALSE(shown(card(1), {5, 0, 0}));
    EXPECT_FALSE(shown(card(1), {5, 1}));

    EXPECT_FALSE(shown(card(2), {5, 0}));
    EXPECT_TRUE(shown(card(2), {5, 1}));
    EXPECT_TRUE(shown(card(2), {5, 1, 1}));
    EXPECT_FALSE(shown(card(2), {5, 1, 0}));
    // In the discount block child 2 holds the sale price and child 3 the list price, 80 and 120
    // here.
    EXPECT_EQ(text(2, {5, 1, 2}), "80");
    EXPECT_EQ(text(2, {5, 1, 3}), "120");

    EXPECT_EQ(text(3, {5, 0}), "12");
    EXPECT_TRUE(shown(card(3), {5, 0, 0}));   // diamond icon
    EXPECT_FALSE(shown(card(3), {5, 1}));

    // The same block serves diamonds, with icon 0 shown.
    EXPECT_TRUE(shown(card(4), {5, 1}));
    EXPECT_TRUE(shown(card(4), {5, 1, 0}));
    EXPECT_EQ(text(4, {5, 1, 2}), "8");
    EXPECT_EQ(text(4, {5, 1, 3}), "12");

    EXPECT_TRUE(shown(card(5), {3}));
    EXPECT_EQ(text(5, {5, 0}), "限定");
    EXPECT_FALSE(shown(card(0), {3}));

    // Flag 0 has no price state, so the text must be empty and not keep what the template came
    // with.
    EXPECT_EQ(text(6, {5, 0}), "");
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(shown(card(i), {2})) << i;  // no frame until chosen
    // Seven cards: the row keeps its own background.
    EXPECT_TRUE(row->GetComponent<engine::Image>()->enabled());
}

TEST_F(ClothingPanelTest, ShortRowsGetTheirBackgroundSizedByTheirCards) {
    json data = json::array();
    // Runs across the limit between three and four cards and ends with an empty row, which has no
    // card to size a background by.
    for (int n : {1, 2, 3, 4, 0}) {
        json products = json::array();
        for (int i = 0; i < n; ++i) products.push_back(item("衣", 1));
        data.push_back({{"clothingTypeName", std::to_string(n)}, {"products", products}});
    }
    server.route("GET", kPagePath, LoopbackServer::Reply::ok(json{{"code", "200"}, {"data", data}}.dump()));
    open("20");
    settle(panel->dressNextLoading);
    struct Expect {
        int row;
        bool background;
        Vector2 at, size;
    };
    // The width is 80 plus 260 for each card, 340, 600 and 860 for one to three, and x is half the
    // width. From four cards on no background is made.
    for (Expect e : {Expect{0, true, {170, 0}, {340, 250}}, Expect{1, true, {300, 0}, {600, 250}},
                     Expect{2, true, {430, 0}, {860, 250}}, Expect{3, false, {}, {}}}) {
        SCOPED_TRACE(e.row);
        auto row = rows(panel->dressPanelContent).at(e.row);
        // Exactly one of the two is drawn: the row's own image is switched off when the separate
        // background is there.
        EXPECT_EQ(row->GetComponent<engine::Image>()->enabled(), !e.background);
        auto first = child(row, {0});
        EXPECT_EQ(first->name().starts_with("ClothingProductItemBJ"), e.background);
        if (!e.background) continue;
        auto rect = first->GetComponent<RectTransform>();
        EXPECT_EQ(rect->anchoredPosition().x, e.at.x);
        EXPECT_EQ(rect->sizeDelta().x, e.size.x);
        EXPECT_EQ(rect->sizeDelta().y, e.size.y);
    }
    // A row without products gets the background where the template puts it.
    auto empty = rows(panel->dressPanelContent).at(4);
    EXPECT_TRUE(child(empty, {0})->name().starts_with("ClothingProductItemBJ"));
    EXPECT_FALSE(empty->GetComponent<engine::Image>()->enabled());
}

// Follows an icon from the item's address to the card's texture and on to the file in the local
// cache.
TEST_F(ClothingPanelTest, CardIconsComeThroughTheIconCache) {
    const std::string png = readFile(fs::path(AVM_SOURCE_DIR) / "samples/cdn/images/clothing/dress1.png");
    server.route("GET", "/icons/dress1.png", LoopbackServer::Reply::ok(png, "image/png"));
    json products = json::array({item("裙", 1)});
    // Points at the test's own server under a separate path, so the download does not add to the
    // page request count.
    products[0]["avatarModule"]["iconUrl"] = server.url("/icons/dress1.png");
    server.route("GET", kPagePath,
                 LoopbackServer::Reply::ok(
                     json{{"code", "200"}, {"data", json::array({{{"clothingTypeName", "a"}, {"products", products}}})}}
                         .dump()));
    open("20");
    settle(panel->dressNextLoading);
    // One card means a background at index 0, so the path begins with 1: {1, 0, 0} are the cards,
    // then card 0, then its icon at {0, 0}.
    auto icon = child(rows(panel->dressPanelContent).at(0), {1, 0, 0, 0, 0, 0})->GetComponent<engine::RawImage>();
    pump([&] { return bool(icon->texture()); });
    const fs::path cached = Singleton<PoolManger>::Instance()->getLocalStreamDir() + "clothing_icon/dress1.png";
    // Waited for separately, as the texture being set does not show that the file has been
    // written. The cached name is the last part of the icon's address.
    pump([&] { return fs::exists(cached); });
}

}  // namespace
}  // namespace avm
