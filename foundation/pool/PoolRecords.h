#pragma once
// The resource pool's bookkeeping records.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/bundle/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/Asset.h"

namespace avm {

// Resource callbacks take the bundle name (which the caller hands to unloadBd later) and the asset.
template <class T>
using ResCallback = std::function<void(const std::string& name, engine::Ref<T> asset)>;
using BundleCallback = ResCallback<engine::AssetBundle>;

struct BundleInfo {
    engine::Ref<engine::AssetBundle> bd;
    std::int32_t refCount = 0;
    std::string bdname;
    std::int64_t assetId = 0;
};

struct DownFailure {
    std::string name;
    BundleCallback callback;
};

struct ClotheInfo {
    std::string name;
    std::string path;
    ResCallback<engine::GameObject> callback;
};

struct LocalObjInfo {
    engine::Ref<engine::Asset> o;
    std::int32_t refCount = 0;
};

struct DownInfo {
    float allSize = 0;
    float curSize = 0;
};

}  // namespace avm
