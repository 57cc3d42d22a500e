/*
 * Passes a request's calls on to the shared object asset and gives up its hold on it once, either
 * in Dispose or, with an error logged, in the destructor.
 */
#include "ravik/asset/BundleAsset.h"

#include "ravik/runtime/Debugger.h"

namespace ravik {

BundleAsset::~BundleAsset() {
    if (disposed_.exchange(true)) return;
    Debugger::LogError("bundle asset passivity dispose->{0}^{1}", objectAsset_->GetPlatform(), objectAsset_->GetName());
    objectAsset_->Dispose(false);
}

// Read on the main thread, where the object asset lives.
engine::Ref<engine::Asset> BundleAsset::GetAssetObject() { return objectAsset_->GetAssetObject(); }
void BundleAsset::RestoreClipWrapMode() { objectAsset_->RestoreClipWrapMode(); }
bool BundleAsset::HasAsset() { return objectAsset_->HasAsset(); }

void BundleAsset::Dispose(bool force) {
    // exchange gives back the old value, so of two concurrent calls just one gets past.
    if (disposed_.exchange(true)) return;
    objectAsset_->Dispose(force);
}

}  // namespace ravik
