/*
 * Keeps assets alive until they are destroyed one by one or the store goes.
 */
#include "engine/resources/AssetStore.h"

#include <algorithm>

namespace engine {

AssetStore::~AssetStore() {
    // Newest first: later assets may refer to earlier ones.
    while (!assets_.empty()) assets_.pop_back();
}

void AssetStore::addAsset(std::unique_ptr<Asset> asset) {
    if (!asset) return;
    asset->store_ = this;
    assets_.push_back(std::move(asset));
}

void AssetStore::remove(Asset& asset) {
    auto it = std::find_if(assets_.begin(), assets_.end(), [&](auto& a) { return a.get() == &asset; });
    if (it == assets_.end()) return;
    // Taken out of the list before it is freed, so its destructor runs on a list that no longer
    // holds it.
    auto owned = std::move(*it);
    assets_.erase(it);
}

void Asset::destroyNow() {
    if (store_) store_->remove(*this);
}

}  // namespace engine
