#pragma once
// The resource system's part of the library's initialisation step, after Initialise: the resource manager on a
// kept object, the storage roots (their saved trees read back), each platform's storage category, the version
// manager's category maps and up-front groups, the download transport as the consumer of the non-blocking pool,
// and the quit saves (version manifests first, then storage indexes).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "ravik/resource/ResourceManager.h"
#include "ravik/storage/StorageManager.h"

namespace ravik {

class DownloadTransport;

struct ResourceSettings {
    std::map<int64_t, StorageManager::StorageCategory> platformCategories;
    // Platforms whose stored manifests are loaded at start, so their files are found before anything is added.
    std::vector<int64_t> preloadPlatforms;
    // The application package's read-only folder of shipped files (its manifest in "pversion/pversion-1"):
    // platform 1's files found there are used as they are, never downloaded again. Empty: no shipped files.
    std::string packageRoot;
    bool android = false;
    int transportThreads = 4;
};

class ResourceSystem {
public:
    static void Initialise(const ResourceSettings& settings);
    // Ends the transport and forgets the tables (before the library's Shutdown).
    static void Shutdown();
    static engine::Ref<ResourceManager> Manager();
};

}  // namespace ravik
