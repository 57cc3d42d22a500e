/*
 * Stacks the active child rectangles from top to bottom and reports the size they need together.
 * The measuring and arranging passes share one child filter, so they agree on which children
 * count. The UI phase hook starts a rebuild only at a layout root, leaving nested groups to the
 * rebuild of the root above them.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Visits direct children only. An inactive child or one without a rectangle is skipped entirely,
// so it takes up neither height nor spacing.
template <class F>
void forActiveRects(const GameObject& go, F f) {
    const Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i).gameObject();
        if (!child.activeSelf()) continue;
        if (auto rect = child.GetComponent<RectTransform>()) f(child, *rect);
    }
}

}  // namespace

Vector2 VerticalLayoutGroup::preferredSize() const {
    float width = 0, height = 0;
    int n = 0;
    forActiveRects(gameObject(), [&](const GameObject& child, RectTransform&) {
        Vector2 s = LayoutRebuilder::preferredSize(child);
        width = std::max(width, s.x);
        height += s.y;
        ++n;
    });
    // Spacing goes between children, not after the last. Heights 40 and 60 with spacing 10 and
    // padding of 5 at top and bottom give 100 + 10 + 10 = 120.
    if (n > 1) height += spacing * static_cast<float>(n - 1);
    return {width + static_cast<float>(padding.left + padding.right), height + static_cast<float>(padding.top + padding.bottom)};
}

void VerticalLayoutGroup::arrange() {
    float y = static_cast<float>(padding.top);
    forActiveRects(gameObject(), [&](const GameObject& child, RectTransform& rect) {
        // Width and height must be read before the anchors change: a stretched child's width comes
        // from its anchor span, which collapses to zero below.
        float w = rect.width();
        float h = LayoutRebuilder::preferredSize(child).y;
        Vector2 pivot = rect.pivot();
        rect.setAnchorMin({0, 1});
        rect.setAnchorMax({0, 1});
        rect.setSizeDelta({w, h});
        // Anchored to the parent's top-left corner, so downward is negative. With top padding 5,
        // spacing 10, pivot 0.5 and heights 40 and 60, the children land at -25 and, with y now
        // 55, at -85.
        rect.setAnchoredPosition({static_cast<float>(padding.left) + pivot.x * w, -(y + (1 - pivot.y) * h)});
        y += h + spacing;
    });
}

void VerticalLayoutGroup::Awake() {
    hook_ = FramePhaseHook(gameObject().engine(), FramePhase::UI, [this] {
        if (isActiveAndEnabled() && LayoutRebuilder::isLayoutRoot(gameObject())) LayoutRebuilder::rebuild(gameObject());
    });
}

void VerticalLayoutGroup::cloneInto(Component& target, const CloneRemap&) const {
    auto& copy = static_cast<VerticalLayoutGroup&>(target);
    copy.padding = padding;
    copy.spacing = spacing;
}

// Falls back side by side: an object holding just "left" replaces that side and keeps the other
// three.
RectOffset readRectOffset(const nlohmann::ordered_json& fields, const char* key, RectOffset fallback) {
    if (!fields.contains(key)) return fallback;
    const auto& p = fields.at(key);
    return {p.value("left", fallback.left), p.value("right", fallback.right), p.value("top", fallback.top),
            p.value("bottom", fallback.bottom)};
}

void VerticalLayoutGroup::readFields(const nlohmann::ordered_json& fields, const NodeTreeContext&) {
    padding = readRectOffset(fields, "padding", padding);
    spacing = fields.value("spacing", spacing);
}

void VerticalLayoutGroup::writeFields(nlohmann::ordered_json& fields, const NodeTreeContext&) const {
    fields["padding"] = {{"left", padding.left}, {"right", padding.right}, {"top", padding.top}, {"bottom", padding.bottom}};
    fields["spacing"] = spacing;
}

}  // namespace engine
