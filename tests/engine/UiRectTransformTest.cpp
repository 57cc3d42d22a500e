/*
 * Checks the arithmetic linking a rect's anchors, pivot, position and size delta to its resolved
 * size and offsets. Each test builds its own rig, with rects parented to one canvas, sets some
 * properties and reads the derived ones back with exact comparison. On each axis the size is the
 * anchor span times the parent's size, plus the size delta.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

using engine::RectTransform;
using engine::Vector2;

namespace {

struct UiRig {
    // Declared first, so it is constructed before the objects and destroyed after them.
    engine::Engine engine;
    engine::Ref<engine::GameObject> canvas = engine::GameObject::Create("Canvas");
    engine::Ref<RectTransform> canvasRect = canvas->AddComponent<RectTransform>();

    engine::Ref<RectTransform> child(const char* name) {
        auto go = engine::GameObject::Create(name);
        go->transform().SetParent(&canvas->transform(), false);
        return go->AddComponent<RectTransform>();
    }
};

}  // namespace

TEST(UiRectTransform, SizesFollowAnchorsOfTheParentRect) {
    UiRig rig;
    // The canvas stretches over the 1080 x 1920 reference.
    rig.canvasRect->setAnchorMin({0, 0});
    rig.canvasRect->setAnchorMax({1, 1});
    rig.canvasRect->setSizeDelta({0, 0});
    EXPECT_EQ(rig.canvasRect->rectSize(), (Vector2{1080, 1920}));

    auto bar = rig.child("bar");
    bar->setAnchorMin({0, 0});
    bar->setAnchorMax({1, 0});
    // Width is 1080 * (1 - 0) - 40 = 1040; both y anchors are 0, so the height is the delta alone.
    bar->setSizeDelta({-40, 120});
    EXPECT_EQ(bar->rectSize(), (Vector2{1040, 120}));

    auto knob = rig.child("knob");
    knob->setSizeDelta({97.2f, 120.6f});
    knob->setAnchoredPosition({77, 0});
    EXPECT_EQ(knob->width(), 97.2f);
    EXPECT_EQ(knob->anchoredPosition(), (Vector2{77, 0}));
}

TEST(UiRectTransform, OffsetsAndEdgeInsetsMoveTheRightValues) {
    UiRig rig;
    auto r = rig.child("label");
    // The position now marks the top left corner, so y runs from -20 down to -20 - 50 = -70.
    r->setPivot({0, 1});
    r->setSizeDelta({200, 50});
    r->setAnchoredPosition({10, -20});
    EXPECT_EQ(r->offsetMin(), (Vector2{10, -70}));
    EXPECT_EQ(r->offsetMax(), (Vector2{210, -20}));
    // Moves only the lower left corner: the size becomes 210 - 0 by -20 + 100 = 80.
    r->setOffsetMin({0, -100});
    EXPECT_EQ(r->offsetMin(), (Vector2{0, -100}));
    EXPECT_EQ(r->offsetMax(), (Vector2{210, -20}));
    EXPECT_EQ(r->sizeDelta(), (Vector2{210, 80}));
    r->setOffsetMax({300, 0});
    EXPECT_EQ(r->offsetMin(), (Vector2{0, -100}));
    EXPECT_EQ(r->sizeDelta(), (Vector2{300, 100}));

    struct Row { RectTransform::Edge edge; float anchor; float position; int axis; };
    // Position is the inset plus half the size, 30 + 50 = 80, negated at the far edges.
    const Row rows[] = {
        {RectTransform::Edge::Left, 0, 30 + 100 * 0.5f, 0},
        {RectTransform::Edge::Right, 1, -30 - 100 * 0.5f, 0},
        {RectTransform::Edge::Bottom, 0, 30 + 100 * 0.5f, 1},
        {RectTransform::Edge::Top, 1, -30 - 100 * 0.5f, 1},
    };
    for (const auto& row : rows) {
        auto e = rig.child("edge");
        // Both anchors collapse onto the edge, so the parent's size, left unset here, drops out.
        e->SetInsetAndSizeFromParentEdge(row.edge, 30, 100);
        auto pick = [&](Vector2 v) { return row.axis == 0 ? v.x : v.y; };
        EXPECT_EQ(pick(e->anchorMin()), row.anchor);
        EXPECT_EQ(pick(e->anchorMax()), row.anchor);
        EXPECT_EQ(pick(e->sizeDelta()), 100);
        EXPECT_EQ(pick(e->anchoredPosition()), row.position);
        EXPECT_EQ(pick(e->rectSize()), 100);
    }
}
