#pragma once
// Frames of one module on the simulated clock, counted, with the module's own work timed: while nothing is queued
// for the main thread and web requests are in flight, it waits for their replies without running a frame.
#include <chrono>
#include <functional>
#include <stdexcept>

#include "app/AvatarModule.h"

namespace avm::bench {

// Frames of one module, counted and timed.
class TimedFrames {
public:
    explicit TimedFrames(avm::app::AvatarModule& module) : module_(module) {}

    // Module work outside a frame (a command, a direct call), timed.
    void work(const std::function<void()>& step) {
        const auto start = std::chrono::steady_clock::now();
        step();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // Frames of 1/30 s until the condition holds.
    void until(const std::function<bool()>& done, int maxFrames = 3000) {
        while (!done()) {
            if (frames >= maxFrames) throw std::runtime_error("the module did not get there");
            std::chrono::steady_clock::duration budget = std::chrono::seconds(5);
            module_.holdClockForWeb(budget);  // untimed: the server's answers are not module work
            work([&] { module_.runFrame(1.0 / 30); });
            ++frames;
        }
    }

    int frames = 0;
    double seconds = 0;

private:
    avm::app::AvatarModule& module_;
};

}  // namespace avm::bench
