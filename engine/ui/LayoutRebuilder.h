#pragma once
// Layout of UI rectangles: preferred sizes and the rebuild that applies layout groups and size fitters.
//
// Preferred sizes are deterministic: a text is (UTF-16 units × the engine's text advance, lines × font size ×
// line spacing) unless a test sets TextMetrics::measure; a vertical layout group is its active children plus
// spacing and padding; anything else is its current rectangle size.
//
//   LayoutRebuilder::ForceRebuildLayoutImmediate(*content);   // children first, then this rectangle
#include <functional>

#include "engine/base/Vector2.h"

namespace engine {

class Engine;
class GameObject;
class RectTransform;
class Text;

// Per engine: how wide a text is taken to be.
class TextMetrics {
public:
    explicit TextMetrics(Engine&) {}
    float advance = 30.0f;  // canvas units per UTF-16 unit
    std::function<float(const Text&)> measure;  // overrides the width when set

    float preferredWidth(const Text& text) const;
    float preferredHeight(const Text& text) const;
};

class LayoutRebuilder {
public:
    static Vector2 preferredSize(const GameObject& object);
    // Rebuilds the active subtree of `rect`: layout groups arrange their children and size fitters resize,
    // innermost first.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // Rebuilds every layout of the scene (the canvas update before reading sizes).
    static void ForceUpdateCanvases();
    // No layout group or size fitter above the object: it rebuilds its own subtree every UI phase.
    static bool isLayoutRoot(const GameObject& object);
    static void rebuild(GameObject& object);
};

}  // namespace engine
