// The jacket list keeps a window of 25 active rows over a list that only grows, moving it by whole rows of 280
// as the list is dragged, and asks for a page while fewer than 35 rows lie ahead of the window.
#include "tests/avatar_editor/WardrobeSlotsFixture.h"

namespace avm::testing {
namespace {

// Puts a hand-made list on a real panel and drives it through NextJacketData(). The rows are empty
// objects, so a test looks at three things: which rows are active, the stored window start and the
// content's y.
class JacketListTest : public WardrobeSlotsTest {
protected:
    Ref<engine::RectTransform> content;

    // Makes a new panel whose rows from windowStart up to windowStart + 24 are active, or fewer
    // when the list is shorter. The tests that call it in a loop destroy the panel and the
    // director at the end of each pass, because the next call starts from a new panel.
    void makeList(int rows, int windowStart, float y) {
        makePanel(kFemale);
        auto contentObject = GameObject::Create("jacketPanelContent");
        contentObject->transform().SetParent(&panel->gameObject().transform(), false);
        content = contentObject->AddComponent<engine::RectTransform>();
        content->setAnchoredPosition({0, y});
        panel->jacketPanelContent = contentObject;
        panel->jacketPanelContentRect = content;
        auto loading = GameObject::Create("jacketPanelLoding");
        loading->transform().SetParent(&panel->gameObject().transform(), false);
        // Starts hidden, so an indicator found active later was switched on by NextJacketData().
        loading->SetActive(false);
        panel->jacketPanelLoding = loading;
        for (int i = 0; i < rows; ++i) {
            auto row = GameObject::Create("row" + std::to_string(i));
            row->transform().SetParent(&contentObject->transform(), false);
            row->SetActive(i >= windowStart && i < windowStart + 25);
            panel->jacketItemList.push_back(row);
        }
        // Has to agree with the rows activated above: the window start is kept as a number beside
        // the rows' own active flags, and the tests compare the two.
        panel->jacketItemIdex = windowStart;
    }
    // The active rows as "first-last" ("" when none), and whether they are one run.
    std::string activeRows() const {
        int first = -1, last = -1, count = 0;
        for (int i = 0; i < static_cast<int>(panel->jacketItemList.size()); ++i) {
            if (!panel->jacketItemList[i]->activeSelf()) continue;
            if (first < 0) first = i;
            last = i;
            ++count;
        }
        if (first < 0) return "";
        std::string out = std::to_string(first) + "-" + std::to_string(last);
        // An unbroken run holds last - first + 1 rows. With rows 3, 4 and 6 active the count is 3
        // against a span of 4, which gives "3-6 with gaps".
        if (count != last - first + 1) out += " with gaps";
        return out;
    }
};

TEST_F(JacketListTest, TheWindowMovesByWholeRowsAndKeepsTheRowsInViewWhereTheyWere) {
    struct Case {
        float y;
        int windowStart, rows;
        int newStart;
        float newY;
        const char* active;
    };
    // Each row the window moves down takes 280 off y and each row up adds 280, which keeps the
    // rows in view in place. From 4500 the window moves by 2 rows: 4500 - 560 = 3940. From 1000
    // with the window at row 5 it goes up all 5 rows: 1000 + 1400 = 2400.
    const Case cases[] = {
        {4500, 0, 60, 2, 3940, "2-26"},
        {4300, 0, 60, 1, 4020, "1-25"},
        {1000, 5, 60, 0, 2400, "0-24"},
        {2000, 12, 60, 10, 2560, "10-34"},
        // A long fling stops at the last full window: 25 rows stay active.
        {50000, 0, 60, 35, 50000 - 280 * 35, "35-59"},
        {9000, 30, 60, 35, 9000 - 280 * 5, "35-59"},
        // Inside the band, at the end, or at the top nothing moves.
        {3500, 4, 60, 4, 3500, "4-28"},
        {4500, 35, 60, 35, 4500, "35-59"},
        {1000, 0, 60, 0, 1000, "0-24"},
        {4500, 0, 20, 0, 4500, "0-19"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("y " + std::to_string(c.y) + " W " + std::to_string(c.windowStart));
        makeList(c.rows, c.windowStart, c.y);
        panel->jacketNextHave = false;  // no page requests here
        panel->NextJacketData();
        EXPECT_EQ(panel->jacketItemIdex, c.newStart);
        EXPECT_FLOAT_EQ(content->anchoredPosition().y, c.newY);
        EXPECT_EQ(activeRows(), c.active);
        engine::DestroyImmediate(panel->gameObject());
        engine::DestroyImmediate(director->gameObject());
    }
}

TEST_F(JacketListTest, RepeatedDragEndsWalkTheWindowToTheEndAndBackWithoutLosingRows) {
    makeList(60, 0, 0);
    panel->jacketNextHave = false;
    for (int i = 0; i < 60; ++i) {
        // 700 is two and a half rows, so drags also end between row boundaries and the remainder
        // is carried into the next step.
        content->setAnchoredPosition({0, content->anchoredPosition().y + 700});
        panel->NextJacketData();
        ASSERT_EQ(activeRows(), std::to_string(panel->jacketItemIdex) + "-" + std::to_string(panel->jacketItemIdex + 24));
    }
    // The last full window of 60 rows starts at 60 - 25 = 35.
    EXPECT_EQ(panel->jacketItemIdex, 35);
    // The cap of 200 ends the loop if the window stops moving up; the check after it then fails
    // and the test does not hang.
    for (int i = 0; i < 200 && panel->jacketItemIdex > 0; ++i) {
        content->setAnchoredPosition({0, content->anchoredPosition().y - 700});
        panel->NextJacketData();
        ASSERT_EQ(activeRows(), std::to_string(panel->jacketItemIdex) + "-" + std::to_string(panel->jacketItemIdex + 24));
    }
    EXPECT_EQ(panel->jacketItemIdex, 0);
}

TEST_F(JacketListTest, APageIsAskedForWhileFewerThan35RowsLieAheadOfTheWindow) {
    struct Case {
        int rows;
        bool nextHave, loading;
        bool asks;
    };
    // Rows ahead are counted from the window's first row, 10 here: 40 - 10 = 30 is under 35 and
    // asks, 45 - 10 = 35 does not. In the last two cases 30 rows would call for a page, but there
    // is no next page or one is already loading.
    const Case cases[] = {
        {40, true, false, true},
        {45, true, false, false},
        {40, false, false, false},
        {40, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows");
        makeList(c.rows, 10, 3500);
        panel->jacketNextHave = c.nextHave;
        panel->jacketNextLoading = c.loading;
        panel->NextJacketData();
        // No frame runs between the call and this check, so the flag has to be set inside
        // NextJacketData() itself.
        EXPECT_EQ(panel->jacketNextLoading, c.asks || c.loading);
        EXPECT_EQ(panel->jacketPanelLoding->activeSelf(), c.asks);
        if (c.asks) {
            // The indicator is the content's last child while the page loads.
            auto& last = panel->jacketPanelContent->transform().GetChild(panel->jacketPanelContent->transform().childCount() - 1);
            EXPECT_EQ(&last.gameObject(), panel->jacketPanelLoding.get());
        }
        engine::DestroyImmediate(panel->gameObject());
        engine::DestroyImmediate(director->gameObject());
    }
}

}  // namespace
}  // namespace avm::testing
