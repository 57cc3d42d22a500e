#pragma once
// A request's own handle on a shared texture or audio clip.
#include <atomic>
#include <memory>

#include "ravik/asset/IAsset.h"
#include "ravik/asset/bytes/ObjectAsset.h"

namespace ravik {

class ByteAsset : public IAsset {
public:
    explicit ByteAsset(std::shared_ptr<asset::bytes::ObjectAsset> objectAsset) : objectAsset_(std::move(objectAsset)) {}
    ~ByteAsset() override;

    engine::Ref<engine::Asset> GetAssetObject() override { return objectAsset_->GetAssetObject(); }
    bool HasAsset() override { return objectAsset_->HasAsset(); }
    void Dispose(bool force) override;

private:
    std::shared_ptr<asset::bytes::ObjectAsset> objectAsset_;
    std::atomic<bool> disposed_{false};
};

}  // namespace ravik
