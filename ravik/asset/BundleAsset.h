/*
 * Gives each request its own disposed_ flag over an object asset that other requests may share, so
 * repeated Dispose calls on one handle release it once.
 */
#pragma once
// A request's own handle on a shared loaded bundle.
#include <atomic>
#include <memory>

#include "ravik/asset/IAsset.h"
#include "ravik/asset/bundle/ObjectAsset.h"

namespace ravik {

class BundleAsset : public IAsset {
public:
    explicit BundleAsset(std::shared_ptr<asset::bundle::ObjectAsset> objectAsset)
        : objectAsset_(std::move(objectAsset)) {}
    ~BundleAsset() override;

    engine::Ref<engine::Asset> GetAssetObject() override;
    void RestoreClipWrapMode() override;
    bool HasAsset() override;
    void Dispose(bool force) override;

private:
    std::shared_ptr<asset::bundle::ObjectAsset> objectAsset_;
    // Set by the first release and never cleared, so a disposed handle stays disposed.
    std::atomic<bool> disposed_{false};
};

}  // namespace ravik
