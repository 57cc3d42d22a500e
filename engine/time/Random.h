#pragma once
// The engine's random source: seedable, and scriptable by tests (queued values come out first, as given).
//
//   int i = Random::Range(1, 5);          // 1..4, the current engine's source
//   engine.random().scriptInts({3, 1});   // the next two int draws
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}

    void seed(std::uint64_t seed) { gen_.seed(seed); }
    // [minInclusive, maxExclusive); min when max <= min.
    int range(int minInclusive, int maxExclusive);
    // [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);
    // [0, 1].
    float value() { return range(0.0f, 1.0f); }

    void scriptInts(std::vector<int> values) { ints_.insert(ints_.end(), values.begin(), values.end()); }
    void scriptFloats(std::vector<float> values) { floats_.insert(floats_.end(), values.begin(), values.end()); }

    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);

private:
    std::mt19937_64 gen_;
    std::deque<int> ints_;
    std::deque<float> floats_;
};

}  // namespace engine
