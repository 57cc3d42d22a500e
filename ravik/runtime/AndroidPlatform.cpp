/*
 * Forwards message box and dialog requests to a host object that SetHost installs together with
 * its activity string. Both values sit behind one mutex, and each call works on a copy taken under
 * it, so the host's own code runs with the lock released.
 */
#include "ravik/runtime/AndroidPlatform.h"

#include <mutex>

namespace ravik {

namespace {
std::mutex hostMutex;
std::shared_ptr<engine::HostDialogs> hostClass;
std::string hostActivity;

// The returned shared_ptr keeps the host alive through the call, even if SetHost replaces it
// meanwhile.
std::pair<std::shared_ptr<engine::HostDialogs>, std::string> host() {
    std::lock_guard lock(hostMutex);
    return {hostClass, hostActivity};
}
}  // namespace

void AndroidPlatform::SetHost(std::shared_ptr<engine::HostDialogs> cls, std::string activity) {
    std::lock_guard lock(hostMutex);
    hostClass = std::move(cls);
    hostActivity = std::move(activity);
}

void AndroidPlatform::ShowMessage(const std::string& text1, const std::string& text2, const std::string& text3,
                                  int32_t number1, int32_t number2) {
    auto [cls, activity] = host();
    if (cls) cls->ShowMessageBox(activity, text1, text2, text3, number1, number2);
}

void AndroidPlatform::ShowDialog(const std::string& text1, const std::string& text2, const std::string& text3,
                                 const std::string& text4, int32_t number1, int32_t number2) {
    auto [cls, activity] = host();
    if (cls) cls->ShowDialog(activity, text1, text2, text3, text4, number1, number2);
}

}  // namespace ravik
