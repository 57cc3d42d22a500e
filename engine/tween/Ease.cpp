/*
 * Turns progress, clamped to 0..1 first, into an eased fraction; halfway, InSine gives about 0.29
 * and OutQuad gives 0.75.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

float evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * std::numbers::pi_v<float> / 2.0f);
        case Ease::OutQuad: return t * (2.0f - t);
    }
    return t;
}

}  // namespace engine
