#pragma once
// One bundle request of the bundle-creation pool; it holds its slot from its start until its bundle has loaded
// or failed. Runs on the main thread.
#include <string>

#include "ravik/asset/bundle/ObjectAsset.h"
#include "ravik/runtime/BlockingWorkItem.h"

namespace ravik {

class ResourceLoader;

class AsyncCreateBundleNode : public BlockingWorkItem, public std::enable_shared_from_this<AsyncCreateBundleNode> {
public:
    using LoadAssetOver = asset::bundle::ObjectAsset::LoadAssetOver;
    AsyncCreateBundleNode(ResourceLoader* loader, int64_t platform, std::string originName, std::string destName,
                          std::string path, Global::FileType fileType, LoadAssetOver endLoad, Param obj,
                          bool assetBundle);
    void Run() override;
    void Print() override;

private:
    ResourceLoader* loader_;
    int64_t platform_;
    std::string originName_;
    std::string destName_;
    std::string path_;
    Global::FileType fileType_;
    LoadAssetOver endLoad_;
    Param obj_;
    bool assetBundle_;
};

}  // namespace ravik
