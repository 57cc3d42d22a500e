#pragma once
// Watches the device's network reachability (read every 2 seconds of real time by the per-frame step) and decides
// whether downloads may use the carrier data network, asking once through the ensure callback. Once allowed, the
// permission stays. The component goes on a kept scene object; its state is the process's.
#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"

namespace ravik {

class NetCheck : public engine::Behaviour {
public:
    // The per-frame step.
    void Update() override;

    // Reachability 2 (local network): true; 0: false; 1 (carrier data): asks first when not yet allowed.
    static bool AllowDataNetDownload();
    static void SetAllowDataNetDownload(bool allow);
    // The callback asks the user and answers through SetAllowDataNetDownload.
    static void SetDataNetDownloadEnsureCall(std::function<void()> ensureCall);
    static void CallDataNetDownloadEnsure();
    static int32_t Reachability();

    // Back to the state at start (the library's shutdown).
    static void Reset();
};

}  // namespace ravik
