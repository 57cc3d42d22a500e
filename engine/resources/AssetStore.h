#pragma once
// AssetStore: owns the engine's assets. Code that makes an asset hands it over and keeps a Ref:
//
//   Ref<TextAsset> t = engine.assets().add(std::make_unique<TextAsset>("name", bytes));
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/resources/Asset.h"

namespace engine {

class AssetStore {
public:
    AssetStore() = default;
    ~AssetStore();
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    template <class T>
    Ref<T> add(std::unique_ptr<T> asset) {
        T* p = asset.get();
        addAsset(std::move(asset));
        return Ref<T>(p);
    }
    size_t count() const { return assets_.size(); }

private:
    friend class Asset;
    void addAsset(std::unique_ptr<Asset> asset);
    void remove(Asset& asset);
    std::vector<std::unique_ptr<Asset>> assets_;
};

}  // namespace engine
