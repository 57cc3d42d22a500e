#pragma once
// Shares one loaded bundle among all requests for the same (platform, destName) and advances every bundle once
// per frame. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ravik/asset/BundleAsset.h"
#include "ravik/asset/bundle/ObjectAsset.h"

namespace ravik {

class BundleAssetCache {
public:
    using LoadAssetOver = asset::bundle::ObjectAsset::LoadAssetOver;

    // A new handle on the shared bundle (loading it on first use); endLoad follows at the end of the load, or at
    // the next per-frame step when it has loaded already. None (and endLoad with none) without a destName.
    std::shared_ptr<IAsset> LoadAsset(int64_t platform, const std::string& originName,
                                      const std::optional<std::string>& destName, const std::string& path,
                                      Global::FileType fileType, bool assetBundle, LoadAssetOver endLoad, Param obj);
    void Update();
    size_t LiveCount() const { return assets_.size(); }

private:
    using OwnerList = asset::bundle::ObjectAsset::OwnerList;
    std::map<int64_t, std::map<std::string, std::shared_ptr<OwnerList>>> assetsByPlatform_;
    std::vector<std::shared_ptr<asset::bundle::ObjectAsset>> assets_;
};

}  // namespace ravik
