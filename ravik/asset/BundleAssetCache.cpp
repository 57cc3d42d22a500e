/*
 * Finds or makes the object asset for a platform and destName, then wraps it in a new handle for
 * each request. assetsByPlatform_ serves the lookup, while assets_ holds the same objects for
 * Update to step and to drop once disposed.
 */
#include "ravik/asset/BundleAssetCache.h"

#include "ravik/runtime/Debugger.h"

namespace ravik {

std::shared_ptr<IAsset> BundleAssetCache::LoadAsset(int64_t platform, const std::string& originName,
                                                    const std::optional<std::string>& destName,
                                                    const std::string& path, Global::FileType fileType,
                                                    bool assetBundle, LoadAssetOver endLoad, Param obj) {
    if (!destName) {
        if (endLoad) endLoad(nullptr, obj);
        return nullptr;
    }
    auto& list = assetsByPlatform_[platform][*destName];
    if (!list) list = std::make_shared<OwnerList>();
    std::shared_ptr<asset::bundle::ObjectAsset> objectAsset;
    if (!list->empty()) {
        objectAsset = list->front();
    } else {
        objectAsset = std::make_shared<asset::bundle::ObjectAsset>(platform, originName, *destName, path, fileType,
                                                                   assetBundle, list);
        list->push_back(objectAsset);
        assets_.push_back(objectAsset);
    }
    if (!objectAsset) {
        Debugger::LogError("bundle asset cache create asset failed->{0}^{1}^{2}", platform, originName, *destName);
        return nullptr;
    }
    auto handle = std::make_shared<BundleAsset>(objectAsset);
    objectAsset->AddCall(handle, std::move(endLoad), std::move(obj));
    // One reference for each handle, to match the one Dispose that each handle passes on.
    objectAsset->IncreaseReference();
    return handle;
}

void BundleAssetCache::Update() {
    for (size_t i = 0; i < assets_.size();) {
        // i stays put after the erase: with B disposed in A, B, C, index 1 now holds C.
        if (assets_[i]->IsDisposed()) {
            assets_.erase(assets_.begin() + long(i));
            continue;
        }
        auto asset = assets_[i];  // the step may release it
        // Index access survives a LoadAsset call made from within this step, which may grow
        // assets_ and move its storage.
        asset->Update();
        ++i;
    }
}

}  // namespace ravik
