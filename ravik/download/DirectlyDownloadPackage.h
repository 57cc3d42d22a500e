#pragma once
// A batch of files fetched without the descriptor check, straight into new places of the storage tree; each
// stored file is registered in the version manager. The over callback comes once, after every file has ended.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ravik/download/PackageFiles.h"
#include "ravik/resource/Bytes.h"
#include "ravik/runtime/Global.h"

namespace ravik {

class DirectlyDownloadPackage : public std::enable_shared_from_this<DirectlyDownloadPackage> {
public:
    using DownloadProgress = std::function<void(int32_t curIndex, int32_t totalCount, int32_t, int32_t, int32_t)>;
    using DownloadOver = std::function<void(const Param& userParam)>;
    using DownloadOver_Every = std::function<void(int64_t platform, const std::string& name)>;
    using DownloadError = std::function<void(int64_t platform, const std::string& name, const std::string& error)>;

    static std::shared_ptr<DirectlyDownloadPackage> Create();

    void AutoAdd(int64_t platform, const std::string& name, Global::RemoteStorage remoteStorage,
                 int32_t remoteStorageParam, Global::Priority priority, int32_t cacheInterval);
    void BeginDownload(DownloadProgress progress, DownloadOver over, Param userParam, DownloadError error,
                       DownloadOver_Every every);

private:
    using Info = PackageFileInfo;
    DirectlyDownloadPackage() = default;
    void RequestFile(const std::string& domain, int64_t platform, const std::string& name, int32_t index,
                     const Info& info);
    void OnFileEnd(bool success, int64_t platform, const std::string& name, const std::string& path,
                   const std::string& md5, int32_t size, const Info& info);
    void OnError(int64_t platform, const std::string& name, const std::string& error);
    void NotifyOver();

    PackageFiles files_;
    PackageCalls<DownloadProgress, DownloadOver_Every> calls_;
};

}  // namespace ravik
