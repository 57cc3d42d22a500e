/*
 * Keeps the reachability in one process-wide atomic, so threads can read and set it without a
 * lock.
 */
#include "engine/host/DeviceState.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<int32_t> reachability{DeviceState::ReachableViaLocalAreaNetwork};
}  // namespace

int32_t DeviceState::networkReachability() { return reachability.load(); }
void DeviceState::setNetworkReachability(int32_t value) { reachability.store(value); }

}  // namespace engine
