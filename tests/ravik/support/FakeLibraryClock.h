#pragma once
// A library clock that moves only when a test moves it. All readings are atomics: library threads read them.
#include <atomic>
#include <cstdint>

#include "ravik/runtime/LibraryClock.h"

namespace ravik::testing {

class FakeLibraryClock : public LibraryClock {
public:
    int64_t LocalMillisecondsSinceEpoch() override { return localMs.load(); }
    int64_t MonotonicMilliseconds() override { return monotonicMs.load(); }
    double EngineSeconds() override { return engineSeconds.load(); }
    double RealtimeSinceStartup() override { return realtime.load(); }

    // Moves every clock by the same time.
    void Advance(double seconds) {
        auto ms = static_cast<int64_t>(seconds * 1000.0 + (seconds >= 0 ? 0.5 : -0.5));
        localMs += ms;
        monotonicMs += ms;
        engineSeconds.store(engineSeconds.load() + seconds);
        realtime.store(realtime.load() + seconds);
    }

    std::atomic<int64_t> localMs{1'700'000'000'000};
    std::atomic<int64_t> monotonicMs{1'000'000};
    std::atomic<double> engineSeconds{0.0};
    std::atomic<double> realtime{0.0};
};

}  // namespace ravik::testing
