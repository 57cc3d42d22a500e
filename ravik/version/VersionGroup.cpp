#include "ravik/version/VersionGroup.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "ravik/resource/ResourceManager.h"
#include "ravik/runtime/Config.h"
#include "ravik/runtime/DateTimer.h"
#include "ravik/runtime/Debugger.h"
#include "ravik/runtime/Global.h"
#include "ravik/runtime/ThreadTask.h"
#include "ravik/runtime/Timer.h"
#include "ravik/runtime/CachedByteArrayManager.h"
#include "ravik/storage/AtomicFile.h"
#include "ravik/storage/SafeName.h"

namespace ravik {

namespace {
std::mutex serialMutex;
int32_t nextSerial = 0;

bool isNameChar(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }
bool isSeparator(char c) { return c == '/' || c == '\\'; }
}  // namespace

std::shared_ptr<VersionGroup> VersionGroup::Make(std::string rootPath, int64_t platform, int32_t spaceLimitMB,
                                                 bool readOnly) {
    std::shared_ptr<VersionGroup> group(new VersionGroup(std::move(rootPath), platform, spaceLimitMB, readOnly));
    group->LoadManifest();
    return group;
}

std::shared_ptr<VersionGroup> VersionGroup::Create(std::string rootPath, int64_t platform, int32_t spaceLimitMB) {
    return Make(std::move(rootPath), platform, spaceLimitMB, false);
}

std::shared_ptr<VersionGroup> VersionGroup::CreateReadOnly(std::string rootPath, int64_t platform) {
    return Make(std::move(rootPath), platform, 0, true);
}

VersionGroup::VersionGroup(std::string rootPath, int64_t platform, int32_t spaceLimitMB, bool readOnly)
    : remoteCheck_(RemoteCheckFD::Create()), rootPath_(std::move(rootPath)), platform_(platform),
      spaceLimitMB_(spaceLimitMB), readOnly_(readOnly) {
    std::lock_guard lock(serialMutex);
    serial_ = nextSerial++;
}

std::string VersionGroup::ManifestPath() const { return rootPath_ + "/pversion/pversion-" + std::to_string(platform_); }

void VersionGroup::Discard(const std::shared_ptr<VersionUnit>& unit) const {
    if (!readOnly_) unit->Destroy();
}

size_t VersionGroup::Count() {
    std::lock_guard lock(unitsLock_);
    return units_.size();
}

void VersionGroup::LoadManifest() {
    const std::string path = ManifestPath();
    MaybeBytes bytes = ResourceManager::SyncReadBytesByPath(path);
    if (!bytes) {
        Debugger::LogError("init version group failed: data is null->{0}", path);
        return;
    }
    if (!Load(std::move(*bytes))) return;
    if (format_ == kFormat) return;
    Debugger::LogWarning("------------------version group------version--------------->{0}^{1}", format_, kFormat);
    DeleteAll();
    format_ = 0;
    dirty_ = true;
    Save();
}

bool VersionGroup::Load(std::vector<uint8_t> bytes) {
    const size_t total = bytes.size();
    // A damaged manifest (short, a length past its end) leaves the group empty rather than half-read.
    try {
        auto buffer = ByteBuffer::Allocate(std::move(bytes));
        uint32_t format = buffer.ReadUint();
        int32_t count = buffer.ReadInt();
        if (count < 0 || size_t(count) > total) throw std::out_of_range("entry count");
        std::map<std::string, std::shared_ptr<VersionUnit>> units;
        for (int32_t i = 0; i < count; ++i) {
            std::optional<std::string> key;
            if (format <= 2) key = buffer.ReadString();
            auto unit = std::make_shared<VersionUnit>(rootPath_, platform_);
            unit->Deserialize(format, buffer);
            if (format > 2) key = unit->originName;
            units[key.value_or("")] = std::move(unit);
        }
        std::lock_guard lock(unitsLock_);
        units_ = std::move(units);
        format_ = format;
        return true;
    } catch (const std::exception& e) {
        Debugger::LogError("init version group failed: data is damaged->{0}^{1}", ManifestPath(), e.what());
        return false;
    }
}

std::optional<std::string> VersionGroup::FindStoragePath(const std::string& path) {
    const size_t n = path.size();
    for (size_t i = 0; i < n; ++i) {
        if (!isSeparator(path[i])) continue;
        if (i + 3 >= n) break;
        if (!isSeparator(path[i + 3])) continue;
        if (i + 6 >= n) break;
        if (!isSeparator(path[i + 6])) continue;
        if (isNameChar(path[i + 1]) && isNameChar(path[i + 2]) && isNameChar(path[i + 4]) && isNameChar(path[i + 5]))
            return path.substr(i, 7);
    }
    Debugger::LogError("version group get valid file error->{0}", path);
    return std::nullopt;
}

bool VersionGroup::Add(int64_t platform, const std::string& name, const std::string& dest, const std::string& md5,
                       int32_t size, Global::Encrypt encrypt, Global::RemoteStorage remoteStorage,
                       int32_t remoteStorageParam) {
    if (readOnly_) {
        Debugger::LogError("version group add refused, read-only->{0}^{1}^{2}", platform, name, rootPath_);
        return false;
    }
    if (!IsSafeFileComponent(name)) {
        Debugger::LogError("version group add file get file name error->{0}^{1}^{2}", platform, name, dest);
        return false;
    }
    auto storagePath = FindStoragePath(dest);
    if (!storagePath) {
        Debugger::LogError("version group add file get file name error->{0}, {1}, {2}", platform, name, dest);
        return false;
    }
    auto unit = std::make_shared<VersionUnit>(rootPath_, platform_);
    unit->storagePath = *storagePath;
    unit->originName = name;
    unit->md5 = md5;
    unit->size = size;
    unit->UpdateUseTime();
    unit->BeginCheckUpdate();
    unit->encrypt = encrypt;
    unit->remoteStorage = remoteStorage;
    unit->remoteStorageParam = remoteStorageParam;
    size_t count = 0;
    std::shared_ptr<VersionUnit> replaced;
    {
        std::lock_guard lock(unitsLock_);
        auto& slot = units_[name];
        replaced = std::move(slot);
        slot = unit;
        count = units_.size();
    }
    // A replaced entry whose file lies elsewhere would otherwise stay on disk outside the accounting.
    if (replaced && replaced->storagePath != unit->storagePath) Discard(replaced);
    ScheduleSave();
    if (Config::Detail_Debug_Log())
        Debugger::LogError("version group end add---------->{0}^{1}^{2}", platform, name, count);
    return true;
}

bool VersionGroup::GetDetail(int64_t platform, const std::string& name, VersionDetail& detail) {
    detail = VersionDetail{};
    detail.size = -1;
    if (name.empty()) return false;
    std::shared_ptr<VersionUnit> entry;
    {
        std::lock_guard lock(unitsLock_);
        auto it = units_.find(name);
        if (it == units_.end()) return false;
        entry = it->second;
    }
    detail.found = true;
    detail.destName = name;
    detail.path = entry->GetPath();
    detail.md5 = entry->md5;
    detail.size = entry->size;
    detail.lastUseTime = entry->GetLastUseTime();
    if (entry->NeedUpdate()) CheckUpdate(platform, name, entry);
    return true;
}

void VersionGroup::CheckUpdate(int64_t platform, const std::string& name, const std::shared_ptr<VersionUnit>& entry) {
    if (!entry || entry->md5.empty()) return;
    if (remoteCheck_->Exist(platform, name)) return;
    std::weak_ptr<VersionGroup> weak = weak_from_this();
    {
        std::lock_guard lock(checkLock_);
        if (!checkPending_) {
            checkPending_ = true;
            ThreadTask::QueueOnMainThread([weak] {
                Timer::CreateTimer(float(Config::GetVersionGroupGetCheckDeltaTime()), 1, [weak](std::any) {
                    auto self = weak.lock();
                    if (!self) return;
                    {
                        std::lock_guard lock(self->checkLock_);
                        self->checkPending_ = false;
                    }
                    self->remoteCheck_->BeginCheck();
                }, {});
            });
        }
    }
    auto domain = Config::GetDomainUrl(entry->remoteStorage, entry->remoteStorageParam);
    if (!domain) {
        Debugger::LogError("version group check update domain is null->{0}^{1}^{2}^{3}", entry->remoteStorage,
                           entry->remoteStorageParam, platform, name);
        return;
    }
    remoteCheck_->Add(
        domain, platform, name, entry->md5,
        [weak, name, entry](RemoteCheckFD::CheckResult result, const Param&, int64_t, const std::string&,
                            const std::string&, const std::string&, int32_t, Global::Encrypt, PB::VersionFile::Type) {
            if (auto self = weak.lock()) self->OnCheckResult(result, name, entry);
        },
        Param(), Global::Priority::THREE, Config::GetDefaultRemoteStorageCacheInterval(entry->remoteStorage));
}

void VersionGroup::OnCheckResult(RemoteCheckFD::CheckResult result, const std::string& name,
                                 const std::shared_ptr<VersionUnit>& entry) {
    if (result != RemoteCheckFD::CheckResult::NEED) return;
    {
        std::lock_guard lock(unitsLock_);
        auto it = units_.find(name);
        // Only the entry that was checked: a newer copy added meanwhile stays.
        if (it == units_.end() || it->second != entry) return;
        units_.erase(it);
    }
    dirty_ = true;
    Discard(entry);
    ScheduleSave();
}

bool VersionGroup::Delete(const std::string& name) {
    if (name.empty()) return false;
    std::shared_ptr<VersionUnit> entry;
    {
        std::lock_guard lock(unitsLock_);
        auto it = units_.find(name);
        if (it == units_.end()) return false;
        entry = std::move(it->second);
        units_.erase(it);
    }
    dirty_ = true;
    Discard(entry);
    ScheduleSave();
    return true;
}

bool VersionGroup::DeleteAll() {
    std::map<std::string, std::shared_ptr<VersionUnit>> units;
    if (Config::Detail_Debug_Log()) Debugger::LogError("version group begin delete all----------->{0}", platform_);
    {
        std::lock_guard lock(unitsLock_);
        units.swap(units_);
    }
    for (auto& [name, unit] : units) Discard(unit);
    dirty_ = true;
    if (Config::Detail_Debug_Log()) Debugger::LogError("version group delete all------->{0}", platform_);
    ScheduleSave();
    return true;
}

int64_t VersionGroup::GetAllSize() {
    std::lock_guard lock(unitsLock_);
    int64_t total = 0;
    for (auto& [name, unit] : units_) total += unit->size;
    return total;
}

void VersionGroup::CheckAndRecoverSpaceSize(bool force, int32_t forceSize) {
    if (readOnly_) return;
    std::vector<std::shared_ptr<VersionUnit>> list;
    {
        std::lock_guard lock(unitsLock_);
        for (auto& [name, unit] : units_) list.push_back(unit);
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->lastUseTime > b->lastUseTime; });
    const int64_t limit = int64_t(spaceLimitMB_) * 1048576;
    const int64_t total = GetAllSize();
    const int64_t excess = total - limit;
    if (Config::Detail_Debug_Log())
        Debugger::LogWarning("version group begin recover space 1->{0}^{1}^{2}^{3}", platform_, total, limit, excess);
    int64_t target = excess > 0 ? excess : 0;
    if (force) target += int64_t(forceSize) * 1048576;
    if (Config::Detail_Debug_Log()) Debugger::LogWarning("version group begin recover space 2->{0}", target);
    if (target <= 0 || list.empty()) return;
    int64_t freed = 0;
    while (freed < target && !list.empty()) {
        auto unit = list.back();
        list.pop_back();
        Delete(unit->originName);
        freed += unit->size;
    }
}

void VersionGroup::ScheduleSave() {
    if (readOnly_) return;
    dirty_ = true;
    std::lock_guard lock(saveLock_);
    if (savePending_) return;
    savePending_ = true;
    std::weak_ptr<VersionGroup> weak = weak_from_this();
    ThreadTask::QueueOnMainThread([weak] {
        Timer::CreateTimer(float(Config::GetVersionGroupSaveDeltaTime()), 1, [weak](std::any) {
            auto self = weak.lock();
            if (!self) return;
            {
                std::lock_guard lock(self->saveLock_);
                self->savePending_ = false;
            }
            self->Save();
        }, {});
    });
}

void VersionGroup::QuitSave() {
    if (dirty_) Save();
}

std::optional<std::vector<uint8_t>> VersionGroup::Serialize() {
    using SIZE = CachedByteArrayManager::SIZE;
    const char* messages[] = {"version group size is a litter large->{0}^{1}^{2}", "version group size is large->{0}^{1}^{2}",
                              "version group size is too large->{0}^{1}^{2}"};
    int attempt = 0;
    for (SIZE size : {SIZE::SZ_1M, SIZE::SZ_2M, SIZE::SZ_5M}) {
        std::span<uint8_t> array;
        int32_t handle = CachedByteArrayManager::GetByteArray(size, array);
        std::optional<std::vector<uint8_t>> bytes;
        int32_t needed = 0;
        {
            auto buffer = ByteBuffer::Allocate(array);
            std::lock_guard lock(unitsLock_);
            if (!units_.empty()) {
                format_ = kFormat;
                buffer.WriteUint(kFormat).WriteInt(int32_t(units_.size()));
                for (auto& [name, unit] : units_) unit->Serialize(kFormat, buffer);
            }
            needed = buffer.GetWriteLength();
            if (needed <= int32_t(array.size())) {
                auto written = buffer.Written();
                bytes.emplace(written.begin(), written.end());
            }
        }
        CachedByteArrayManager::RecycleByteArray(handle);
        if (bytes) return bytes;
        Debugger::LogError(messages[attempt++], platform_, array.size(), needed);
    }
    return std::nullopt;
}

void VersionGroup::Save() {
    if (readOnly_) return;
    if (Config::Detail_Debug_Log())
        Debugger::LogError("version group begin save data------>{0}^{1}^{2}", serial_, platform_, Count());
    dirty_ = false;
    auto bytes = Serialize();
    if (!bytes) {
        dirty_ = true;
        return;
    }
    const std::string path = ManifestPath();
    if (Config::Detail_Debug_Log())
        Debugger::LogError("-----------------------version group save->{0}^{1}^{2}^{3}^{4}", serial_, platform_, Count(),
                           bytes->size(), path);
    std::error_code ec;
    if (bytes->empty()) {
        Debugger::LogError("version group no data need delete version file->{0}", path);
        if (std::filesystem::exists(path, ec)) {
            Debugger::LogError("version group no data delete version file->{0}", path);
            std::filesystem::remove(path, ec);
        }
        return;
    }
    std::filesystem::create_directories(rootPath_ + "/pversion", ec);
    std::string error;
    if (!WriteFileAtomically(path, *bytes, error)) {
        Debugger::LogError("version group save failed->{0}^{1}", path, error);
        dirty_ = true;
    }
}

}  // namespace ravik
