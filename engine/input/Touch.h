#pragma once
// One finger on the screen, in pixels with y up.
#include "engine/base/Vector2.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position{};
    Vector2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
