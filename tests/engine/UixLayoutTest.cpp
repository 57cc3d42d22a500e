/*
 * Checks how a vertical column takes its size from its rows and places them inside itself. The
 * shared builder makes a column with a layout group and a size fitter, and each test then triggers
 * layout by a different route: a rebuild of one rect, a normal frame, or an update of the
 * canvases. A newly built column still has size zero until that trigger.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using engine::Vector2;

struct Child {
    float width, height;
    bool active = true;
    const char* text = nullptr;  // a text child measures itself
};

engine::Ref<engine::GameObject> column(engine::RectOffset padding, float spacing, const std::vector<Child>& children) {
    auto go = engine::GameObject::Create("Column");
    auto rect = go->AddComponent<engine::RectTransform>();
    // Both anchors meet at the top left and the delta is zero, so the size seen later comes from
    // the fitter, not from a parent.
    rect->setAnchorMin({0, 1});
    rect->setAnchorMax({0, 1});
    rect->setPivot({0, 1});
    rect->setSizeDelta({0, 0});
    auto group = go->AddComponent<engine::VerticalLayoutGroup>();
    group->padding = padding;
    group->spacing = spacing;
    auto fitter = go->AddComponent<engine::ContentSizeFitter>();
    fitter->horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    int i = 0;
    for (const auto& c : children) {
        auto child = engine::GameObject::Create("Row" + std::to_string(i++));
        child->transform().SetParent(&go->transform(), false);
        child->AddComponent<engine::RectTransform>()->setSizeDelta({c.width, c.height});
        if (c.text) {
            auto t = child->AddComponent<engine::Text>();
            t->setText(c.text);
            // The font size doubles as the line height in these cases: a one-line text of height
            // 20 adds 20 to the column.
            t->setFontSize(static_cast<int>(c.height));
        }
        child->SetActive(c.active);
    }
    return go;
}

}  // namespace

TEST(UixLayout, ColumnSizesAndRowPlacesFollowChildrenSpacingAndPadding) {
    struct Row {
        const char* name;
        engine::RectOffset padding;
        float spacing;
        std::vector<Child> children;
        Vector2 size;
        std::vector<float> tops;  // each active row's top edge, from the column's top
    };
    // In the padding row the width is 10 + 200 + 10 = 220 and the height 2 + 50 + 5 + 20 + 2 = 79.
    // Spacing falls only between active rows: the inactive case gives 50 + 10 + 30 = 90. In the
    // last case ten UTF-8 bytes form three code points, yet the width is 120, four times the font
    // size of 30, so neither count gives it.
    const Row rows[] = {
        {"empty column is its padding", {30, 30, 24, 24}, 10, {}, {60, 48}, {}},
        {"one row", {0, 0, 0, 0}, 10, {{500, 280}}, {500, 280}, {0}},
        {"280-unit rows with spacing", {0, 0, 0, 0}, 0, {{1000, 280}, {1000, 280}, {1000, 280}}, {1000, 840}, {0, 280, 560}},
        {"padding and spacing", {10, 10, 2, 2}, 5, {{100, 50}, {200, 20}}, {220, 79}, {2, 57}},
        {"inactive rows take no room", {0, 0, 0, 0}, 10, {{100, 50}, {300, 40, false}, {100, 30}}, {100, 90}, {0, 60}},
        {"text rows measure their characters", {0, 0, 0, 0}, 0, {{1, 20, true, "abcd"}, {1, 30, true, "\xE4\xBD\xA0\xE5\xA5\xBD\xF0\x9F\x98\x80"}},
         {120, 50}, {0, 20}},
    };
    for (const auto& row : rows) {
        engine::Engine engine;
        auto go = column(row.padding, row.spacing, row.children);
        auto rect = go->GetComponent<engine::RectTransform>();
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        EXPECT_EQ(rect->rectSize(), row.size) << row.name;
        std::vector<float> tops;
        for (int i = 0; i < go->transform().childCount(); ++i) {
            auto& child = go->transform().GetChild(i).gameObject();
            if (!child.activeSelf()) continue;
            auto r = child.GetComponent<engine::RectTransform>();
            // Anchored y points up and refers to the pivot; adding the part above the pivot and
            // negating gives the distance down from the top. With height 20, pivot 0.5 and y -67,
            // this is 57.
            tops.push_back(-(r->anchoredPosition().y + (1 - r->pivot().y) * r->height()));
            EXPECT_EQ(r->anchoredPosition().x - r->pivot().x * r->width(), static_cast<float>(row.padding.left)) << row.name;
        }
        EXPECT_EQ(tops, row.tops) << row.name;
    }
}

TEST(UixLayout, TextMeasureIsConfigurableAndTheUiPhaseRebuilds) {
    engine::Engine engine;
    auto go = column({0, 0, 0, 0}, 0, {{1, 40, true, "hello"}});
    // Replaces the width measure only; the height still comes from lines times font size.
    engine.service<engine::TextMetrics>().measure = [](const engine::Text& t) {
        return t.text() == "hello" ? 841.0f : 0.0f;
    };
    auto rect = go->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->rectSize(), (Vector2{0, 0}));
    engine.runFrame(1.0 / 30);  // a container with children gets its size without an explicit rebuild
    EXPECT_EQ(rect->rectSize(), (Vector2{841, 40}));

    auto row = go->transform().GetChild(0).gameObject().ref();
    // The replacement measure returns 0 for this text, so the width shrinks to 0 while the height
    // becomes 2 * 40 = 80.
    row->GetComponent<engine::Text>()->setText("a\nb");  // two lines
    engine.runFrame(1.0 / 30);
    EXPECT_EQ(rect->rectSize(), (Vector2{0, 80}));
}

TEST(UixLayout, UnconstrainedAxisKeepsItsSize) {
    engine::Engine engine;
    auto go = column({0, 0, 0, 0}, 0, {{300, 100}});
    // With this axis unconstrained, the width of 777 survives although the row is 300 wide.
    go->GetComponent<engine::ContentSizeFitter>()->horizontalFit = engine::ContentSizeFitter::FitMode::Unconstrained;
    go->GetComponent<engine::RectTransform>()->setSizeDelta({777, 0});
    engine::LayoutRebuilder::ForceUpdateCanvases();
    EXPECT_EQ(go->GetComponent<engine::RectTransform>()->rectSize(), (Vector2{777, 100}));
}
