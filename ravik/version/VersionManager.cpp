/*
 * Answers where a local copy of a file lies by asking the storage categories in turn, and starts a
 * download when none of them has it. Callers who want the same file while it is being fetched wait
 * in one list, and OnFetchOver answers them together from the group's entry. Add is the writing
 * side: it puts a stored file into the group of its platform and makes that group when needed.
 * Everything shares one process-wide State, and callbacks run with none of its locks held, so they
 * may call back in. A category has to be registered before Add can use it.
 */
#include "ravik/version/VersionManager.h"

#include <map>
#include <mutex>
#include <vector>

#include "ravik/download/DirectlyDownloadPackage.h"
#include "ravik/download/DownloadPackage.h"
#include "ravik/runtime/Config.h"
#include "ravik/runtime/DateTimer.h"
#include "ravik/runtime/Debugger.h"
#include "ravik/runtime/Global.h"
#include "ravik/runtime/ThreadTask.h"
#include "ravik/runtime/Timer.h"
#include "ravik/runtime/LibraryClock.h"
#include "ravik/version/VersionGroup.h"

namespace ravik {

namespace {

// The groups of one storage category by platform, with their own lock so that work in one category
// does not hold up another. It is held by shared_ptr, so a thread still using it keeps it alive
// when Reset clears the outer map.
struct CategoryMap {
    std::mutex mutex;
    std::map<int64_t, std::shared_ptr<IVersionGroup>> groups;
};

// Where both locks are needed, the outer mutex is taken before a CategoryMap's mutex; the reverse
// order could deadlock. pendingMutex also guards the two recovery fields below.
struct State {
    std::mutex mutex;  // guards the outer map
    std::map<VersionManager::StorageCategory, std::shared_ptr<CategoryMap>> groups;
    std::mutex pendingMutex;
    // Platform, then file name, then the callbacks waiting for it. A name being present means that
    // its fetch is under way.
    std::map<int64_t, std::map<std::string, std::vector<VersionManager::ReturnDetail>>> pendingFetches;
    std::atomic<int64_t> lastRecoverTime{0};
    // Tells "never ran" from a last run at second 0. With the time alone, a first call at second
    // 30 of the monotonic clock would be turned away, since 30 - 0 is below 60.
    bool recovered = false;
};
// Built on first use, which the language makes thread-safe, so it does not depend on the order of
// static initialisation.
State& state() {
    static State s;
    return s;
}

// Gives out a shared copy, so the outer lock ends here; null for a category that was not
// registered.
std::shared_ptr<CategoryMap> categoryMap(VersionManager::StorageCategory category) {
    std::lock_guard lock(state().mutex);
    auto it = state().groups.find(category);
    return it == state().groups.end() ? nullptr : it->second;
}

// Takes a null map, so the result of categoryMap can be passed straight in. Null therefore means
// either no category or no group.
std::shared_ptr<IVersionGroup> findGroup(const std::shared_ptr<CategoryMap>& map, int64_t platform) {
    if (!map) return nullptr;
    std::lock_guard lock(map->mutex);
    auto it = map->groups.find(platform);
    return it == map->groups.end() ? nullptr : it->second;
}

// Catches std::exception, so one throwing callback does not keep the next waiting caller in
// OnFetchOver from its answer.
void answer(const VersionManager::ReturnDetail& call, const VersionDetail& detail, const char* errorText) {
    try {
        call(detail);
    } catch (const std::exception& e) {
        Debugger::LogError(errorText, e.what());
    }
}

VersionDetail miss() { return VersionDetail{}; }

}  // namespace

// Can be repeated: a category that is already there keeps its map and its groups.
void VersionManager::AddCategory(StorageCategory category) {
    std::lock_guard lock(state().mutex);
    auto& map = state().groups[category];
    if (!map) map = std::make_shared<CategoryMap>();
}

// Replaces a group already registered for the platform; whoever still holds the old one keeps it
// alive.
void VersionManager::AddGroup(StorageCategory category, int64_t platform, std::shared_ptr<IVersionGroup> group) {
    AddCategory(category);
    auto map = categoryMap(category);
    std::lock_guard lock(map->mutex);
    map->groups[platform] = std::move(group);
}

std::shared_ptr<IVersionGroup> VersionManager::GetGroup(StorageCategory category, int64_t platform) {
    return findGroup(categoryMap(category), platform);
}

// The two locks are taken one after the other, not nested. Waiting callbacks are dropped without
// an answer, and a fetch that ends later answers only those queued since.
void VersionManager::Reset() {
    {
        std::lock_guard lock(state().mutex);
        state().groups.clear();
    }
    std::lock_guard lock(state().pendingMutex);
    state().pendingFetches.clear();
    state().lastRecoverTime = 0;
    // Lets the next recovery run at once instead of waiting out the interval.
    state().recovered = false;
}

// Without a callback nothing happens at all, not even a download.
void VersionManager::GetDetails(int64_t platform, const std::string& originName, ReturnDetail returnDetail,
                                Global::RemoteStorage remoteStorage, int32_t remoteStorageParam,
                                bool directlyDownload) {
    if (!returnDetail) return;
    if (originName.empty()) {
        returnDetail(miss());
        return;
    }
    GetDetailParam param{platform, originName, std::move(returnDetail), remoteStorage, remoteStorageParam,
                         directlyDownload};
    // The task owns its copies of the name and the callback, because the caller's string may be
    // gone by the time it runs.
    ThreadTask::QueueOnAssistThread([param = std::move(param)] { _GetDetails(param); });
}

// A file found locally is answered before this returns; only the download path can answer later.
void VersionManager::GetDetailsDirectly(int64_t platform, const std::string& originName, ReturnDetail returnDetail,
                                        Global::RemoteStorage remoteStorage, int32_t remoteStorageParam,
                                        bool directlyDownload) {
    if (!returnDetail) return;
    if (originName.empty()) {
        returnDetail(miss());
        return;
    }
    _GetDetails({platform, originName, std::move(returnDetail), remoteStorage, remoteStorageParam, directlyDownload});
}

// The first category that has the file wins. A callback that threw a std::exception still counts
// as answered, so it does not lead on to the next category or a download.
void VersionManager::_GetDetails(const GetDetailParam& param) {
    if (param.platform == 1) {
        bool found = GetCategoryDetail(StorageCategory::STREAMING_ASSET, param.platform, param.originName,
                                       param.returnDetail);
        if (Config::Detail_Debug_Log())
            Debugger::LogError("version manager streaming asset get detail result->{0}, {1}, {2}", param.platform,
                               param.originName, found);
        if (found) return;
    }
    if (GetCategoryDetail(StorageCategory::PERSISTANT, param.platform, param.originName, param.returnDetail)) return;
    if (GetCategoryDetail(StorageCategory::TEMP, param.platform, param.originName, param.returnDetail)) return;
    AutoDownload(param.platform, param.originName, param.returnDetail, param.remoteStorage, param.remoteStorageParam,
                 param.directlyDownload);
}

// True means the callback has been called, once. False (no category, no group or no entry) means
// it has not, so the caller may go on to the next category.
bool VersionManager::GetCategoryDetail(StorageCategory category, int64_t platform, const std::string& name,
                                       const ReturnDetail& callback) {
    auto map = categoryMap(category);
    if (!map) {
        if (Config::Detail_Debug_Log())
            Debugger::LogError("version manager _getdetails get categroy group empty->{0}, {1}, {2}", ToText(category),
                               platform, name);
        return false;
    }
    auto group = findGroup(map, platform);
    if (!group) {
        if (Config::Detail_Debug_Log())
            Debugger::LogError("version manager _getdetails get platform group empty->{0}, {1}, {2}", ToText(category),
                               platform, name);
        return false;
    }
    VersionDetail detail;
    if (!group->GetDetail(platform, name, detail)) return false;
    answer(callback, detail, "version manager get detail execute return detail error 3->{0}");
    return true;
}

// Only the first request for a platform and name starts a download. Later ones just join the list,
// and their own storage and `directly` values have no effect: a direct request made during a
// normal download waits for the normal one.
void VersionManager::AutoDownload(int64_t platform, const std::string& name, ReturnDetail callback,
                                  Global::RemoteStorage remoteStorage, int32_t remoteStorageParam, bool directly) {
    if (name.empty()) {
        if (callback) callback(miss());
        return;
    }
    if (directly && Config::Detail_Debug_Log()) Debugger::LogWarning("directly auto download file 1->{0}", name);
    // Add picks its category with the same call, so OnFetchOver searches where the finished file
    // gets registered.
    const StorageCategory category = StorageManager::GetPlatformStorageCategory(platform);
    if (directly && Config::Detail_Debug_Log()) Debugger::LogWarning("directly auto download file 2->{0}", name);
    bool isNew = false;
    {
        std::lock_guard lock(state().pendingMutex);
        auto& table = state().pendingFetches[platform];
        // An existing list stays as it is and `added` is false. Inserting and queueing share one
        // lock with the removal in OnFetchOver: a callback either joins the list before it is
        // taken or opens a new entry and starts a new fetch.
        auto [it, added] = table.try_emplace(name);
        isNew = added;
        it->second.push_back(std::move(callback));
    }
    if (directly && Config::Detail_Debug_Log())
        Debugger::LogWarning("directly auto download file 3->{0}^{1}", name, isNew);
    if (!isNew) return;

    // The name handed to BeginDownload comes back as the user parameter. It must stay a
    // std::string, or the any_cast throws.
    auto over = [platform, category, directly](const Param& userParam) {
        OnFetchOver(platform, std::any_cast<const std::string&>(userParam), category, directly);
    };
    // On both paths the error callback only logs; the waiting callers get their answer through
    // `over`.
    if (directly) {
        if (Config::Detail_Debug_Log()) Debugger::LogWarning("need directly update version file->{0}", name);
        auto package = DirectlyDownloadPackage::Create();
        package->AutoAdd(platform, name, remoteStorage, remoteStorageParam, Global::Priority::TWO, -1);
        package->BeginDownload(
            nullptr, over, name,
            [platform, name](int64_t, const std::string&, const std::string& error) {
                Debugger::LogError("version manager directly download asset error->{0}, {1}, {2}", platform, name, error);
            },
            nullptr);
        return;
    }
    if (Config::Detail_Debug_Log()) Debugger::LogWarning("need update version file->{0}, {1}", platform, name);
    auto package = DownloadPackage::Create();
    package->AutoAdd(platform, name, remoteStorage, remoteStorageParam, Global::Priority::ONE, -1);
    package->BeginDownload(
        [](int32_t, int32_t, int32_t, int32_t, int32_t, const Param&) {}, over, name,
        [platform, name](int64_t, const std::string&, const std::string& error) {
            Debugger::LogError("version manager download asset error->{0}, {1}, {2}", platform, name, error);
        },
        nullptr);
}

// Gets no success flag. It asks the group again, and an entry found there counts as success.
void VersionManager::OnFetchOver(int64_t platform, const std::string& name, StorageCategory category, bool directly) {
    std::vector<ReturnDetail> calls;
    {
        std::lock_guard lock(state().pendingMutex);
        auto table = state().pendingFetches.find(platform);
        if (table != state().pendingFetches.end()) {
            auto it = table->second.find(name);
            if (it != table->second.end()) {
                // The list is taken out under the lock and called after it. A callback that asks
                // for the same file again would otherwise lock pendingMutex twice; now it opens a
                // new entry.
                calls = std::move(it->second);
                table->second.erase(it);
            }
        }
    }
    auto map = categoryMap(category);
    auto group = findGroup(map, platform);
    VersionDetail detail;
    // Logged only when a callback throws; its number tells which branch was taken.
    const char* text;
    if (!map) {
        text = "version manager auto load execute return detail error 11->{0}";
    } else if (!group) {
        text = directly ? "version manager directly auto load execute return detail error 12->{0}"
                        : "version manager auto load execute return detail error 12->{0}";
    } else if (group->GetDetail(platform, name, detail)) {
        text = directly ? "version manager directly auto load execute return detail error 1->{0}"
                        : "version manager auto load execute return detail error 1->{0}";
    } else {
        // Drops whatever GetDetail may have written before it returned false.
        detail = miss();
        text = directly ? "version manager directly auto load execute return detail error 2->{0}"
                        : "version manager auto load execute return detail error 2->{0}";
    }
    // An entry that is not marked as found is also answered as a plain miss.
    if (!detail.found) detail = miss();
    for (auto& call : calls)
        if (call) answer(call, detail, text);
}

// Returns false when the category is not registered or has no root path; otherwise the group
// decides.
bool VersionManager::Add(int64_t platform, const std::string& name, const std::string& dest, const std::string& md5,
                         int32_t size, Global::Encrypt encrypt, Global::RemoteStorage remoteStorage,
                         int32_t remoteStorageParam) {
    // Cheap on most calls because of the interval. A group made further down is not yet part of
    // this round.
    CheckAndRecoverSpaceSize(false, 0);
    const StorageCategory category = StorageManager::GetPlatformStorageCategory(platform);
    auto map = categoryMap(category);
    if (!map) {
        Debugger::LogError("version manager add failed->{0}^{1}^{2}", platform, name, ToText(category));
        return false;
    }
    std::shared_ptr<IVersionGroup> group;
    {
        // Find or make under one lock, so two completions never make two groups for one platform.
        std::lock_guard lock(map->mutex);
        auto& slot = map->groups[platform];
        if (!slot) {
            auto root = StorageManager::GetStorageCategoryRootPath(int32_t(category));
            if (!root) {
                // The lookup above has already inserted an empty slot. It must go, because the
                // recovery and QuitSave call through each stored pointer without a null check.
                map->groups.erase(platform);
                Debugger::LogError("version manager add failed->{0}^{1}^{2}", platform, name, ToText(category));
                return false;
            }
            slot = VersionGroup::Create(*root, platform, spaceLimitMB);
        }
        group = slot;
    }
    // Called after the map's lock is released, so lookups in this category need not wait for it.
    return group->Add(platform, name, dest, md5, size, encrypt, remoteStorage, remoteStorageParam);
}

// `force` is only passed on to the groups and does not shorten the interval: after a run at second
// 100, a call at 159 returns and one at 160 goes through.
void VersionManager::CheckAndRecoverSpaceSize(bool force, int32_t forceSize) {
    // The interval is a wait, so it is measured on the monotonic clock.
    const int64_t now = LibraryClock::Current().MonotonicMilliseconds() / 1000;
    {
        std::lock_guard lock(state().pendingMutex);
        if (state().recovered && now - state().lastRecoverTime < recoverInterval) return;
        // Set under the same lock as the test, so of two callers at once only one goes on.
        state().recovered = true;
        state().lastRecoverTime = now;
    }
    std::vector<std::shared_ptr<IVersionGroup>> groups;
    {
        std::lock_guard lock(state().mutex);
        for (auto& [category, map] : state().groups) {
            std::lock_guard mapLock(map->mutex);
            for (auto& [platform, group] : map->groups) groups.push_back(group);
        }
    }
    // Works on a snapshot without locks; the copied pointers keep the groups alive even if Reset
    // runs meanwhile.
    ThreadTask::RunAsync([groups, force, forceSize] {
        for (auto& group : groups) group->CheckAndRecoverSpaceSize(force, forceSize);
    }, nullptr);
}

// Unlike the recovery, this saves on the caller's thread, so each group's QuitSave has been called
// when it returns.
void VersionManager::QuitSave() {
    std::vector<std::shared_ptr<IVersionGroup>> groups;
    {
        std::lock_guard lock(state().mutex);
        for (auto& [category, map] : state().groups) {
            std::lock_guard mapLock(map->mutex);
            for (auto& [platform, group] : map->groups) groups.push_back(group);
        }
    }
    for (auto& group : groups) group->QuitSave();
}

}  // namespace ravik
