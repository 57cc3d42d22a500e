#pragma once
// An open asset bundle (the project's own file format, see BundleFormat.h). Opening is asynchronous and ends
// after the registry's number of frames; the result is a bundle, or none for a missing, damaged or truncated
// file, a bad magic or version, a bad offset, a CRC mismatch, or a file that is already open (logged).
//
//   auto open = AssetBundle::openAsync(dir / "3f2a...", 0);
//   co_await open;                                     // or poll open->isDone()
//   Ref<AssetBundle> bundle = open->bundle();
//   Ref<ObjectTemplate> body = bundle->loadAsset<ObjectTemplate>("body");   // none: missing name or other kind
//   bundle->unload(true);                              // the bundle and every asset loaded from it are gone
//
// Loading the same name twice gives the same asset. unload(false) closes the bundle and keeps the loaded
// assets alive (their owners destroy them later).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundle/BundleFormat.h"
#include "engine/bundle/BundleRegistry.h"
#include "engine/core/Ref.h"
#include "engine/resources/Asset.h"
#include "engine/time/AsyncOperation.h"

namespace engine {

class AssetBundle;

class BundleOpenOperation : public AsyncOperation {
public:
    // The bundle once done; none when the open failed.
    Ref<AssetBundle> bundle() const { return bundle_; }

private:
    friend class AssetBundle;
    void finish(Ref<AssetBundle> bundle) {
        bundle_ = std::move(bundle);
        complete();
    }
    Ref<AssetBundle> bundle_;
};

class AssetBundle : public Asset {
public:
    static constexpr AssetKind kind{"AssetBundle", &Asset::kind};
    const AssetKind& assetKind() const override { return kind; }
    ~AssetBundle() override;

    // `offset`: where the bundle starts inside the file (a pack may hold several); `crc` 0 skips the check.
    static std::shared_ptr<BundleOpenOperation> openAsync(const std::filesystem::path& path, std::uint32_t crc = 0,
                                                          std::uint64_t offset = 0);
    // The same, at once.
    static Ref<AssetBundle> open(const std::filesystem::path& path, std::uint32_t crc = 0, std::uint64_t offset = 0);

    Ref<Asset> loadAsset(std::string_view name, const AssetKind& kind);
    template <class T>
    Ref<T> loadAsset(std::string_view name) {
        return loadAsset(name, T::kind).template as<T>();
    }
    // Every asset, in the bundle's order (damaged entries are skipped).
    std::vector<Ref<Asset>> loadAllAssets();
    // Destroys one asset loaded from this bundle.
    void unloadAsset(const Ref<Asset>& asset);
    // Closes the bundle (its handles die); with true, every asset loaded from it is destroyed too.
    void unload(bool unloadAllLoadedObjects);

    bool contains(std::string_view name) const;
    std::vector<std::string> assetNames() const;
    const std::filesystem::path& path() const { return path_; }

    // While a template of a bundle is being read, its components may resolve other assets of that bundle by
    // name through this (none outside such a load).
    static Ref<Asset> loadFromLoadingBundle(std::string_view name, const AssetKind& kind);

private:
    AssetBundle(std::filesystem::path path, std::uint64_t offset, BundleFile file, BundleIndex index,
                std::shared_ptr<BundleRegistry::State> registry);
    Ref<Asset> load(size_t entry);

    std::filesystem::path path_;
    std::uint64_t offset_;
    BundleFile file_;
    BundleIndex index_;
    std::shared_ptr<BundleRegistry::State> registry_;
    std::pair<std::string, std::uint64_t> key_;  // in the registry's open set
    std::vector<Ref<Asset>> loaded_;  // by entry
};

}  // namespace engine
