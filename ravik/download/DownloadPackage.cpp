#include "ravik/download/DownloadPackage.h"

#include <filesystem>

#include "ravik/download/DownloadPool.h"
#include "ravik/runtime/Config.h"
#include "ravik/runtime/Debugger.h"
#include "ravik/storage/SafeName.h"
#include "ravik/version/VersionManager.h"

namespace ravik {

int32_t DefaultCacheInterval(Global::RemoteStorage remoteStorage, int32_t cacheInterval) {
    if (cacheInterval >= 0) return cacheInterval;
    return Config::GetDefaultRemoteStorageCacheInterval(remoteStorage);
}

std::shared_ptr<DownloadPackage> DownloadPackage::Create() {
    return std::shared_ptr<DownloadPackage>(new DownloadPackage());
}

void DownloadPackage::AutoAdd(int64_t platform, const std::string& name, Global::RemoteStorage remoteStorage,
                              int32_t remoteStorageParam, Global::Priority priority, int32_t cacheInterval) {
    cacheInterval = DefaultCacheInterval(remoteStorage, cacheInterval);
    auto category = StorageManager::GetPlatformStorageCategory(platform);
    if (Config::Detail_Debug_Log())
        Debugger::Log("download package auto add storage->{0}^{1}^{2}^{3}", ToText(category), platform, name,
                      cacheInterval);
    files_.Add(platform, name, Info{category, true, remoteStorage, remoteStorageParam, priority, cacheInterval},
               "download package duplicate add->{0}, {1}");
}

void DownloadPackage::BeginDownload(DownloadProgress progress, DownloadOver over, Param userParam,
                                    DownloadError error, DownloadOver_Every every) {
    calls_ = {std::move(progress), std::move(over), std::move(userParam), std::move(error), std::move(every)};
    if (files_.Begin() == 0) {
        NotifyOver();
        return;
    }
    StartChecks();
}

void DownloadPackage::StartChecks() {
    auto self = shared_from_this();
    std::shared_ptr<RemoteCheckFD> check;
    {
        std::lock_guard lock(checkMutex_);
        check = check_;
    }
    int32_t index = 0;
    for (auto& [platform, table] : files_.Files()) {
        for (auto& [name, info] : table) {
            ++index;
            auto domain = Config::GetDomainUrl(info.remoteStorage, info.remoteStorageParam);
            if (Config::Detail_Debug_Log())
                Debugger::Log("download apckage do remote check ->{0}^{1}{2}", platform, name, info.cacheInterval);
            RemoteCheckParam param{platform, name, index, info, domain.value_or("")};
            check->Add(
                domain, platform, name, std::nullopt,
                [self](RemoteCheckFD::CheckResult result, const Param& p, int64_t, const std::string&,
                       const std::string& destName, const std::string& md5, int32_t size, Global::Encrypt encrypt,
                       PB::VersionFile::Type) {
                    self->OnCheckResult(result, std::any_cast<const RemoteCheckParam&>(p), destName, md5, size,
                                        encrypt);
                },
                param, info.priority, info.cacheInterval);
            if (index == 3) check->BeginCheck();
        }
    }
    check->BeginCheck();
}

void DownloadPackage::OnCheckResult(RemoteCheckFD::CheckResult result, const RemoteCheckParam& param,
                                    const std::string& destName, const std::string& md5, int32_t size,
                                    Global::Encrypt encrypt) {
    if (Config::Detail_Debug_Log())
        Debugger::Log("download package remote check result->{0}^{1}^{2}", int(result), param.platform,
                      param.originName);
    DownloadInfo info{param.index, encrypt, param.info.remoteStorage, param.info.remoteStorageParam};
    // Failures are reported under the request's own platform and name, so the waiting lookup is answered.
    auto fail = [&](const std::string& text) {
        OnError(param.platform, param.originName, text);
        OnFileEnd(false, param.platform, param.originName, std::string(), md5, size, info);
    };
    if (result == RemoteCheckFD::CheckResult::NOTEXIST) {
        if (Config::Detail_Debug_Log())
            Debugger::LogWarning("download package download file is not exist ->{0}, {1}", param.platform,
                                 param.originName);
        fail(Debugger::Format("download package download file is not exist->{0}, {1}",
                              {std::to_string(param.platform), param.originName}));
        return;
    }
    // The file is stored under the request's name: it must be one plain file-name component.
    if (!IsSafeFileComponent(param.originName)) {
        fail("download package invalid file name->" + param.originName);
        return;
    }
    auto root = StorageManager::GetStorageRoot(param.info.category);
    auto directory = root ? root->GeneratePath() : std::nullopt;
    if (Config::Detail_Debug_Log())
        Debugger::Log("download package real download file 2->{0}^{1}", ToText(param.info.category),
                      directory.value_or(""));
    std::error_code ec;
    if (!directory || (std::filesystem::create_directories(*directory, ec), ec)) {
        fail("download package no storage place->" + param.originName);
        return;
    }
    const std::string localPath = *directory + std::to_string(param.platform) + "_" + param.originName;
    if (Config::Detail_Debug_Log())
        Debugger::Log("download package real download file->{0}^{1}^{2}^{3}", param.platform, param.originName,
                      param.domain, param.info.cacheInterval);
    auto self = shared_from_this();
    DownloadPool::Add_File_Ex(
        param.domain, param.platform, param.originName, destName, localPath, *directory, md5, size, param.info.unzip,
        [self](int32_t a, int32_t b, int32_t c, const Param& p) {
            if (!self->calls_.progress) return;
            auto [curIndex, total] = std::any_cast<std::pair<int32_t, int32_t>>(p);
            CallLogged(self->calls_.progress, "download package execute progress call error->{0}", curIndex, total, a,
                       b, c, self->calls_.userParam);
        },
        std::pair<int32_t, int32_t>(param.index, files_.TotalCount()),
        [self](bool success, const std::string&, int64_t platform, const std::string& name, const std::string& path,
               const std::string& md5, int32_t size, const Param& p) {
            self->OnFileEnd(success, platform, name, path, md5, size, std::any_cast<const DownloadInfo&>(p));
        },
        info,
        [self](int64_t platform, const std::string& name, const std::string& error, const Param&) {
            self->OnError(platform, name, error);
        },
        Param(), Global::Priority::THREE, param.info.cacheInterval);
}

void DownloadPackage::OnFileEnd(bool success, int64_t platform, const std::string& name, const std::string& path,
                                const std::string& md5, int32_t size, const DownloadInfo& info) {
    // A file the version manager refuses is not usable: it counts as failed.
    if (success)
        success = VersionManager::Add(platform, name, path, md5, size, info.encrypt, info.remoteStorage,
                                      info.remoteStorageParam);
    CallLogged(calls_.every, "download package execute every over call error->{0}", success, success ? info.index : -1,
               platform, name);
    if (files_.FileEnded()) NotifyOver();
}

void DownloadPackage::OnError(int64_t platform, const std::string& name, const std::string& error) {
    CallLogged(calls_.error, "download package execute error call failed->{0}", platform, name, error);
}

void DownloadPackage::NotifyOver() {
    if (!files_.FirstOver()) return;
    {
        // The checker's finished nodes hold this package; letting it go breaks the cycle.
        std::lock_guard lock(checkMutex_);
        check_.reset();
    }
    CallLogged(calls_.over, "download package execute over call error->{0}", calls_.userParam);
}

}  // namespace ravik
