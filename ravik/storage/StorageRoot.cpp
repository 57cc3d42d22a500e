#include "ravik/storage/StorageRoot.h"

#include "ravik/runtime/Config.h"
#include "ravik/runtime/DateTimer.h"
#include "ravik/runtime/Debugger.h"
#include "ravik/runtime/Global.h"
#include "ravik/runtime/ThreadTask.h"
#include "ravik/runtime/Timer.h"
#include <filesystem>

#include "ravik/resource/DefaultResourceLoader.h"
#include "ravik/runtime/CachedByteArrayManager.h"
#include "ravik/storage/AtomicFile.h"

namespace ravik {

StorageRoot::StorageRoot(std::string rootPath) : rootPath_(std::move(rootPath)) {}

StorageGroup* StorageRoot::SelectGroup() {
    for (auto& group : groups_)
        if (!group->IsFull()) return group.get();
    auto name = nameGenerator_.GenerateToString();
    if (!name) return nullptr;
    groups_.push_back(std::make_unique<StorageGroup>(*name));
    groupMap_[*name] = groups_.back().get();
    return groups_.back().get();
}

std::optional<std::string> StorageRoot::ReservePath() {
    pathBuilder_.clear();
    StorageGroup* group = SelectGroup();
    if (!group) return std::nullopt;
    StorageUnit* unit = group->SelectStorageUnit();
    if (!unit) return std::nullopt;
    unit->AddCount();
    pathBuilder_.append(rootPath_).append("/").append(group->GetName()).append("/").append(unit->GetName()).append("/");
    return pathBuilder_;
}

std::optional<std::string> StorageRoot::GeneratePath() {
    std::optional<std::string> path;
    {
        std::lock_guard lock(lock_);
        path = ReservePath();
        if (!path) return std::nullopt;
    }
    ScheduleSave();
    return path;
}

void StorageRoot::ScheduleSave() {
    std::lock_guard lock(lock_);
    dirty_ = true;
    if (savePending_) return;
    savePending_ = true;
    std::weak_ptr<StorageRoot> weak = weak_from_this();
    ThreadTask::QueueOnMainThread([weak] {
        Timer::CreateTimer(float(Config::GetStorageRootSaveDeltaTime()), 1, [weak](std::any) {
            if (auto self = weak.lock()) self->OnSaveTimer();
        }, {});
    });
}

void StorageRoot::OnSaveTimer() {
    {
        std::lock_guard lock(lock_);
        savePending_ = false;
    }
    Save();
}

bool StorageRoot::IsDirty() const {
    std::lock_guard lock(lock_);
    return dirty_;
}

void StorageRoot::QuitSave() {
    if (IsDirty()) Save();
}

void StorageRoot::Serialize(ByteBuffer& buffer) {
    buffer.WriteUint(1);
    nameGenerator_.Serialize(buffer);
    buffer.WriteInt(int32_t(groups_.size()));
    for (auto& group : groups_) group->Serialize(buffer);
}

std::vector<uint8_t> StorageRoot::SerializeToBytes() {
    std::span<uint8_t> array;
    int32_t handle = CachedByteArrayManager::GetByteArray(CachedByteArrayManager::SIZE::SZ_1M, array);
    std::vector<uint8_t> bytes;
    {
        std::lock_guard lock(lock_);
        auto buffer = ByteBuffer::Allocate(array);
        Serialize(buffer);
        auto written = buffer.Written();
        bytes.assign(written.begin(), written.end());
        dirty_ = false;
    }
    CachedByteArrayManager::RecycleByteArray(handle);
    return bytes;
}

void StorageRoot::Save() {
    std::vector<uint8_t> bytes = SerializeToBytes();
    std::string error;
    if (!WriteFileAtomically(rootPath_ + "/storage.d", bytes, error)) {
        Debugger::LogError("storage root save failed->{0}^{1}", rootPath_, error);
        std::lock_guard lock(lock_);
        dirty_ = true;
    }
}

void StorageRoot::Load() {
    const std::string path = rootPath_ + "/storage.d";
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    auto bytes = DefaultResourceLoader().SyncReadBytes(path);
    if (!bytes) return;
    std::lock_guard lock(lock_);
    try {
        auto buffer = ByteBuffer::Allocate(std::move(*bytes));
        if (buffer.ReadUint() != 1) throw std::out_of_range("format");
        uint8_t first = buffer.ReadByte();
        uint8_t second = buffer.ReadByte();
        int32_t groupCount = buffer.ReadInt();
        if (groupCount < 0 || groupCount > buffer.Capacity()) throw std::out_of_range("group count");
        std::vector<std::unique_ptr<StorageGroup>> groups;
        for (int32_t g = 0; g < groupCount; ++g) {
            uint8_t gFirst = buffer.ReadByte();
            uint8_t gSecond = buffer.ReadByte();
            auto name = buffer.ReadString();
            int32_t unitCount = buffer.ReadInt();
            if (!name || unitCount < 0 || unitCount > buffer.Capacity()) throw std::out_of_range("group");
            auto group = std::make_unique<StorageGroup>(*name);
            group->Generator().Restore(gFirst, gSecond);
            for (int32_t u = 0; u < unitCount; ++u) {
                auto unitName = buffer.ReadString();
                uint8_t lo = buffer.ReadByte();
                uint8_t hi = buffer.ReadByte();
                if (!unitName) throw std::out_of_range("unit");
                group->AddUnit(std::make_unique<StorageUnit>(*unitName, uint16_t(lo | hi << 8)));
            }
            groups.push_back(std::move(group));
        }
        nameGenerator_.Restore(first, second);
        groups_ = std::move(groups);
        groupMap_.clear();
        for (auto& group : groups_) groupMap_[group->GetName()] = group.get();
    } catch (const std::exception& e) {
        Debugger::LogError("storage root load failed->{0}^{1}", rootPath_, e.what());
    }
}

}  // namespace ravik
