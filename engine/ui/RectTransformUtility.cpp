/*
 * Converts between canvas units and screen pixels for UI rectangles. A rectangle's corner is found
 * in its parent, summed up the chain of rectangle parents and scaled once at the end; the point
 * tests and conversions build on that screen rectangle. Nothing is stored, so each call reflects
 * the current layout.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

const RectTransform* parentRect(const RectTransform& rect) {
    const GameObject* parent = rect.gameObject().parent();
    return parent ? parent->GetComponent<RectTransform>().tryGet() : nullptr;
}

}  // namespace

float RectTransformUtility::canvasScale() {
    // The width alone sets the scale, which then applies to both axes: a screen 540 wide gives
    // 0.5.
    return static_cast<float>(Screen::width()) / RectTransform::kReferenceCanvas.x;
}

Vector2 RectTransformUtility::lowerLeftInParent(const RectTransform& rect) {
    Vector2 p = rect.parentSize();
    Vector2 s = rect.rectSize();
    Vector2 aMin = rect.anchorMin(), aMax = rect.anchorMax(), pivot = rect.pivot(), pos = rect.anchoredPosition();
    // The reference point lies between the anchors at the pivot's fraction. For a parent 1000
    // wide, anchors 0 to 1, pivot 0.5 and size delta -100, it is 500 and the size 900, so the left
    // edge is 500 - 450 = 50.
    float refX = p.x * (aMin.x + (aMax.x - aMin.x) * pivot.x);
    float refY = p.y * (aMin.y + (aMax.y - aMin.y) * pivot.y);
    return {refX + pos.x - pivot.x * s.x, refY + pos.y - pivot.y * s.y};
}

ScreenRect RectTransformUtility::screenRect(const RectTransform& rect) {
    Vector2 min{0, 0};
    // The walk ends at the first parent without a rectangle, just as parentSize() does.
    for (const RectTransform* r = &rect; r; r = parentRect(*r)) {
        Vector2 ll = lowerLeftInParent(*r);
        min.x += ll.x;
        min.y += ll.y;
    }
    float scale = canvasScale();
    Vector2 size = rect.rectSize();
    return {{min.x * scale, min.y * scale}, {size.x * scale, size.y * scale}};
}

Vector2 RectTransformUtility::ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screenPoint) {
    ScreenRect r = screenRect(rect);
    Vector2 c = r.center();
    float scale = canvasScale();
    return {(screenPoint.x - c.x) / scale, (screenPoint.y - c.y) / scale};
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    ScreenRect r = screenRect(rect);
    // Edges count as inside, so two rectangles that touch both contain a point on their shared
    // edge.
    return screenPoint.x >= r.min.x && screenPoint.x <= r.min.x + r.size.x && screenPoint.y >= r.min.y &&
           screenPoint.y <= r.min.y + r.size.y;
}

}  // namespace engine
