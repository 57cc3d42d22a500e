/*
 * Serves texture and audio requests on the main thread through one routine, Load, which the four
 * public load methods call with their own key and load way. Load finds or makes the object asset,
 * wraps it in a new handle, and adds the callback and a reference. assetsByPlatform_ is the lookup
 * for sharing and assets_ the list that Update steps; deletion takes from the first and leaves the
 * second, so an unlinked asset goes on being updated until it is disposed.
 */
#include "ravik/asset/ByteAssetManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Log.h"

#include "engine/core/GameObject.h"
#include "ravik/asset/AudioByteAsset.h"
#include "ravik/asset/Texture2DByteAsset.h"
#include "ravik/runtime/Config.h"
#include "ravik/runtime/Debugger.h"
#include "ravik/runtime/ThreadTask.h"

namespace ravik {

namespace {
// Returned by reference so instance() can assign it; the delete methods read it here to avoid
// creating a manager.
engine::Ref<ByteAssetManager>& stored() {
    static engine::Ref<ByteAssetManager> manager;
    return manager;
}
}  // namespace

engine::Ref<ByteAssetManager> ByteAssetManager::instance() {
    // Off the main thread nothing is created: the caller gets the stored reference as it is,
    // possibly empty.
    if (!stored() && Config::IsMainThread()) {
        auto object = engine::GameObject::Create("ByteAssetManager");
        engine::DontDestroyOnLoad(object);
        stored() = object->AddComponent<ByteAssetManager>();
    }
    return stored();
}

std::shared_ptr<IAsset> ByteAssetManager::Load(const char* refusal, AssetType type, int64_t platform,
                                               const std::optional<std::string>& name,
                                               Global::RemoteStorage remoteStorage, int32_t remoteStorageParam,
                                               LoadAssetOver endLoad, Param param, bool share,
                                               asset::bytes::ObjectAsset::LoadWay way) {
    if (!Config::IsMainThread()) throw std::logic_error(refusal);
    auto manager = instance();
    if (!manager) return nullptr;
    if (!name) {
        // endLoad runs before Load returns here, so the caller has no handle yet when it is
        // called.
        if (endLoad) endLoad(nullptr, param);
        return nullptr;
    }
    // The key is platform and name alone; type plays no part in the lookup and only picks the
    // class when a new asset is made.
    auto& list = manager->assetsByPlatform_[platform][*name];
    if (!list) list = std::make_shared<OwnerList>();
    std::shared_ptr<asset::bytes::ObjectAsset> objectAsset;
    // Without share a new asset is made even when the list has one, and it goes to the end: with X
    // in front and Y added, a later shared request gets X.
    if (share && !list->empty()) {
        objectAsset = list->front();
    } else if (type == AssetType::Texture2D) {
        objectAsset = std::make_shared<Texture2DByteAsset>(platform, *name, remoteStorage, remoteStorageParam, list);
    } else if (type == AssetType::Audio) {
        objectAsset = std::make_shared<AudioByteAsset>(platform, *name, remoteStorage, remoteStorageParam, list);
    } else {
        engine::Log::error(Debugger::Format("byte asset manager create asset failed->{0}^{1}^{2}",
                                            {std::to_string(int(type)), std::to_string(platform), *name}));
        return nullptr;
    }
    // True for each newly made asset and false for a reused one, which is the front of the list
    // and was put in both containers when it was made.
    if (!share || list->empty() || list->front() != objectAsset) {
        if (std::find(list->begin(), list->end(), objectAsset) == list->end()) {
            list->push_back(objectAsset);
            manager->assets_.push_back(objectAsset);
        }
    }
    auto handle = std::make_shared<ByteAsset>(objectAsset);
    objectAsset->AddCall(handle, std::move(endLoad), std::move(param));
    objectAsset->IncreaseReference();
    // Set on each request, including one that reuses an asset whose load way was set before.
    objectAsset->SetLoadWay(way);
    return handle;
}

std::shared_ptr<IAsset> ByteAssetManager::NameLoadAsset(AssetType type, int64_t platform,
                                                        const std::optional<std::string>& name,
                                                        Global::RemoteStorage remoteStorage, int32_t remoteStorageParam,
                                                        LoadAssetOver endLoad, Param param, bool share) {
    return Load("byte asset manager load asset only can be called in main thread", type, platform, name, remoteStorage,
                remoteStorageParam, std::move(endLoad), std::move(param), share,
                asset::bytes::ObjectAsset::LoadWay::NAME);
}

// Differs from NameLoadAsset only in the load way, so both use the same key and can share one
// asset.
std::shared_ptr<IAsset> ByteAssetManager::NameLoadAssetDirectly(AssetType type, int64_t platform,
                                                                const std::optional<std::string>& name,
                                                                Global::RemoteStorage remoteStorage,
                                                                int32_t remoteStorageParam, LoadAssetOver endLoad,
                                                                Param param, bool share) {
    return Load("byte asset manager load asset only can be called in main thread", type, platform, name, remoteStorage,
                remoteStorageParam, std::move(endLoad), std::move(param), share,
                asset::bytes::ObjectAsset::LoadWay::DIRECTLY_NAME);
}

std::shared_ptr<IAsset> ByteAssetManager::HttpLoadAsset(AssetType type, const std::optional<std::string>& url,
                                                        LoadAssetOver endLoad, Param param, bool share) {
    // The URL takes the place of the name under platform -1. PathLoadAsset uses -1 too, so a path
    // and a URL with equal text share one list.
    return Load("byte asset manager http load asset only can be called in main thread", type, -1, url,
                Global::RemoteStorage::ANY, 0, std::move(endLoad), std::move(param), share,
                asset::bytes::ObjectAsset::LoadWay::HTTP);
}

std::shared_ptr<IAsset> ByteAssetManager::PathLoadAsset(AssetType type, const std::optional<std::string>& path,
                                                        LoadAssetOver endLoad, Param param, bool share) {
    return Load("byte asset manager path load asset only can be called in main thread", type, -1, path,
                Global::RemoteStorage::ANY, 0, std::move(endLoad), std::move(param), share,
                asset::bytes::ObjectAsset::LoadWay::PATH);
}

void ByteAssetManager::DeleteAsset(int64_t platform, const std::string& name) {
    // Only the key goes: releasing references here would take them from holders that still use the asset.
    ThreadTask::QueueOnMainThreadIfRunImmediately([platform, name] {
        // platform and name were copied into the lambda, as it may run after DeleteAsset has
        // returned.
        auto manager = stored();
        if (!manager) return;
        auto it = manager->assetsByPlatform_.find(platform);
        if (it != manager->assetsByPlatform_.end()) it->second.erase(name);
    });
}

void ByteAssetManager::DeleteAllAsset() {
    ThreadTask::QueueOnMainThreadIfRunImmediately([] {
        auto manager = stored();
        if (manager) manager->assetsByPlatform_.clear();
    });
}

void ByteAssetManager::Update() {
    // Unlinked assets stay here until their holders have released them, so they are still destroyed.
    for (size_t i = 0; i < assets_.size();) {
        if (assets_[i]->IsDisposed()) {
            assets_.erase(assets_.begin() + long(i));
            continue;
        }
        // This copy keeps the asset alive through its own Update even if assets_ changes
        // meanwhile.
        auto asset = assets_[i];
        asset->Update();
        ++i;
    }
}

}  // namespace ravik
