// How a drag that starts on a wardrobe row is shared between the row and the page it sits in.
#include <gtest/gtest.h>

#include <vector>

#include "avatar_editor/ScrollViewOnDrag.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace avm {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Ref;
using engine::Vector2;

// Builds the page and row by hand and feeds pointer events straight to the component, so no input
// system or frame loop takes part. Each test gets a new fixture, with endActions back at 0.
class ScrollViewOnDragTest : public engine::testing::EngineTest {
protected:
    // page content > row > row scroll view (viewport 500 wide, content 1500 wide, anchored left)
    void SetUp() override {
        page = GameObject::Create("Content");
        pageRect = page->AddComponent<RectTransform>();
        pageRect->setSizeDelta({1080, 3000});
        auto row = GameObject::Create("Row");
        row->transform().SetParent(&page->transform(), false);
        row->AddComponent<RectTransform>()->setSizeDelta({1080, 280});
        auto scrollObject = GameObject::Create("ScrollView");
        scrollObject->transform().SetParent(&row->transform(), false);
        scrollObject->AddComponent<RectTransform>()->setSizeDelta({500, 250});
        auto content = GameObject::Create("Cards");
        content->transform().SetParent(&scrollObject->transform(), false);
        cardsRect = content->AddComponent<RectTransform>();
        // With anchors and pivot at the left edge, anchoredPosition().x is the offset of the cards
        // from the viewport's left side: 0 at rest and negative once scrolled. The content is 1000
        // wider than the viewport, which leaves room for the drags below.
        cardsRect->setAnchorMin({0, 0});
        cardsRect->setAnchorMax({0, 1});
        cardsRect->setPivot({0, 0.5f});
        cardsRect->setSizeDelta({1500, 0});
        scroll = scrollObject->AddComponent<ScrollViewOnDrag>();
        scroll->content = cardsRect;
        scroll->vertical = false;
        scroll->OnEndDragAction = [this] { ++endActions; };
        // Events are in screen pixels and anchored positions in canvas units, so expected offsets
        // are divided by this.
        scale = engine::RectTransformUtility::canvasScale();
    }

    // A drag from `begin` through `moves` (screen pixels); the release is left to the test.
    void drag(Vector2 begin, const std::vector<Vector2>& moves) {
        engine::PointerEventData e;
        e.position = e.pressPosition = begin;
        scroll->OnBeginDrag(e);
        Vector2 last = begin;
        for (Vector2 p : moves) {
            // The step is taken from the previous point, so it must be computed before last is
            // overwritten. Moves to (480, 500) and (440, 503) from (500, 500) give steps of (-20,
            // 0) and (-40, 3).
            e.delta = {p.x - last.x, p.y - last.y};
            e.position = last = p;
            scroll->OnDrag(e);
        }
        // Kept so that release() can end the drag where it stopped, after the test has checked the
        // state in mid-drag.
        releaseAt = last;
    }
    void release() {
        engine::PointerEventData e;
        e.position = releaseAt;
        scroll->OnEndDrag(e);
    }

    Ref<GameObject> page;
    Ref<RectTransform> pageRect, cardsRect;
    Ref<ScrollViewOnDrag> scroll;
    Vector2 releaseAt{};
    int endActions = 0;
    float scale = 1;
};

TEST_F(ScrollViewOnDragTest, TheFirstMoveOutOfTheDeadZoneDecidesWhoGetsTheDrag) {
    // The expected mode is 0 while undecided, 1 when the row scrolls and 2 when the page moves.
    struct Case {
        const char* what;
        Vector2 firstMove;  // from (500, 500)
        int mode;
    };
    const Case cases[] = {
        {"exactly 10 units both ways stays undecided", {510, 490}, 0},
        {"11 units sideways lets the row scroll", {489, 500}, 1},
        {"11 units up moves the page", {500, 511}, 2},
        {"12 units both ways: vertical wins", {512, 512}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one fixture, so both positions go back to 0 before each drag.
        cardsRect->setAnchoredPosition({0, 0});
        pageRect->setAnchoredPosition({0, 0});
        drag({500, 500}, {c.firstMove});
        EXPECT_EQ(scroll->thisDrag, c.mode);
        // The deciding event itself moves nothing.
        EXPECT_EQ(cardsRect->anchoredPosition().x, 0);
        EXPECT_EQ(pageRect->anchoredPosition().y, 0);
        release();
        EXPECT_EQ(scroll->thisDrag, 0);
    }
    // One call per release, including the case that never left the dead zone.
    EXPECT_EQ(endActions, 4);
}

TEST_F(ScrollViewOnDragTest, ASidewaysDragScrollsTheRowAndLeavesThePage) {
    drag({500, 500}, {{480, 500}, {440, 503}, {400, 520}});
    // The pointer travels 100 pixels left, but the first 20 only decide the direction. Scrolling
    // counts from 480, so 400 gives -80, and the 20 pixels of upward drift are ignored.
    EXPECT_FLOAT_EQ(cardsRect->anchoredPosition().x, -80 / scale);
    EXPECT_EQ(pageRect->anchoredPosition().y, 0);
    release();
    EXPECT_FALSE(scroll->dragging());
    EXPECT_EQ(endActions, 1);
}

TEST_F(ScrollViewOnDragTest, AnUpwardDragMovesThePageByEachEventsVerticalMovement) {
    drag({500, 500}, {{503, 520}, {490, 560}, {470, 575}});
    // The first event, 20 up, only decides. The next two add 40 and 15, which makes 55, and their
    // sideways movement has no effect.
    EXPECT_FLOAT_EQ(pageRect->anchoredPosition().y, 55 / scale);
    EXPECT_EQ(cardsRect->anchoredPosition().x, 0);
    EXPECT_FALSE(scroll->dragging());  // the row stopped when the page took over
    release();
    EXPECT_EQ(endActions, 1);
}

TEST_F(ScrollViewOnDragTest, ADragInsideTheDeadZoneOnlyRunsTheEndAction) {
    // From the press point the second move is 10 left and 9 up, still within the limit of 10,
    // although its step from the first move is 15 by 14.
    drag({500, 500}, {{505, 495}, {490, 509}});
    release();
    EXPECT_EQ(endActions, 1);
    EXPECT_EQ(cardsRect->anchoredPosition().x, 0);
    EXPECT_EQ(pageRect->anchoredPosition().y, 0);

    scroll->OnEndDragAction = nullptr;  // no action set: the end of a drag still resets the mode
    // A drag of 20 sideways leaves the undecided mode first; otherwise a mode of 0 after the
    // release would show nothing.
    drag({500, 500}, {{520, 500}});
    release();
    EXPECT_EQ(scroll->thisDrag, 0);
}

}  // namespace
}  // namespace avm
