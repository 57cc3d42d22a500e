#include "ravik/download/DownloadPool.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "ravik/runtime/NonBlockingWorkPool.h"

namespace ravik {

namespace {

// Waiting requesters of one key; the outer map is locked only to find a platform's inner map, the inner one
// only to find, add or remove an info and append a callback. The two locks are never held together.
template <class Callback>
struct Infos {
    struct Info {
        std::vector<std::pair<Callback, Param>> calls;
        std::shared_ptr<DownloadItem> item;
    };
    struct Inner {
        std::mutex mutex;
        std::map<std::string, Info> byName;
    };
    std::mutex mutex;
    std::map<int64_t, std::shared_ptr<Inner>> byPlatform;

    std::shared_ptr<Inner> inner(int64_t platform, bool make) {
        std::lock_guard lock(mutex);
        auto it = byPlatform.find(platform);
        if (it != byPlatform.end()) return it->second;
        if (!make) return nullptr;
        return byPlatform[platform] = std::make_shared<Inner>();
    }
    // Whether the key is new; the callback is appended either way.
    bool Register(int64_t platform, const std::string& name, Callback call, Param param) {
        if (name.empty()) return false;
        auto map = inner(platform, true);
        std::lock_guard lock(map->mutex);
        auto [it, added] = map->byName.try_emplace(name);
        it->second.calls.emplace_back(std::move(call), std::move(param));
        return added;
    }
    void SetItem(int64_t platform, const std::string& name, std::shared_ptr<DownloadItem> item) {
        auto map = inner(platform, false);
        if (!map) return;
        std::lock_guard lock(map->mutex);
        auto it = map->byName.find(name);
        if (it != map->byName.end()) it->second.item = std::move(item);
    }
    // Removes and returns the key's waiters; none when the key is not pending (kind 1: no platform, 2: no name).
    std::optional<std::vector<std::pair<Callback, Param>>> Take(int64_t platform, const std::string& name, int& failure) {
        auto map = inner(platform, false);
        if (!map) {
            failure = 1;
            return std::nullopt;
        }
        std::lock_guard lock(map->mutex);
        auto it = map->byName.find(name);
        if (name.empty() || it == map->byName.end()) {
            failure = 2;
            return std::nullopt;
        }
        auto calls = std::move(it->second.calls);
        map->byName.erase(it);
        return calls;
    }
    void Clear() {
        std::lock_guard lock(mutex);
        byPlatform.clear();
    }
};

Infos<DownloadPool::EndDownloadFile>& fileInfos() {
    static Infos<DownloadPool::EndDownloadFile> infos;
    return infos;
}
Infos<DownloadPool::EndDownloadData>& dataInfos() {
    static Infos<DownloadPool::EndDownloadData> infos;
    return infos;
}

// What both kinds of file request are given.
void fillFileItem(FileDownloadItem& item, const std::string& url, int64_t cacheInterval, int64_t platform,
                  const std::string& name, const std::string& directory, bool unzip,
                  DownloadPool::DownloadProgress progress, Param progressParam, DownloadPool::DownloadError error,
                  Param errorParam) {
    item.url = url;
    item.cacheInterval = cacheInterval;
    item.platform = platform;
    item.name = name;
    item.directory = directory;
    item.unzip = unzip;
    item.progress = std::move(progress);
    item.progressParam = std::move(progressParam);
    item.error = std::move(error);
    item.errorParam = std::move(errorParam);
}

// Hands the key's waiters their result through `call`; one that throws is logged by `logThrow` and the others
// still run. A key nobody waits on is logged with missingText ({0} the failure kind, {1} platform, {2} name).
template <class Callback, class Call, class LogThrow>
void answerWaiters(Infos<Callback>& infos, const char* missingText, int64_t platform, const std::string& name,
                   Call call, LogThrow logThrow) {
    int failure = 0;
    auto calls = infos.Take(platform, name, failure);
    if (!calls) {
        Debugger::LogError(missingText, failure, platform, name);
        return;
    }
    for (auto& [callback, param] : *calls) {
        try {
            call(callback, param);
        } catch (const std::exception& e) {
            logThrow(e.what());
        }
    }
}

}  // namespace

void DownloadPool::Add_File_Ex(const std::string& url, int64_t platform, const std::string& name,
                               const std::string& destName, const std::string& localPath,
                               const std::string& directory, const std::string& md5, int32_t size, bool unzip,
                               DownloadProgress progress, Param progressParam, EndDownloadFile endCall,
                               Param endParam, DownloadError error, Param errorParam, Global::Priority,
                               int64_t cacheInterval) {
    if (!endCall || localPath.empty()) return;
    if (Config::Detail_Debug_Log())
        Debugger::Log("download pool add download file to queue->{0}^{1}^{2}^{3}", platform, name, localPath, url);
    if (!fileInfos().Register(platform, name, std::move(endCall), std::move(endParam))) {
        if (Config::Detail_Debug_Log()) Debugger::LogWarning("download pool file is downloading->{0}^{1}", platform, name);
        return;
    }
    auto item = std::make_shared<DownloadItem_File_Ex>();
    fillFileItem(*item, url, cacheInterval, platform, name, directory, unzip, std::move(progress),
                 std::move(progressParam), std::move(error), std::move(errorParam));
    item->destName = destName;
    item->localPath = localPath;
    item->md5 = md5;
    item->size = size <= 1 ? 1 : size;
    item->overCall = &DownloadPool::OnFileDownloaded;
    fileInfos().SetItem(platform, name, item);
    QueueFile(item);
}

void DownloadPool::Add_File_Directly_Ex(const std::string& url, int64_t platform, const std::string& name,
                                        const std::string& directory, bool unzip, DownloadProgress progress,
                                        Param progressParam, EndDownloadFile endCall, Param endParam,
                                        DownloadError error, Param errorParam, Global::Priority,
                                        int64_t cacheInterval) {
    if (!endCall) return;
    if (Config::Detail_Debug_Log())
        Debugger::Log("download pool add download file directly to queue->{0}^{1}^{2}", platform, name, url);
    if (!fileInfos().Register(platform, name, std::move(endCall), std::move(endParam))) {
        if (Config::Detail_Debug_Log())
            Debugger::LogWarning("directly download pool file is downloading->{0}^{1}", platform, name);
        return;
    }
    auto item = std::make_shared<DirectlyDownloadItem_File_Ex>();
    fillFileItem(*item, url, cacheInterval, platform, name, directory, unzip, std::move(progress),
                 std::move(progressParam), std::move(error), std::move(errorParam));
    item->localPath = directory + "/" + (platform >= 0 ? std::to_string(platform) + "_" : std::string()) + name;
    item->overCall = &DownloadPool::OnFileDownloaded;
    fileInfos().SetItem(platform, name, item);
    QueueFile(item);
}

void DownloadPool::Add_Data_Ex(const std::string& url, int64_t platform, const std::string& name,
                               const std::string& extraText, int32_t extraValue, EndDownloadData endCall,
                               Param endParam, Global::Priority, int64_t cacheInterval) {
    if (Config::Debug_Log()) Debugger::Log("download pool add download data 1");
    if (Config::Debug_Log()) Debugger::Log("download pool add download data 2");
    if (!endCall) return;
    if (Config::Debug_Log()) Debugger::Log("download pool add download data 3->{0}", url);
    if (url.empty()) {
        endCall(std::string(), platform, name, std::nullopt, endParam);
        return;
    }
    if (Config::Detail_Debug_Log())
        Debugger::Log("download pool add download data to queue->{0}^{1}^{2}", platform, name, url);
    if (!dataInfos().Register(platform, name, std::move(endCall), std::move(endParam))) {
        if (Config::Detail_Debug_Log()) Debugger::LogWarning("download pool data is downloading->{0}^{1}", platform, name);
        return;
    }
    if (Config::Detail_Debug_Log()) Debugger::Log("download pool register downloading data->{0}^{1}", platform, name);
    auto item = std::make_shared<DownloadItem_Data_Ex>();
    item->url = url;
    item->cacheInterval = cacheInterval;
    item->platform = platform;
    item->name = name;
    item->extraText = extraText;
    item->extraValue = extraValue;
    item->overCall = &DownloadPool::OnDataDownloaded;
    dataInfos().SetItem(platform, name, item);
    if (!NonBlockingWorkPool::Add(item)) {
        Debugger::LogError("download pool has no queue->{0}^{1}", platform, name);
        OnDataDownloaded(url, platform, name, std::nullopt, Param());
    }
}

// Without a queue (before the library has set it up) nobody would ever answer: the waiters learn of it now.
template <class FileItem>
void DownloadPool::QueueFile(const std::shared_ptr<FileItem>& item) {
    if (NonBlockingWorkPool::Add(item)) return;
    Debugger::LogError("download pool has no queue->{0}^{1}", item->platform, item->name);
    OnFileDownloaded(false, item->url, item->platform, item->name, item->localPath, std::string(), 0, Param());
}

void DownloadPool::OnFileDownloaded(bool success, const std::string& url, int64_t platform, const std::string& name,
                                    const std::string& localPath, const std::string& md5, int32_t size,
                                    const Param&) {
    answerWaiters(
        fileInfos(), "process end downloading file failed {0}->{1}^{2}", platform, name,
        [&](const EndDownloadFile& call, const Param& param) {
            call(success, url, platform, name, localPath, md5, size, param);
        },
        [&](const char* what) {
            Debugger::LogError("process download file over call error->{0}^{1}^{2}^{3}", success, platform, name,
                               what);
        });
}

void DownloadPool::OnDataDownloaded(const std::string& url, int64_t platform, const std::string& name,
                                    MaybeBytes data, const Param&) {
    answerWaiters(
        dataInfos(), "process end downloading data failed {0}->{1}^{2}", platform, name,
        [&](const EndDownloadData& call, const Param& param) { call(url, platform, name, data, param); },
        [&](const char* what) {
            Debugger::LogError("process download data over call error->{0}^{1}^{2}", platform, name, what);
        });
}

void DownloadPool::Reset() {
    fileInfos().Clear();
    dataInfos().Clear();
}

}  // namespace ravik
