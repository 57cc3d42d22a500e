#pragma once
// The device's network reachability as the platform reports it: 0 not reachable, 1 through the carrier data
// network, 2 through a local area network (wifi or cable). Settable by the host side and by tests.
#include <cstdint>

namespace engine {

class DeviceState {
public:
    enum Reachability : int32_t { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };
    static int32_t networkReachability();
    static void setNetworkReachability(int32_t reachability);
};

}  // namespace engine
