#include "ravik/storage/StorageManager.h"

#include "ravik/runtime/Config.h"

namespace ravik {

namespace {
struct State {
    std::mutex mutex;
    std::shared_ptr<StorageRoot> roots[2];
    std::map<int64_t, StorageManager::StorageCategory> platformCategories;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

const char* ToText(StorageManager::StorageCategory category) {
    switch (category) {
        case StorageManager::StorageCategory::TEMP: return "TEMP";
        case StorageManager::StorageCategory::PERSISTANT: return "PERSISTANT";
        case StorageManager::StorageCategory::MAX: return "MAX";
        case StorageManager::StorageCategory::STREAMING_ASSET: return "STREAMING_ASSET";
    }
    return "?";
}

StorageManager::StorageCategory StorageManager::GetPlatformStorageCategory(int64_t platform) {
    std::lock_guard lock(state().mutex);
    auto it = state().platformCategories.find(platform);
    return it == state().platformCategories.end() ? StorageCategory::TEMP : it->second;
}

std::optional<std::string> StorageManager::GetStorageCategoryRootPath(int32_t category) {
    if (category == int32_t(StorageCategory::TEMP)) return Config::GetTempPath();
    if (category == int32_t(StorageCategory::PERSISTANT)) return Config::GetPersistentPath();
    return std::nullopt;
}

std::shared_ptr<StorageRoot> StorageManager::GetStorageRoot(StorageCategory category) {
    int index = int(category);
    if (index < 0 || index >= int(StorageCategory::MAX)) return nullptr;
    std::lock_guard lock(state().mutex);
    return state().roots[index];
}

void StorageManager::QuitSave() {
    for (auto category : {StorageCategory::TEMP, StorageCategory::PERSISTANT})
        if (auto root = GetStorageRoot(category)) root->QuitSave();
}

void StorageManager::InitRoots() {
    for (auto category : {StorageCategory::TEMP, StorageCategory::PERSISTANT}) {
        auto path = GetStorageCategoryRootPath(int32_t(category));
        std::shared_ptr<StorageRoot> root;
        if (path) {
            root = std::make_shared<StorageRoot>(*path);
            root->Load();
        }
        std::lock_guard lock(state().mutex);
        state().roots[int(category)] = root;
    }
}

void StorageManager::SetPlatformStorageCategory(int64_t platform, StorageCategory category) {
    if (category != StorageCategory::TEMP && category != StorageCategory::PERSISTANT) return;
    std::lock_guard lock(state().mutex);
    state().platformCategories[platform] = category;
}

void StorageManager::Reset() {
    std::lock_guard lock(state().mutex);
    state().roots[0].reset();
    state().roots[1].reset();
    state().platformCategories.clear();
}

}  // namespace ravik
