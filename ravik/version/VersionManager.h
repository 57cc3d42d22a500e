#pragma once
// Where is the local copy of a platform's file of this name? Looks in the application package (platform 1
// only), then the persistent and the temporary storage; when no category has it, fetches it from the remote
// storage the caller names and answers once the fetch has ended. Every answer goes through the callback.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ravik/runtime/Global.h"
#include "ravik/storage/StorageManager.h"
#include "ravik/version/IVersionGroup.h"

namespace ravik {

class VersionManager {
public:
    using Detail = VersionDetail;
    using ReturnDetail = std::function<void(const Detail&)>;
    using StorageCategory = StorageManager::StorageCategory;
    static constexpr int32_t spaceLimitMB = 100;
    static constexpr int64_t recoverInterval = 60;

    // The lookup runs on the assist thread; without a name the miss comes at once on the caller's thread.
    static void GetDetails(int64_t platform, const std::string& originName, ReturnDetail returnDetail,
                           Global::RemoteStorage remoteStorage, int32_t remoteStorageParam, bool directlyDownload);
    // The same, started on the caller's thread.
    static void GetDetailsDirectly(int64_t platform, const std::string& originName, ReturnDetail returnDetail,
                                   Global::RemoteStorage remoteStorage, int32_t remoteStorageParam,
                                   bool directlyDownload);
    // Registers a stored file (dest: the path where it was stored).
    static bool Add(int64_t platform, const std::string& name, const std::string& dest, const std::string& md5,
                    int32_t size, Global::Encrypt encrypt, Global::RemoteStorage remoteStorage,
                    int32_t remoteStorageParam);
    // Frees space in every group, at most once per recoverInterval seconds.
    static void CheckAndRecoverSpaceSize(bool force, int32_t forceSize);
    static void QuitSave();

    // Set by the initialisation step: the category maps to search and write, and groups made up front (the
    // package's group of platform 1; groups whose stored files must be found before anything is added).
    static void AddCategory(StorageCategory category);
    static void AddGroup(StorageCategory category, int64_t platform, std::shared_ptr<IVersionGroup> group);
    static std::shared_ptr<IVersionGroup> GetGroup(StorageCategory category, int64_t platform);
    static void Reset();

private:
    struct GetDetailParam {
        int64_t platform;
        std::string originName;
        ReturnDetail returnDetail;
        Global::RemoteStorage remoteStorage;
        int32_t remoteStorageParam;
        bool directlyDownload;
    };
    static void _GetDetails(const GetDetailParam& param);
    static bool GetCategoryDetail(StorageCategory category, int64_t platform, const std::string& name,
                                  const ReturnDetail& callback);
    static void AutoDownload(int64_t platform, const std::string& name, ReturnDetail callback,
                             Global::RemoteStorage remoteStorage, int32_t remoteStorageParam, bool directly);
    static void OnFetchOver(int64_t platform, const std::string& name, StorageCategory category, bool directly);
};

}  // namespace ravik
