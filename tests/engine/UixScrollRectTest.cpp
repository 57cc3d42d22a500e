/*
 * Checks that a scroll view keeps its content within range and reports its position as a
 * normalised value. Tests move the content by setter, by a scripted drag or by writing its
 * anchored position directly, then read the result. Setters and drags clamp at once, while a
 * direct write is clamped and reported by the next frame. Vertical position 1 is the top and 0 the
 * bottom, so with 1800 units of content in a 600 viewport, y = (1 - v) * 1200.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/resources/NodeTree.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {

using engine::Vector2;

// A 400 x 600 viewport with a top-anchored content column of the given height.
struct ScrollFixture {
    engine::Ref<engine::GameObject> view = engine::GameObject::Create("View");
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::RectTransform> content;

    explicit ScrollFixture(float contentHeight, bool horizontal = false) {
        view->AddComponent<engine::RectTransform>()->setSizeDelta({400, 600});
        auto c = engine::GameObject::Create("Content");
        c->transform().SetParent(&view->transform(), false);
        content = c->AddComponent<engine::RectTransform>();
        // Stretches across the viewport's width and hangs from its top, so a positive y moves the
        // content up and reveals what lies below.
        content->setAnchorMin({0, 1});
        content->setAnchorMax({1, 1});
        content->setPivot({0, 1});
        content->setSizeDelta({0, contentHeight});
        scroll = view->AddComponent<engine::ScrollRect>();
        scroll->content = content;
        scroll->horizontal = horizontal;
    }
};

struct Op {
    enum Kind { SetVertical, Drag } kind;
    float x, y;
};


// One whole gesture: the event data carries only a delta, with the position left at its default,
// and the drag is closed so that the next call starts anew.
void drag(engine::ScrollRect& s, Vector2 delta) {
    engine::PointerEventData data;
    s.OnBeginDrag(data);
    data.delta = delta;
    s.OnDrag(data);
    s.OnEndDrag(data);
}

}  // namespace

TEST(UixScrollRect, MovesClampedAndReadsTheNormalisedPosition) {
    struct Row {
        const char* name;
        float contentHeight;
        std::vector<Op> ops;
        Vector2 position;  // content's anchored position
        float vertical;
    };
    // The range is 1800 - 600 = 1200. A quarter gives (1 - 0.25) * 1200 = 900, and a drag of 300
    // reads 1 - 300 / 1200 = 0.75. Content of 300 is shorter than the viewport, which leaves no
    // range, so it reads 0 and stays put even when set to 1.
    const Row rows[] = {
        {"starts at the top", 1800, {}, {0, 0}, 1},
        {"set 0 scrolls to the bottom", 1800, {{Op::SetVertical, 0, 0}}, {0, 1200}, 0},
        {"set a quarter", 1800, {{Op::SetVertical, 0, 0.25f}}, {0, 900}, 0.25f},
        {"set beyond 1 clamps", 1800, {{Op::SetVertical, 0, 0}, {Op::SetVertical, 0, 1.5f}}, {0, 0}, 1},
        {"set below 0 clamps", 1800, {{Op::SetVertical, 0, -2}}, {0, 1200}, 0},
        {"drag up moves by the delta", 1800, {{Op::Drag, 0, 300}}, {0, 300}, 0.75f},
        {"drag past the bottom clamps", 1800, {{Op::Drag, 0, 5000}}, {0, 1200}, 0},
        {"drag past the top clamps", 1800, {{Op::Drag, 0, -100}}, {0, 0}, 1},
        {"disabled axis ignores its delta", 1800, {{Op::Drag, 250, 0}}, {0, 0}, 1},
        {"drags add up", 1800, {{Op::Drag, 0, 100}, {Op::Drag, 0, 200}, {Op::Drag, 0, -50}}, {0, 250}, 1 - 250.0f / 1200},
        {"short content reads 0 and stays at the top", 300, {{Op::Drag, 0, 200}, {Op::SetVertical, 0, 1}}, {0, 0}, 0},
    };
    for (const auto& row : rows) {
        engine::Engine engine;
        ScrollFixture f(row.contentHeight);
        for (const auto& op : row.ops) {
            if (op.kind == Op::SetVertical) f.scroll->setVerticalNormalizedPosition(op.y);
            else drag(*f.scroll, {op.x, op.y});
        }
        EXPECT_EQ(f.content->anchoredPosition(), row.position) << row.name;
        EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), row.vertical, 1e-5f) << row.name;
    }
}

TEST(UixScrollRect, DragDeltasAreScreenPixelsOfTheScaledCanvas) {
    engine::Engine engine;
    engine::Screen::setSize(540, 960);  // half the reference canvas: one pixel is two canvas units
    ScrollFixture f(1800);
    // 100 pixels become 200 units, well inside the range of 1200, so no clamp hides the scale.
    drag(*f.scroll, {0, 100});
    EXPECT_EQ(f.content->anchoredPosition(), (Vector2{0, 200}));
}

TEST(UixScrollRect, ChangeEventFiresInTheUiPhaseWhenTheContentMoved) {
    engine::Engine engine;
    ScrollFixture f(1800);
    std::vector<float> events;
    f.scroll->onValueChanged.AddListener([&](Vector2 v) { events.push_back(v.y); });
    engine.runFrame(1.0 / 30);
    EXPECT_TRUE(events.empty());

    f.content->setAnchoredPosition({0, 600});  // moved by code, not by the scroll view
    EXPECT_TRUE(events.empty());
    // The first of these frames reports 1 - 600 / 1200 = 0.5; the second sees no movement and adds
    // nothing.
    engine.runFrame(1.0 / 30);
    engine.runFrame(1.0 / 30);
    EXPECT_EQ(events, (std::vector<float>{0.5f}));

    f.content->setAnchoredPosition({0, 9000});  // out of range: clamped before it is reported
    engine.runFrame(1.0 / 30);
    EXPECT_EQ(events, (std::vector<float>{0.5f, 0.0f}));
    EXPECT_EQ(f.content->anchoredPosition(), (Vector2{0, 1200}));
}

namespace {

// A row that gives the gesture to its page once the pointer leaves a 10-unit dead zone vertically.
class RowScroll : public engine::ScrollRect {
public:
    // Pointer position at the start; OnDrag measures the total rise from here, not the step since
    // the last event.
    Vector2 begin;
    void OnBeginDrag(engine::PointerEventData& data) override {
        begin = data.position;
        ScrollRect::OnBeginDrag(data);
    }
    void OnDrag(engine::PointerEventData& data) override {
        if (data.position.y - begin.y > 10) {
            // Ends only the base class's drag. Later events of the same gesture come here again,
            // so the base gets OnEndDrag more than once and must accept that.
            ScrollRect::OnEndDrag(data);
            return;
        }
        ScrollRect::OnDrag(data);
    }
};

}  // namespace

TEST(UixScrollRect, ASubclassEndingTheBaseDragStopsTheContent) {
    engine::Engine engine;
    auto view = engine::GameObject::Create("Row");
    view->AddComponent<engine::RectTransform>()->setSizeDelta({400, 100});
    auto c = engine::GameObject::Create("Content");
    c->transform().SetParent(&view->transform(), false);
    auto content = c->AddComponent<engine::RectTransform>();
    content->setAnchorMin({0, 0});
    content->setAnchorMax({0, 1});
    content->setPivot({0, 0.5f});
    content->setSizeDelta({1200, 0});
    auto row = view->AddComponent<RowScroll>();
    row->content = content;
    // Leaves only x free, with 1200 - 400 = 800 units of range, so a move of -50 is not clamped.
    row->vertical = false;

    engine::PointerEventData data;
    data.position = {500, 500};
    row->OnBeginDrag(data);
    // The pointer stands 2, 20 and 20 above its start. Only the first is within 10, so x moves by
    // -50 and the later steps of -50 and -100 are dropped.
    for (Vector2 p : {Vector2{450, 502}, Vector2{400, 520}, Vector2{300, 520}}) {
        // The delta must be taken before the position is overwritten.
        data.delta = {p.x - data.position.x, p.y - data.position.y};
        data.position = p;
        row->OnDrag(data);
    }
    EXPECT_EQ(content->anchoredPosition(), (Vector2{-50, 0}));  // only the first step scrolled
    EXPECT_FALSE(row->dragging());
}

TEST(UixScrollRect, ComesFromANodeTreeAndClonesWithItsOwnContent) {
    engine::Engine engine;
    // The content field names its target by path; each clone has to resolve it to its own child.
    auto tree = engine::NodeTree::read(engine::NodeTree::parse(R"({
      "name": "List", "components": [
        { "type": "RectTransform", "fields": { "sizeDelta": [400, 600] } },
        { "type": "ScrollRect", "fields": { "content": "List/Content", "horizontal": false } } ],
      "children": [ { "name": "Content", "components": [
        { "type": "RectTransform", "fields": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1], "sizeDelta": [0, 1800] } } ] } ]
    })"));
    auto a = engine::Instantiate(*tree);
    auto b = engine::Instantiate(*tree);
    auto sa = a->GetComponent<engine::ScrollRect>();
    auto sb = b->GetComponent<engine::ScrollRect>();
    ASSERT_TRUE(sa->content);
    EXPECT_EQ(&sb->content->gameObject(), &b->transform().GetChild(0).gameObject());
    EXPECT_FALSE(sb->horizontal);
    sa->setVerticalNormalizedPosition(0);
    EXPECT_EQ(sa->content->anchoredPosition(), (Vector2{0, 1200}));
    EXPECT_EQ(sb->content->anchoredPosition(), (Vector2{0, 0}));
}
