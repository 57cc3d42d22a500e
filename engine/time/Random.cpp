/*
 * Draws numbers from one seeded generator unless scripted values are queued, which are consumed
 * first; the static forms use the current engine's instance.
 */
#include "engine/time/Random.h"

#include "engine/core/Engine.h"

namespace engine {

int Random::range(int minInclusive, int maxExclusive) {
    // A scripted value is returned without a range check and leaves the generator's state
    // untouched.
    if (!ints_.empty()) {
        int v = ints_.front();
        ints_.pop_front();
        return v;
    }
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the - 1: range(1, 5) draws 1 to 4.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(gen_);
}

float Random::range(float minInclusive, float maxInclusive) {
    if (!floats_.empty()) {
        float v = floats_.front();
        floats_.pop_front();
        return v;
    }
    if (maxInclusive <= minInclusive) return minInclusive;
    double u = std::uniform_real_distribution<double>(0.0, 1.0)(gen_);
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * u);
}

int Random::Range(int minInclusive, int maxExclusive) {
    return Engine::current().random().range(minInclusive, maxExclusive);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return Engine::current().random().range(minInclusive, maxInclusive);
}

}  // namespace engine
