#pragma once
// Built-in resources by path and kind, from the resource folder (the repository's resources/ unless set).
// The same path gives the same asset object until it is destroyed.
//
//   Ref<TextAsset> cfg = Resources::Load<TextAsset>("config/netconfig_Release");   // config/netconfig_Release.txt
//   Ref<ObjectTemplate> tpl = Resources::Load<ObjectTemplate>("Prefab/UI/down_loading2");   // ....tree.json
//   Ref<Asset> any = Resources::Load("Prefab/UI/down_loading2", Asset::kind);
//
// A load of the wrong kind, or of a missing or damaged file, gives none (damaged files are logged).
// Other modules add kinds with AssetLoaders::instance().add(kind, {".png"}, loader).
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/resources/Asset.h"

namespace engine {

class Engine;

class AssetLoaders {
public:
    // Makes an asset from a file (name = the file's base name); null when the file is not usable.
    using Loader = std::function<std::unique_ptr<Asset>(const std::filesystem::path& file, const std::string& name)>;
    struct Entry {
        const AssetKind* kind;
        std::vector<std::string> extensions;
        Loader load;
    };

    static AssetLoaders& instance();
    // Loaders are tried in the order added; the built-in text and node-tree loaders come first.
    void add(const AssetKind& kind, std::vector<std::string> extensions, Loader loader);
    std::vector<Entry> entries() const;

private:
    AssetLoaders();
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

class Resources {
public:
    Resources(Engine& engine, std::filesystem::path root);

    Ref<Asset> load(std::string_view path, const AssetKind& kind);
    template <class T>
    Ref<T> load(std::string_view path) {
        return load(path, T::kind).template as<T>();
    }
    const std::filesystem::path& root() const { return root_; }
    void setRoot(std::filesystem::path root);

    static Ref<Asset> Load(std::string_view path, const AssetKind& kind);
    template <class T>
    static Ref<T> Load(std::string_view path) {
        return Load(path, T::kind).template as<T>();
    }

private:
    Engine& engine_;
    std::filesystem::path root_;
    std::unordered_map<std::string, Ref<Asset>> cache_;  // by file
};

}  // namespace engine
