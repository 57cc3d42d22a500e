#pragma once
// How library threads sleep. The real sleeper sleeps; tests install one that records the requested durations
// and sleeps far less, so that loops with 10/500 ms pauses run fast and their pauses can be asserted.
#include <chrono>

namespace engine {

class Sleeper {
public:
    virtual ~Sleeper() = default;
    virtual void sleepFor(std::chrono::milliseconds duration) = 0;

    // The process's sleeper (the real one unless replaced). Replace it only while no library thread runs.
    static Sleeper& current();
    // nullptr restores the real sleeper. The sleeper given must outlive its use.
    static void set(Sleeper* sleeper);
    static void sleep(std::chrono::milliseconds duration) { current().sleepFor(duration); }
    // True while a replacement is installed (a thread that can be woken early waits for its wake-up otherwise).
    static bool replaced();
};

class RealSleeper : public Sleeper {
public:
    void sleepFor(std::chrono::milliseconds duration) override;
};

}  // namespace engine
