#pragma once
// Maps each platform to its storage category and holds one storage root per writable category.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "ravik/storage/StorageRoot.h"

namespace ravik {

class StorageManager {
public:
    enum class StorageCategory : int32_t { TEMP = 0, PERSISTANT = 1, MAX = 2, STREAMING_ASSET = 3 };

    // TEMP for a platform that is not mapped.
    static StorageCategory GetPlatformStorageCategory(int64_t platform);
    static std::optional<std::string> GetStorageCategoryRootPath(int32_t category);
    // The root of TEMP or PERSISTANT, or none.
    static std::shared_ptr<StorageRoot> GetStorageRoot(StorageCategory category);
    static void QuitSave();

    // Set by the library's initialisation step: both roots over the configured paths (their saved trees read
    // back), and the category of each platform that stores files (TEMP or PERSISTANT only).
    static void InitRoots();
    static void SetPlatformStorageCategory(int64_t platform, StorageCategory category);
    static void Reset();
};

const char* ToText(StorageManager::StorageCategory category);

}  // namespace ravik
