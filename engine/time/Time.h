#pragma once
// Time of the current engine, read by components:
//   Time::deltaTime()  seconds of the frame being run      Time::time()   game seconds since start
//   Time::frameCount()                                     Time::realtimeSinceStartup()
//   Time::monotonicMs()  real milliseconds, for budgets
#include <cstdint>

namespace engine {

class Time {
public:
    static float time();
    static double timeAsDouble();
    static float deltaTime();
    static std::uint64_t frameCount();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static std::int64_t monotonicMs();
};

}  // namespace engine
