#pragma once
// The engine's clocks in integer nanoseconds, so that 0.05 s steps add up to 0.1 s exactly. Game time advances by
// each frame's delta; real time advances with it and can also be moved on its own (time spent outside frames).
#include <cstdint>

namespace engine {

class SimClock {
public:
    static constexpr std::int64_t kNsPerSecond = 1'000'000'000;
    static std::int64_t toNs(double seconds) {
        return static_cast<std::int64_t>(seconds * 1e9 + (seconds >= 0 ? 0.5 : -0.5));
    }

    // A float32 duration (0.1f is 0.100000001 s) rounded to whole microseconds, so it means what it says.
    static std::int64_t floatToNs(float seconds) {
        double us = static_cast<double>(seconds) * 1e6;
        return static_cast<std::int64_t>(us + (us >= 0 ? 0.5 : -0.5)) * 1000;
    }

    void advanceFrame(std::int64_t dtNs) {
        deltaNs_ = dtNs;
        gameNs_ += dtNs;
        realNs_ += dtNs;
        ++frameCount_;
    }
    // Real time only (for budgets measured in milliseconds within a frame).
    void advanceReal(std::int64_t ns) { realNs_ += ns; }

    std::int64_t gameNs() const { return gameNs_; }
    std::int64_t deltaNs() const { return deltaNs_; }
    std::int64_t realNs() const { return realNs_; }
    std::uint64_t frameCount() const { return frameCount_; }

private:
    std::int64_t gameNs_ = 0;
    std::int64_t deltaNs_ = 0;
    std::int64_t realNs_ = 0;
    std::uint64_t frameCount_ = 0;
};

}  // namespace engine
