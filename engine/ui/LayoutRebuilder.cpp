/*
 * Measures preferred sizes and applies layout from the leaves up. rebuild() recurses through
 * active objects, letting groups arrange and fitters resize; fitters in turn ask preferredSize(),
 * which uses the engine's TextMetrics for text. isLayoutRoot() tells a per-frame caller whether an
 * ancestor already covers the object.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

namespace {

size_t utf16Units(const std::string& s) {
    size_t units = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        units += c >= 0xF0 ? 2 : 1;        // four-byte sequences are surrogate pairs
    }
    return units;
}

bool isLayoutComponent(const GameObject& go) {
    auto group = go.GetComponent<VerticalLayoutGroup>();
    auto fitter = go.GetComponent<ContentSizeFitter>();
    return (group && group->enabled()) || (fitter && fitter->enabled());
}

}  // namespace

float TextMetrics::preferredWidth(const Text& text) const {
    // A custom measure replaces the width estimate only; the height still comes from the line
    // count.
    if (measure) return measure(text);
    size_t widest = 0, line = 0;
    const std::string& s = text.text();
    size_t start = 0;
    // The <= lets an empty last line take part and still ends the loop. For "ab\ncde", start goes
    // 0, 3, 7 and the widest line is 3 units.
    while (start <= s.size()) {
        size_t end = s.find('\n', start);
        if (end == std::string::npos) end = s.size();
        line = utf16Units(s.substr(start, end - start));
        widest = std::max(widest, line);
        start = end + 1;
    }
    return static_cast<float>(widest) * advance;
}

float TextMetrics::preferredHeight(const Text& text) const {
    // A trailing newline counts as a further line: "a\n" at font size 20 and line spacing 1.5 is
    // 60 high.
    auto lines = 1 + std::count(text.text().begin(), text.text().end(), '\n');
    return static_cast<float>(lines) * static_cast<float>(text.fontSize()) * text.lineSpacing();
}

// The first match wins: an enabled group, then a text, then the rectangle's current size.
Vector2 LayoutRebuilder::preferredSize(const GameObject& object) {
    if (auto group = object.GetComponent<VerticalLayoutGroup>(); group && group->enabled()) return group->preferredSize();
    if (auto text = object.GetComponent<Text>()) {
        auto& metrics = object.engine().service<TextMetrics>();
        return {metrics.preferredWidth(*text), metrics.preferredHeight(*text)};
    }
    if (auto rect = object.GetComponent<RectTransform>()) return rect->rectSize();
    return {0, 0};
}

void LayoutRebuilder::rebuild(GameObject& object) {
    // An inactive object cuts off its whole subtree.
    if (!object.activeInHierarchy()) return;
    Transform& t = object.transform();
    // Children go first, so the group below arranges them after their own fitters have set their
    // sizes.
    for (int i = 0; i < t.childCount(); ++i) rebuild(t.GetChild(i).gameObject());
    if (auto group = object.GetComponent<VerticalLayoutGroup>(); group && group->enabled()) group->arrange();
    if (auto fitter = object.GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) fitter->apply();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) { rebuild(rect.gameObject()); }

void LayoutRebuilder::ForceUpdateCanvases() {
    for (auto& root : Engine::current().world().roots()) rebuild(*root);
}

// Looks at ancestors only; the object's own group or fitter doesn't matter, and disabled ones
// above it don't count.
bool LayoutRebuilder::isLayoutRoot(const GameObject& object) {
    for (const GameObject* p = object.parent(); p; p = p->parent())
        if (isLayoutComponent(*p)) return false;
    return true;
}

}  // namespace engine
