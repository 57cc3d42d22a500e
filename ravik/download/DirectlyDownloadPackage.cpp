#include "ravik/download/DirectlyDownloadPackage.h"

#include <filesystem>

#include "ravik/download/DownloadPackage.h"
#include "ravik/download/DownloadPool.h"
#include "ravik/runtime/Config.h"
#include "ravik/runtime/Debugger.h"
#include "ravik/storage/SafeName.h"
#include "ravik/version/VersionManager.h"

namespace ravik {

std::shared_ptr<DirectlyDownloadPackage> DirectlyDownloadPackage::Create() {
    return std::shared_ptr<DirectlyDownloadPackage>(new DirectlyDownloadPackage());
}

void DirectlyDownloadPackage::AutoAdd(int64_t platform, const std::string& name, Global::RemoteStorage remoteStorage,
                                      int32_t remoteStorageParam, Global::Priority priority, int32_t cacheInterval) {
    cacheInterval = DefaultCacheInterval(remoteStorage, cacheInterval);
    auto category = StorageManager::GetPlatformStorageCategory(platform);
    if (Config::Detail_Debug_Log())
        Debugger::Log("directly download package auto add storage->{0}^{1}^{2}", ToText(category), platform, name);
    files_.Add(platform, name, Info{category, false, remoteStorage, remoteStorageParam, priority, cacheInterval},
               "directly download package duplicate add->{0}^{1}");
}

void DirectlyDownloadPackage::BeginDownload(DownloadProgress progress, DownloadOver over, Param userParam,
                                            DownloadError error, DownloadOver_Every every) {
    calls_ = {std::move(progress), std::move(over), std::move(userParam), std::move(error), std::move(every)};
    if (files_.Begin() == 0) {
        NotifyOver();
        return;
    }
    int32_t index = 0;
    for (auto& [platform, table] : files_.Files()) {
        for (auto& [name, info] : table) {
            auto domain = Config::GetDomainUrl(info.remoteStorage, info.remoteStorageParam);
            if (Config::Detail_Debug_Log())
                Debugger::Log("directly download apckage do remote check ->{0}^{1}", platform, name);
            RequestFile(domain.value_or(""), platform, name, ++index, info);
        }
    }
}

void DirectlyDownloadPackage::RequestFile(const std::string& domain, int64_t platform, const std::string& name,
                                          int32_t index, const Info& info) {
    auto root = StorageManager::GetStorageRoot(info.category);
    auto directory = (root && IsSafeFileComponent(name)) ? root->GeneratePath() : std::nullopt;
    if (Config::Detail_Debug_Log())
        Debugger::Log("directly download package real download file 2->{0}^{1}", ToText(info.category),
                      directory.value_or(""));
    std::error_code ec;
    if (!directory || (std::filesystem::create_directories(*directory, ec), ec)) {
        OnError(platform, name, "directly download package no storage place->" + name);
        OnFileEnd(false, platform, name, std::string(), std::string(), 0, info);
        return;
    }
    if (Config::Detail_Debug_Log())
        Debugger::Log("directly download package real download file->{0}^{1}^{2}", platform, name, domain);
    // The storage directory ends in '/'; the item adds its own separator.
    std::string dir = *directory;
    if (!dir.empty() && dir.back() == '/') dir.pop_back();
    auto self = shared_from_this();
    DownloadPool::Add_File_Directly_Ex(
        domain, platform, name, dir, info.unzip,
        [self, index](int32_t a, int32_t b, int32_t c, const Param&) {
            CallLogged(self->calls_.progress, "directly download package execute progress call error->{0}", index,
                       self->files_.TotalCount(), a, b, c);
        },
        Param(),
        [self, info](bool success, const std::string&, int64_t platform, const std::string& name,
                     const std::string& path, const std::string& md5, int32_t size, const Param&) {
            self->OnFileEnd(success, platform, name, path, md5, size, info);
        },
        Param(),
        [self](int64_t platform, const std::string& name, const std::string& error, const Param&) {
            self->OnError(platform, name, error);
        },
        Param(), Global::Priority::THREE, info.cacheInterval);
}

void DirectlyDownloadPackage::OnFileEnd(bool success, int64_t platform, const std::string& name,
                                        const std::string& path, const std::string& md5, int32_t size,
                                        const Info& info) {
    if (success && VersionManager::Add(platform, name, path, md5, size, Global::Encrypt::NONE, info.remoteStorage,
                                       info.remoteStorageParam))
        CallLogged(calls_.every, "directly download package execute every over call error->{0}", platform, name);
    if (files_.FileEnded()) NotifyOver();
}

void DirectlyDownloadPackage::OnError(int64_t platform, const std::string& name, const std::string& error) {
    CallLogged(calls_.error, "directly download package execute error call failed->{0}", platform, name, error);
}

void DirectlyDownloadPackage::NotifyOver() {
    if (files_.FirstOver())
        CallLogged(calls_.over, "directly download package execute over call error->{0}", calls_.userParam);
}

}  // namespace ravik
