#pragma once
// The bundle-creation pool: at most two bundle requests in progress at a time, however many are queued. A work
// pool on the kept object "CreateBundlePool", made on the main thread at first use.
#include "engine/core/Ref.h"
#include "ravik/asset/bundle/ObjectAsset.h"
#include "ravik/runtime/WorkPool.h"

namespace ravik {

class ResourceLoader;

class CreateBundlePool : public WorkPool {
public:
    CreateBundlePool() : WorkPool("create bundle pool", 2) {}

    // The pool, made at first use on the main thread (another thread waits for the main thread to make it).
    static engine::Ref<CreateBundlePool> instance();
    // Queues one request; dropped without a callback when it has no endLoad or no path.
    static void AsyncCreateBundle(ResourceLoader* loader, int64_t platform, const std::string& originName,
                                  const std::string& destName, const std::string& path, Global::FileType fileType,
                                  asset::bundle::ObjectAsset::LoadAssetOver endLoad, Param obj, bool assetBundle);

protected:
    void Print(const std::string& text) override;
};

}  // namespace ravik
