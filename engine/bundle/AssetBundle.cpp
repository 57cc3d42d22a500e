/*
 * Opens bundle files, loads their assets on demand and keeps the registry's record of open bundles
 * current. open reads the index before an AssetBundle exists; the constructor then enters its key
 * in the registry and the destructor takes it out. Both loading methods end in load, which has the
 * factory for an entry's kind turn its bytes into an asset and keeps the handle in loaded_, one
 * slot per index entry. While a factory runs, the registry points at the loading bundle, which is
 * how loadFromLoadingBundle finds its siblings.
 */
#include "engine/bundle/AssetBundle.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/bundle/BundleAssetFactories.h"
#include "engine/core/Engine.h"
#include "engine/resources/AssetStore.h"
#include "engine/time/MainThreadQueue.h"

namespace engine {
namespace {

// Resolving the path makes different spellings of one file give the same key, and the offset lets
// several bundles inside one file be open together. If resolving fails, the path is used as given.
std::pair<std::string, std::uint64_t> keyOf(const std::filesystem::path& path, std::uint64_t offset) {
    std::error_code ec;
    auto canonical = std::filesystem::weakly_canonical(path, ec);
    return {(ec ? path : canonical).string(), offset};
}

// Posts itself again until `frames` drains have passed, then runs `done`.
void afterFrames(int frames, std::function<void()> done) {
    // A count of 3 posts three callbacks in a row and the third runs done; a count of 1 or less
    // runs it in the first.
    MainThreadQueue::instance().post([frames, done = std::move(done)]() mutable {
        if (frames > 1)
            afterFrames(frames - 1, std::move(done));
        else
            done();
    });
}

}  // namespace

// Members are initialised in their declared order, so key_ and loaded_ must be declared after
// path_, offset_ and index_, which they read. The base class takes the file name before path is
// moved from.
AssetBundle::AssetBundle(std::filesystem::path path, std::uint64_t offset, BundleFile file, BundleIndex index,
                         std::shared_ptr<BundleRegistry::State> registry)
    : Asset(path.filename().string()),
      path_(std::move(path)),
      offset_(offset),
      file_(std::move(file)),
      index_(std::move(index)),
      registry_(std::move(registry)),
      key_(keyOf(path_, offset_)),
      loaded_(index_.entries.size()) {
    registry_->open.insert(key_);
}

// The shared pointer keeps the registry state alive for this erase, however long the bundle lives.
AssetBundle::~AssetBundle() { registry_->open.erase(key_); }

Ref<AssetBundle> AssetBundle::open(const std::filesystem::path& path, std::uint32_t crc, std::uint64_t offset) {
    Engine& engine = Engine::current();
    auto registry = engine.service<BundleRegistry>().state();
    auto fail = [&](const std::string& why) {
        Log::error("cannot open the bundle " + path.string() + ": " + why);
        registry->log(BundleEvent::Type::OpenFailed, path.string(), why);
        return Ref<AssetBundle>();
    };
    // Checked before the file is touched. The failures below also come before the constructor
    // registers the key, so a failed open leaves nothing behind that would block another try.
    if (registry->open.count(keyOf(path, offset))) return fail("it is already open");
    auto file = BundleFile::open(path);
    if (!file) return fail("no such file");
    std::string error;
    auto index = readBundleIndex(*file, offset, crc, error);
    if (!index) return fail(error);
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<AssetBundle> bundle(new AssetBundle(path, offset, std::move(*file), std::move(*index), registry));
    registry->log(BundleEvent::Type::Open, path.string());
    return engine.assets().add(std::move(bundle));
}

std::shared_ptr<BundleOpenOperation> AssetBundle::openAsync(const std::filesystem::path& path, std::uint32_t crc,
                                                            std::uint64_t offset) {
    auto op = std::make_shared<BundleOpenOperation>();
    const int frames = Engine::current().service<BundleRegistry>().openFrames();
    // Only a weak pointer is captured: if the caller drops the operation before its turn, the file
    // is never opened. The check for an already open bundle also happens then, not at the time of
    // the request.
    afterFrames(frames, [weak = std::weak_ptr<BundleOpenOperation>(op), path, crc, offset] {
        if (auto op = weak.lock()) op->finish(open(path, crc, offset));
    });
    return op;
}

// Fills slot i on first use and returns it afterwards. A failure leaves the slot empty, so a later
// call tries again.
Ref<Asset> AssetBundle::load(size_t i) {
    if (loaded_[i]) return loaded_[i];
    const auto& entry = index_.entries[i];
    auto factory = BundleAssetFactories::instance().find(entry.kind);
    if (!factory) {
        Log::error("the bundle " + path_.string() + " holds '" + entry.name + "' of the unknown kind " + entry.kind);
        return {};
    }
    // Entry offsets count from the start of the bundle: with offset_ 1000 and an entry at 64,
    // reading starts at 1064.
    auto payload = file_.read(offset_ + entry.offset, entry.length);
    std::unique_ptr<Asset> asset;
    // A factory may load further assets and so come back here, which is why the previous value is
    // kept and put back instead of being reset to null.
    AssetBundle* outer = std::exchange(registry_->loading, this);
    try {
        if (payload) asset = factory->make(*payload, entry.name);
    } catch (const std::exception& e) {
        Log::error("the asset '" + entry.name + "' of " + path_.string() + " is damaged: " + e.what());
    }
    registry_->loading = outer;
    // An unreadable payload, a factory that returns null and a caught exception all end here; the
    // exception has then logged two lines.
    if (!asset) {
        Log::error("the asset '" + entry.name + "' of " + path_.string() + " cannot be read");
        return {};
    }
    asset->setName(entry.name);
    loaded_[i] = Engine::current().assets().add(std::move(asset));
    return loaded_[i];
}

Ref<Asset> AssetBundle::loadAsset(std::string_view name, const AssetKind& kind) {
    for (size_t i = 0; i < index_.entries.size(); ++i) {
        const auto& entry = index_.entries[i];
        if (entry.name != name) continue;
        auto factory = BundleAssetFactories::instance().find(entry.kind);
        // Names may repeat across kinds, so the search goes on past an entry of the wrong kind.
        // The first entry that fits decides the result, even if loading it fails.
        if (!factory || !factory->kind->isA(kind)) continue;  // a typed load skips other kinds
        registry_->log(BundleEvent::Type::Load, path_.string(), entry.name);
        return load(i);
    }
    return {};
}

std::vector<Ref<Asset>> AssetBundle::loadAllAssets() {
    // One event covers the whole call, because load itself records none.
    registry_->log(BundleEvent::Type::LoadAll, path_.string());
    std::vector<Ref<Asset>> all;
    for (size_t i = 0; i < index_.entries.size(); ++i)
        if (auto asset = load(i)) all.push_back(asset);
    return all;
}

void AssetBundle::unloadAsset(const Ref<Asset>& asset) {
    for (auto& loaded : loaded_) {
        if (loaded && loaded == asset) {
            registry_->log(BundleEvent::Type::UnloadAsset, path_.string(), loaded->name());
            // The slot is emptied before the asset is destroyed, so the bundle keeps no dead
            // handle and a later load builds the asset anew. An asset that is in no slot is
            // ignored.
            auto doomed = std::exchange(loaded, Ref<Asset>());
            DestroyImmediate(*doomed);
            return;
        }
    }
}

// The event is logged first, while path_ and registry_ still exist. With false, only the bundle's
// handles are dropped; in both cases the destructor removes the key, so the file can be opened
// again.
void AssetBundle::unload(bool unloadAllLoadedObjects) {
    registry_->log(BundleEvent::Type::Unload, path_.string(), unloadAllLoadedObjects ? "all" : "keep");
    if (unloadAllLoadedObjects)
        for (auto& loaded : loaded_)
            if (loaded) DestroyImmediate(*loaded);
    loaded_.clear();
    DestroyImmediate(*this);  // frees this object: nothing may follow
}

// Looks at names only, so a typed loadAsset can still return none for a name found here.
bool AssetBundle::contains(std::string_view name) const {
    for (const auto& e : index_.entries)
        if (e.name == name) return true;
    return false;
}

std::vector<std::string> AssetBundle::assetNames() const {
    std::vector<std::string> names;
    // Names keep the index order, and repeated ones are listed each time.
    for (const auto& e : index_.entries) names.push_back(e.name);
    return names;
}

Ref<Asset> AssetBundle::loadFromLoadingBundle(std::string_view name, const AssetKind& kind) {
    // loading is set only while a factory runs inside load. The nested request goes through
    // loadAsset, so it shares the same slots and is logged too.
    auto* loading = Engine::current().service<BundleRegistry>().state()->loading;
    return loading ? loading->loadAsset(name, kind) : Ref<Asset>();
}

}  // namespace engine
