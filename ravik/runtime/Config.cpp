/*
 * Holds the library's process-wide settings behind static getters and setters. Switches, timings
 * and the main thread id are separate atomics read without a lock, while paths and domain tables
 * share one mutex and are handed out by value. Setters for a group of atomics store them one by
 * one, so a thread that needs a consistent group must read it after the set has finished.
 */
#include "ravik/runtime/Config.h"

#include <atomic>
#include <mutex>

#include "engine/thread/ThreadId.h"

namespace ravik {

namespace {

// These values are not atomic, so each access holds settingsMutex. Keeping them in one struct lets
// Reset restore them all with a single assignment.
struct Settings {
    std::optional<std::string> persistentPath;
    std::optional<std::string> tempPath;
    std::map<Global::RemoteStorage, DomainGroup> fixedDomains;
    std::map<std::string, DomainGroup> userDomains;
    int32_t userDomainCount = 0;
};

// -1 means not set; IsMainThread then answers false for every id, -1 included.
std::atomic<int32_t> mainThreadId{-1};
std::atomic<bool> debugLog{true}, detailDebugLog{true}, canDebug{true}, canDebugWarning{true}, canDebugError{true};
std::atomic<int32_t> fileCheckUpdateDeltaTime{1}, versionGroupGetCheckDeltaTime{5}, versionGroupSaveDeltaTime{10},
    storageRootSaveDeltaTime{5};
std::mutex settingsMutex;
Settings settings;

// The kinds whose domain is found by kind alone. USER is left out because its lookup also needs a
// number.
bool isFixedDomainKind(Global::RemoteStorage kind) {
    using R = Global::RemoteStorage;
    switch (kind) {
        case R::DATA: case R::RESOURCE: case R::ORIGIN: case R::STORY: case R::TEMP: case R::IMG: case R::VIDEO_IMG:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool Config::IsMainThread() { return IsMainThread(engine::ThreadId::current()); }
bool Config::IsMainThread(int32_t id) {
    // Loaded once, so both tests below see the same value even if the id is set meanwhile.
    int32_t main = mainThreadId.load();
    return main >= 0 && main == id;
}
void Config::SetMainThreadId(int32_t id) { mainThreadId.store(id); }
int32_t Config::MainThreadId() { return mainThreadId.load(); }

bool Config::Debug_Log() { return debugLog.load(); }
bool Config::Detail_Debug_Log() { return detailDebugLog.load(); }
bool Config::CanDebug() { return canDebug.load(); }
bool Config::CanDebugWarning() { return canDebugWarning.load(); }
bool Config::CanDebugError() { return canDebugError.load(); }
void Config::SetLogSwitches(const LogSwitches& s) {
    debugLog = s.debugLog;
    detailDebugLog = s.detailDebugLog;
    canDebug = s.canDebug;
    canDebugWarning = s.canDebugWarning;
    canDebugError = s.canDebugError;
}

std::optional<std::string> Config::GetPersistentPath() {
    std::lock_guard lock(settingsMutex);
    // The copy is made before the lock is released, so a later SetPersistentPath cannot change
    // what the caller holds.
    return settings.persistentPath;
}
std::optional<std::string> Config::GetTempPath() {
    std::lock_guard lock(settingsMutex);
    return settings.tempPath;
}
void Config::SetPersistentPath(std::optional<std::string> path) {
    std::lock_guard lock(settingsMutex);
    settings.persistentPath = std::move(path);
}
void Config::SetTempPath(std::optional<std::string> path) {
    std::lock_guard lock(settingsMutex);
    settings.tempPath = std::move(path);
}

std::optional<std::string> Config::GetDomainUrl(Global::RemoteStorage kind, int32_t n) {
    std::lock_guard lock(settingsMutex);
    // For a fixed kind n plays no part, and a kind with no stored domain gives nullopt.
    if (isFixedDomainKind(kind)) {
        auto it = settings.fixedDomains.find(kind);
        if (it == settings.fixedDomains.end()) return std::nullopt;
        // Runs with settingsMutex held, so GetValidDomain must not call back into Config functions
        // that take this lock: the mutex is not recursive.
        return it->second.GetValidDomain();
    }
    // With a count of 3, n = 3 looks up "User_3", while 0 and 4 give nullopt. So does a number
    // within the count whose key is absent from the map.
    if (kind == Global::RemoteStorage::USER && n > 0 && n <= settings.userDomainCount) {
        auto it = settings.userDomains.find("User_" + std::to_string(n));
        if (it != settings.userDomains.end()) return it->second.GetValidDomain();
    }
    return std::nullopt;
}

std::optional<std::string> Config::GetDomainUrl(int32_t kind, int32_t n) {
    return GetDomainUrl(static_cast<Global::RemoteStorage>(kind), n);
}

void Config::SetDomain(Global::RemoteStorage kind, DomainGroup domain) {
    if (!isFixedDomainKind(kind)) return;
    std::lock_guard lock(settingsMutex);
    settings.fixedDomains[kind] = std::move(domain);
}

void Config::SetUserDomains(std::map<std::string, DomainGroup> domains, int32_t count) {
    std::lock_guard lock(settingsMutex);
    // Map and count change under one lock, so a lookup never pairs the new count with the old map.
    settings.userDomains = std::move(domains);
    settings.userDomainCount = count;
}

int32_t Config::GetDefaultRemoteStorageCacheInterval(int32_t kind) {
    using R = Global::RemoteStorage;
    // TEMP, IMG and VIDEO_IMG are not listed and take the default of 720 minutes, as does any
    // other unlisted value.
    switch (static_cast<R>(kind)) {
        case R::DATA: case R::ORIGIN: case R::ANY:
            return 0;
        case R::RESOURCE: case R::STORY: case R::USER:
            return 360;
        default:
            return 720;
    }
}

int32_t Config::GetFileCheckUpdateDeltaTime() { return fileCheckUpdateDeltaTime.load(); }
int32_t Config::GetVersionGroupGetCheckDeltaTime() { return versionGroupGetCheckDeltaTime.load(); }
int32_t Config::GetVersionGroupSaveDeltaTime() { return versionGroupSaveDeltaTime.load(); }
int32_t Config::GetStorageRootSaveDeltaTime() { return storageRootSaveDeltaTime.load(); }
void Config::SetTimings(const Timings& t) {
    fileCheckUpdateDeltaTime = t.fileCheckUpdateDeltaTime;
    versionGroupGetCheckDeltaTime = t.versionGroupGetCheckDeltaTime;
    versionGroupSaveDeltaTime = t.versionGroupSaveDeltaTime;
    storageRootSaveDeltaTime = t.storageRootSaveDeltaTime;
}

void Config::Reset() {
    mainThreadId = -1;
    // The empty braces here and in the next call take the member defaults of LogSwitches and
    // Timings, so those defaults must stay equal to the initial values of the atomics above.
    SetLogSwitches({});
    SetTimings({});
    std::lock_guard lock(settingsMutex);
    settings = Settings{};
}

}  // namespace ravik
