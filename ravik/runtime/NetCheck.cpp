/*
 * Samples the reachability in the frame step and answers download questions from the stored
 * sample, so asking does not query the device. SetAllowDataNetDownload can only turn the
 * permission on; Reset is what takes it back. The ensure callback runs on the thread that asks,
 * before that call returns.
 */
#include "ravik/runtime/NetCheck.h"

#include <atomic>
#include <exception>
#include <mutex>

#include "engine/host/DeviceState.h"
#include "ravik/runtime/Debugger.h"
#include "ravik/runtime/LibraryClock.h"

namespace ravik {

namespace {
std::atomic<bool> allowDataNet{false};
// Until the first Update this stays 0, which refuses downloads.
std::atomic<int32_t> reachability{0};
std::atomic<double> nextCheckTime{0.0};
std::mutex ensureMutex;
std::function<void()> ensureCall;
}  // namespace

void NetCheck::Update() {
    double now = LibraryClock::Current().RealtimeSinceStartup();
    if (now < nextCheckTime.load()) return;
    // Counted from this reading, not from the previous due time: a check at 10.3 sets the next to
    // 12.3, and a long pause leads to one check, not a burst.
    nextCheckTime.store(now + 2.0);
    reachability.store(engine::DeviceState::networkReachability());
}

int32_t NetCheck::Reachability() { return reachability.load(); }

bool NetCheck::AllowDataNetDownload() {
    switch (reachability.load()) {
        case engine::DeviceState::ReachableViaLocalAreaNetwork:
            return true;
        case engine::DeviceState::ReachableViaCarrierDataNetwork:
            if (!allowDataNet.load()) CallDataNetDownloadEnsure();
            // Read again because the callback may have granted permission on the spot. If the
            // answer comes later, this call returns false, and each further call on carrier data
            // asks again until permission is given.
            return allowDataNet.load();
        default:
            return false;
    }
}

void NetCheck::SetAllowDataNetDownload(bool allow) {
    if (!allowDataNet.load()) allowDataNet.store(allow);
}

void NetCheck::SetDataNetDownloadEnsureCall(std::function<void()> call) {
    std::lock_guard lock(ensureMutex);
    ensureCall = std::move(call);
}

void NetCheck::CallDataNetDownloadEnsure() {
    std::function<void()> call;
    {
        std::lock_guard lock(ensureMutex);
        // Called from a copy outside the lock, so the callback may replace itself without
        // deadlock.
        call = ensureCall;
    }
    if (!call) return;
    try {
        call();
    } catch (const std::exception& e) {
        Debugger::LogError("net check call datanet download ensure call error->{0}", e.what());
    } catch (...) {
        Debugger::LogError("net check call datanet download ensure call error->{0}", "unknown exception");
    }
}

void NetCheck::Reset() {
    allowDataNet.store(false);
    reachability.store(0);
    nextCheckTime.store(0.0);
    SetDataNetDownloadEnsureCall(nullptr);
}

}  // namespace ravik
