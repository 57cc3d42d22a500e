/*
 * Builds the resource system in dependency order and takes it down again, keeping the manager, its
 * game object and the download transport in one function-local state. Initialise sets up the
 * manager, then storage, then the version groups that need the storage roots, and last the
 * transport and quit saves. Shutdown stops the download side before it clears the tables and
 * destroys the manager's object.
 */
#include "ravik/resource/ResourceSystem.h"

#include "engine/core/GameObject.h"
#include "ravik/download/DownloadPool.h"
#include "ravik/download/DownloadTransport.h"
#include "ravik/resource/CombineFileManager.h"
#include "ravik/runtime/DllEvent.h"
#include "ravik/runtime/NonBlockingWorkPool.h"
#include "ravik/version/VersionGroup.h"
#include "ravik/version/VersionManager.h"

namespace ravik {

namespace {
struct State {
    engine::Ref<ResourceManager> manager;
    engine::Ref<engine::GameObject> object;
    std::unique_ptr<DownloadTransport> transport;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void ResourceSystem::Initialise(const ResourceSettings& settings) {
    // Has to come before AddComponent, because the manager picks its loader once, in Awake.
    ResourceManager::SetAndroidPlatform(settings.android);
    auto object = engine::GameObject::Create("ResourceManager");
    engine::DontDestroyOnLoad(object);
    state().object = object;
    state().manager = object->AddComponent<ResourceManager>();

    StorageManager::InitRoots();
    for (auto [platform, category] : settings.platformCategories)
        StorageManager::SetPlatformStorageCategory(platform, category);
    using C = StorageManager::StorageCategory;
    for (auto category : {C::STREAMING_ASSET, C::PERSISTANT, C::TEMP}) VersionManager::AddCategory(category);
    // Shipped files are registered as a read-only group for platform 1 in the STREAMING_ASSET
    // category.
    if (!settings.packageRoot.empty())
        VersionManager::AddGroup(C::STREAMING_ASSET, 1, VersionGroup::CreateReadOnly(settings.packageRoot, 1));
    // Each platform gets a group per writable category that has a root path: two platforms with
    // both roots present give four groups. A category without a root is skipped.
    for (int64_t platform : settings.preloadPlatforms)
        for (auto category : {C::PERSISTANT, C::TEMP})
            if (auto root = StorageManager::GetStorageCategoryRootPath(int32_t(category)))
                VersionManager::AddGroup(category, platform,
                                         VersionGroup::Create(*root, platform, VersionManager::spaceLimitMB));

    DownloadTransport::Options options;
    options.threads = settings.transportThreads;
    state().transport = std::make_unique<DownloadTransport>(options);
    state().transport->Install();

    DllEvent::AddQuitSave([] { VersionManager::QuitSave(); });
    DllEvent::AddQuitSave([] { StorageManager::QuitSave(); });
}

void ResourceSystem::Shutdown() {
    // The pool's consumer is removed first, so items added from now on are dropped while the
    // transport goes away.
    NonBlockingWorkPool::Destroy();
    state().transport.reset();
    CombineFileManager::GetInstance().CloseAll();
    DownloadPool::Reset();
    VersionManager::Reset();
    StorageManager::Reset();
    // The object is destroyed while its reference is still held; the references are cleared
    // afterwards. If Initialise never ran, there is no object and this is skipped.
    if (state().object) engine::DestroyImmediate(state().object);
    state().object = {};
    state().manager = {};
}

engine::Ref<ResourceManager> ResourceSystem::Manager() { return state().manager; }

}  // namespace ravik
