#pragma once
// Process-wide settings of the base library. The initialisation step (Initialisation.h) sets them once on the
// main thread; every thread may read them.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "ravik/runtime/DomainGroup.h"
#include "ravik/runtime/Global.h"

namespace ravik {

class Config {
public:
    // Main thread: true when the main thread's id has been set and equals the caller's (or the given) id.
    static bool IsMainThread();
    static bool IsMainThread(int32_t id);
    static void SetMainThreadId(int32_t id);
    static int32_t MainThreadId();

    // Log switches (all on at start).
    static bool Debug_Log();
    static bool Detail_Debug_Log();
    static bool CanDebug();
    static bool CanDebugWarning();
    static bool CanDebugError();
    struct LogSwitches {
        bool debugLog = true;
        bool detailDebugLog = true;
        bool canDebug = true;
        bool canDebugWarning = true;
        bool canDebugError = true;
    };
    static void SetLogSwitches(const LogSwitches& switches);

    // Storage roots: none until set.
    static std::optional<std::string> GetPersistentPath();
    static std::optional<std::string> GetTempPath();
    static void SetPersistentPath(std::optional<std::string> path);
    static void SetTempPath(std::optional<std::string> path);

    // Address prefix of a remote storage kind; USER takes the user number n (1..userDomainCount).
    static std::optional<std::string> GetDomainUrl(Global::RemoteStorage kind, int32_t n = 0);
    static std::optional<std::string> GetDomainUrl(int32_t kind, int32_t n = 0);
    // One of the seven fixed kinds (DATA, RESOURCE, ORIGIN, STORY, TEMP, IMG, VIDEO_IMG); others are ignored.
    static void SetDomain(Global::RemoteStorage kind, DomainGroup domain);
    // Domains under the keys "User_1" .. "User_<count>".
    static void SetUserDomains(std::map<std::string, DomainGroup> domains, int32_t count);

    // Minutes a file of a remote storage kind may be kept before a new check.
    static int32_t GetDefaultRemoteStorageCacheInterval(int32_t kind);
    static int32_t GetDefaultRemoteStorageCacheInterval(Global::RemoteStorage kind) {
        return GetDefaultRemoteStorageCacheInterval(static_cast<int32_t>(kind));
    }
    static const char* GetInfoFilePrefix() { return "v_"; }
    static const char* GetInfoFilePrefix_Json() { return "hv_"; }

    // Timing settings.
    static int32_t GetFileCheckUpdateDeltaTime();       // minutes (default 1)
    static int32_t GetVersionGroupGetCheckDeltaTime();  // seconds (default 5)
    static int32_t GetVersionGroupSaveDeltaTime();      // seconds (default 10)
    static int32_t GetStorageRootSaveDeltaTime();       // seconds (default 5)
    struct Timings {
        int32_t fileCheckUpdateDeltaTime = 1;
        int32_t versionGroupGetCheckDeltaTime = 5;
        int32_t versionGroupSaveDeltaTime = 10;
        int32_t storageRootSaveDeltaTime = 5;
    };
    static void SetTimings(const Timings& timings);

    // Back to the values at start (main thread id unset, switches on, no paths or domains, default timings).
    static void Reset();
};

}  // namespace ravik
