/*
 * Finds a resource by trying a path with the extensions of each registered loader whose kind fits,
 * and reads the first file that exists. AssetLoaders is one process-wide list behind a mutex,
 * while each Resources has its own root folder and cache. A loaded asset goes to the engine's
 * asset store, and the cache keeps a Ref to it under the full file path.
 */
#include "engine/resources/Resources.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/resources/AssetStore.h"
#include "engine/resources/NodeTree.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/TextAsset.h"

namespace engine {
namespace {

std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

AssetLoaders& AssetLoaders::instance() {
    static AssetLoaders loaders;
    return loaders;
}

AssetLoaders::AssetLoaders() {
    // Being first in the list, this entry wins when a request for Asset::kind matches both a
    // .tree.json and a .txt file.
    entries_.push_back({&ObjectTemplate::kind, {".tree.json"},
                        [](const std::filesystem::path& file, const std::string&) -> std::unique_ptr<Asset> {
                            auto text = readFile(file);
                            if (!text) return nullptr;
                            return std::make_unique<ObjectTemplate>(NodeTree::read(NodeTree::parse(*text)));
                        }});
    entries_.push_back({&TextAsset::kind, {".txt", ".json", ".bytes", ".csv", ".xml", ".pmx", ".vmd"},
                        [](const std::filesystem::path& file, const std::string& name) -> std::unique_ptr<Asset> {
                            auto text = readFile(file);
                            if (!text) return nullptr;
                            return std::make_unique<TextAsset>(name, std::move(*text));
                        }});
}

void AssetLoaders::add(const AssetKind& kind, std::vector<std::string> extensions, Loader loader) {
    std::lock_guard lock(mutex_);
    entries_.push_back({&kind, std::move(extensions), std::move(loader)});
}

std::vector<AssetLoaders::Entry> AssetLoaders::entries() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so loaders run without the mutex held and may call add themselves.
    return entries_;
}

Resources::Resources(Engine& engine, std::filesystem::path root) : engine_(engine), root_(std::move(root)) {}

void Resources::setRoot(std::filesystem::path root) {
    root_ = std::move(root);
    cache_.clear();
}

Ref<Asset> Resources::load(std::string_view path, const AssetKind& kind) {
    // Refuses any path containing "..", which keeps parent-folder steps out but also turns down a
    // name such as "a..b".
    if (path.empty() || path.find("..") != std::string_view::npos) return {};
    for (const auto& entry : AssetLoaders::instance().entries()) {
        // A loader serves the request when what it makes is of the requested kind.
        if (!entry.kind->isA(kind)) continue;
        for (const auto& ext : entry.extensions) {
            std::filesystem::path file = root_ / (std::string(path) + ext);
            std::string key = file.string();
            if (auto it = cache_.find(key); it != cache_.end()) {
                // The Ref turns empty once its asset is destroyed; the stale entry is then dropped
                // and the file read again.
                if (it->second) return it->second;
                cache_.erase(it);
            }
            std::error_code ec;
            // The error_code overload makes a failed file check count as "not there" instead of
            // throwing.
            if (!std::filesystem::is_regular_file(file, ec)) continue;
            std::unique_ptr<Asset> asset;
            try {
                asset = entry.load(file, std::filesystem::path(std::string(path)).filename().string());
            } catch (const std::exception& e) {
                Log::error("resource " + std::string(path) + " could not be read: " + e.what());
                // A file that exists but fails ends the search: later extensions are not tried.
                // Nothing is cached, so the next request reads it again.
                return {};
            }
            if (!asset) return {};
            Ref<Asset> ref = engine_.assets().add(std::move(asset));
            cache_[key] = ref;
            return ref;
        }
    }
    return {};
}

Ref<Asset> Resources::Load(std::string_view path, const AssetKind& kind) {
    return Engine::current().resources().load(path, kind);
}

}  // namespace engine
