#pragma once
// A batch of files fetched together: each file's descriptor is checked first (only files the server has are
// fetched), each file gets a new place in the storage tree, and each stored file is registered in the version
// manager before it is reported. The over callback comes once, after every file has ended.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "ravik/download/PackageFiles.h"
#include "ravik/resource/Bytes.h"
#include "ravik/runtime/Global.h"
#include "ravik/version/RemoteCheckFD.h"

namespace ravik {

class DownloadPackage : public std::enable_shared_from_this<DownloadPackage> {
public:
    using DownloadProgress = std::function<void(int32_t curIndex, int32_t totalCount, int32_t, int32_t, int32_t,
                                                const Param& userParam)>;
    using DownloadOver = std::function<void(const Param& userParam)>;
    using DownloadOver_Every = std::function<void(bool success, int32_t index, int64_t platform, const std::string& name)>;
    using DownloadError = std::function<void(int64_t platform, const std::string& name, const std::string& error)>;

    static std::shared_ptr<DownloadPackage> Create();

    void AutoAdd(int64_t platform, const std::string& name, Global::RemoteStorage remoteStorage,
                 int32_t remoteStorageParam, Global::Priority priority, int32_t cacheInterval);
    void BeginDownload(DownloadProgress progress, DownloadOver over, Param userParam, DownloadError error,
                       DownloadOver_Every every);

private:
    using Info = PackageFileInfo;
    struct RemoteCheckParam {
        int64_t platform;
        std::string originName;
        int32_t index;
        Info info;
        std::string domain;
    };
    struct DownloadInfo {
        int32_t index;
        Global::Encrypt encrypt;
        Global::RemoteStorage remoteStorage;
        int32_t remoteStorageParam;
    };

    DownloadPackage() = default;
    void StartChecks();
    void OnCheckResult(RemoteCheckFD::CheckResult result, const RemoteCheckParam& param,
                       const std::string& destName, const std::string& md5, int32_t size, Global::Encrypt encrypt);
    void OnFileEnd(bool success, int64_t platform, const std::string& name, const std::string& path,
                   const std::string& md5, int32_t size, const DownloadInfo& info);
    void OnError(int64_t platform, const std::string& name, const std::string& error);
    void NotifyOver();

    PackageFiles files_;
    PackageCalls<DownloadProgress, DownloadOver_Every> calls_;
    std::mutex checkMutex_;
    std::shared_ptr<RemoteCheckFD> check_ = RemoteCheckFD::Create();
};

// The cache time of a storage kind: RESOURCE, STORY, USER 360; DATA, ORIGIN, ANY 0; others 720.
int32_t DefaultCacheInterval(Global::RemoteStorage remoteStorage, int32_t cacheInterval);

}  // namespace ravik
