#pragma once
// What the download packages share: the files added per platform, how many of them have ended, the over
// callback that comes once, and running the callers' callbacks so that one that throws is only logged.
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "ravik/resource/Bytes.h"
#include "ravik/runtime/Debugger.h"
#include "ravik/runtime/Global.h"
#include "ravik/storage/StorageManager.h"

namespace ravik {

// How one file of a package is fetched and stored.
struct PackageFileInfo {
    StorageManager::StorageCategory category;
    bool unzip;
    Global::RemoteStorage remoteStorage;
    int32_t remoteStorageParam;
    Global::Priority priority;
    int32_t cacheInterval;
};

// Runs a caller's callback, if set; what it throws is logged with errorText ({0} the error).
template <class F, class... Args>
void CallLogged(const F& call, const char* errorText, Args&&... args) {
    if (!call) return;
    try {
        call(std::forward<Args>(args)...);
    } catch (const std::exception& e) {
        Debugger::LogError(errorText, e.what());
    }
}

// The callbacks a package's caller hands BeginDownload.
template <class Progress, class Every>
struct PackageCalls {
    Progress progress;
    std::function<void(const Param& userParam)> over;
    Param userParam;
    std::function<void(int64_t platform, const std::string& name, const std::string& error)> error;
    Every every;
};

class PackageFiles {
public:
    // An empty name is ignored; a name added twice for one platform keeps the first and is logged with
    // duplicateText ({0} platform, {1} name).
    void Add(int64_t platform, const std::string& name, const PackageFileInfo& info, const char* duplicateText) {
        if (name.empty()) return;
        if (!files_[platform].emplace(name, info).second) Debugger::LogError(duplicateText, platform, name);
    }
    // Starts the count of ended files; returns how many files there are.
    int32_t Begin() {
        doneCount_ = 0;
        totalCount_ = 0;
        for (auto& [platform, table] : files_) totalCount_ += int32_t(table.size());
        return totalCount_;
    }
    int32_t TotalCount() const { return totalCount_; }
    // One file has ended (any thread); true when it was the last.
    bool FileEnded() { return ++doneCount_ >= totalCount_; }
    // True the first time only: the over callback comes once.
    bool FirstOver() { return !overNotified_.exchange(true); }
    const std::map<int64_t, std::map<std::string, PackageFileInfo>>& Files() const { return files_; }

private:
    std::map<int64_t, std::map<std::string, PackageFileInfo>> files_;
    std::atomic<int32_t> doneCount_{0};
    int32_t totalCount_ = 0;
    std::atomic<bool> overNotified_{false};
};

}  // namespace ravik
