#pragma once
// Asset: base of every loaded or made resource (text, node-tree template, texture, clip, material...). Assets
// live in the engine's AssetStore and are reached through Ref<T>; Destroy(ref) frees one.
//
// Each asset class names its kind, with its parent kind, so that typed loads can accept sub-kinds (a Texture2D
// is also "any texture"; everything is an Asset):
//
//   class Texture : public Asset { public: static constexpr AssetKind kind{"Texture", &Asset::kind};
//       const AssetKind& assetKind() const override { return kind; } };
//   class Texture2D : public Texture { public: static constexpr AssetKind kind{"Texture2D", &Texture::kind}; ... };
#include <string>

#include "engine/core/Object.h"

namespace engine {

class AssetStore;

struct AssetKind {
    const char* name;
    const AssetKind* base;
    // This kind or one derived from `other`.
    constexpr bool isA(const AssetKind& other) const {
        for (const AssetKind* k = this; k; k = k->base)
            if (k == &other) return true;
        return false;
    }
};

class Asset : public Object {
public:
    static constexpr AssetKind kind{"Object", nullptr};
    virtual const AssetKind& assetKind() const { return kind; }
    bool isA(const AssetKind& k) const { return assetKind().isA(k); }

    // Kept when scenes change (nothing unloads assets on a scene change here; the flag is state).
    bool survivesSceneChanges = false;

protected:
    explicit Asset(std::string name = {}) : Object(std::move(name)) {}

private:
    friend class AssetStore;
    void destroyNow() override;
    AssetStore* store_ = nullptr;
};

}  // namespace engine
