#pragma once
// Every reading of time the base library makes goes through this one seam, so tests can drive it:
// - local wall time (the library clock `DateTimer`, used only for times that are stored or shown),
// - a monotonic millisecond count for waits, time-outs and frame budgets (immune to clock and zone changes),
// - engine time (seconds since start, advanced by frames) for main-thread delays and timers,
// - real time since start-up for the network check.
#include <cstdint>

namespace ravik {

class LibraryClock {
public:
    virtual ~LibraryClock() = default;
    virtual int64_t LocalMillisecondsSinceEpoch() = 0;
    virtual int64_t MonotonicMilliseconds() = 0;
    virtual double EngineSeconds() = 0;
    virtual double RealtimeSinceStartup() = 0;

    static LibraryClock& Current();
    // nullptr restores the system clock. The clock given must outlive its use.
    static void Set(LibraryClock* clock);
};

// The default: the running engine's clocks (simulated in tests, real in the app). The main thread reads them
// live; other threads read the values the main thread saw last. Without an engine, the machine's clocks.
class EngineLibraryClock : public LibraryClock {
public:
    int64_t LocalMillisecondsSinceEpoch() override;
    int64_t MonotonicMilliseconds() override;
    double EngineSeconds() override;
    double RealtimeSinceStartup() override;
    // Forgets the engine's last values (the engine is gone).
    static void Forget();
};

// Reads the machine's clocks; engine time is the time since the library first asked.
class SystemLibraryClock : public LibraryClock {
public:
    int64_t LocalMillisecondsSinceEpoch() override;
    int64_t MonotonicMilliseconds() override;
    double EngineSeconds() override;
    double RealtimeSinceStartup() override;
};

}  // namespace ravik
