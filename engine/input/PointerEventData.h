#pragma once
// What a pointer event tells its handler: where the pointer is, where it went down, how far it moved since
// the last event (pixels, y up), and the object it hit when it went down.
#include "engine/base/Vector2.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

struct PointerEventData {
    Vector2 position{};
    Vector2 pressPosition{};
    Vector2 delta{};
    // The object the pointer hit when it went down (its collider's object).
    Ref<GameObject> pointerPressRaycast;
    bool dragging = false;
};

}  // namespace engine
