/*
 * Converts the current engine's integer nanosecond clocks to seconds, looking the engine up on
 * each call. The division is done in double and narrowed to float last, which limits the loss to
 * one final rounding.
 */
#include "engine/time/Time.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
const SimClock& clock() { return Engine::current().clock(); }
}  // namespace

double Time::timeAsDouble() { return static_cast<double>(clock().gameNs()) / 1e9; }
float Time::time() { return static_cast<float>(timeAsDouble()); }
float Time::deltaTime() { return static_cast<float>(static_cast<double>(clock().deltaNs()) / 1e9); }
std::uint64_t Time::frameCount() { return clock().frameCount(); }
double Time::realtimeSinceStartupAsDouble() { return static_cast<double>(clock().realNs()) / 1e9; }
float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
// Reads the engine's monotonic source, not the SimClock, and truncates: 1,999,999 ns gives 1.
std::int64_t Time::monotonicMs() { return Engine::current().monotonicNs() / 1'000'000; }

}  // namespace engine
