#pragma once
// Screen geometry of UI rectangles. The canvas is scaled by screen width / 1080, so a rectangle's screen rect
// follows from the anchors, pivots and sizes of its rectangle parents and that scale.
#include "engine/base/Vector2.h"

namespace engine {

class RectTransform;

struct ScreenRect {
    Vector2 min;   // lower-left corner, screen pixels
    Vector2 size;  // screen pixels
    Vector2 center() const { return {min.x + size.x * 0.5f, min.y + size.y * 0.5f}; }
};

class RectTransformUtility {
public:
    // Screen pixels per canvas unit.
    static float canvasScale();
    // The rectangle's lower-left corner in its parent's rectangle, canvas units from the parent's lower-left.
    static Vector2 lowerLeftInParent(const RectTransform& rect);
    static ScreenRect screenRect(const RectTransform& rect);
    // A screen point in the rectangle's own canvas units, origin at its centre.
    static Vector2 ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screenPoint);
    // The rectangle's size as displayed, in screen pixels.
    static Vector2 displayedSize(const RectTransform& rect) { return screenRect(rect).size; }
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
};

}  // namespace engine
