/*
 * Offers two ways to handle dialog requests: one forwards them to the host bridge as static calls,
 * the other stores them for later inspection. Forwarded calls pass through callOnMainThread, which
 * decides between calling now and queueing. The recorder shares one list between threads under a
 * mutex.
 */
#include "engine/host/HostDialogs.h"

#include "engine/host/HostBridge.h"
#include "engine/time/MainThreadQueue.h"

namespace engine {

namespace {
// The bridge belongs to the running engine: a call from another thread goes through the main-thread queue.
void callOnMainThread(std::string className, std::string method, std::vector<HostArg> args) {
    // On the main thread the call is made before this returns, ahead of calls still waiting in the
    // queue.
    if (isMainThread()) {
        HostBridge::instance().callStatic(className, method, args);
        return;
    }
    // The strings and arguments move into the task, and the bridge is looked up only when it runs,
    // on the main thread.
    MainThreadQueue::instance().post([className = std::move(className), method = std::move(method),
                                      args = std::move(args)] { HostBridge::instance().callStatic(className, method, args); });
}
}  // namespace

// The argument order is what the host receives: activity, texts, then numbers. int(...) selects
// the integer alternative of HostArg.
void BridgeHostDialogs::ShowMessageBox(const std::string& activity, const std::string& text1, const std::string& text2,
                                       const std::string& text3, int32_t number1, int32_t number2) {
    callOnMainThread(platformClass_, "ShowMessageBox", {activity, text1, text2, text3, int(number1), int(number2)});
}

void BridgeHostDialogs::ShowDialog(const std::string& activity, const std::string& text1, const std::string& text2,
                                   const std::string& text3, const std::string& text4, int32_t number1,
                                   int32_t number2) {
    callOnMainThread(platformClass_, "ShowDialog", {activity, text1, text2, text3, text4, int(number1), int(number2)});
}

// Stores the activity apart from the texts, unlike the bridged call, where it is the first
// argument.
void RecordingHostDialogs::ShowMessageBox(const std::string& activity, const std::string& text1,
                                          const std::string& text2, const std::string& text3, int32_t number1,
                                          int32_t number2) {
    std::lock_guard lock(mutex_);
    calls_.push_back({"ShowMessageBox", activity, {text1, text2, text3}, {number1, number2}});
}

void RecordingHostDialogs::ShowDialog(const std::string& activity, const std::string& text1, const std::string& text2,
                                      const std::string& text3, const std::string& text4, int32_t number1,
                                      int32_t number2) {
    std::lock_guard lock(mutex_);
    calls_.push_back({"ShowDialog", activity, {text1, text2, text3, text4}, {number1, number2}});
}

// Returns a copy made under the lock, so the caller can read it while other threads go on
// recording.
std::vector<RecordingHostDialogs::Call> RecordingHostDialogs::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

}  // namespace engine
