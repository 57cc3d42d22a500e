#pragma once
// The app's handle table over the base library's resource system: loads by name through the base library,
// keeps each returned asset handle under a 64-bit id, and releases it again by id. The pool's release path
// calls Recycle with its bundles' asset id.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/core/Ref.h"

namespace avm {

// What the handle table needs of the base library's resource system; BaseLibraryResources is the base
// library itself, tests put their own in its place.
class BaseResources {
public:
    // The base library's handle of one loaded asset.
    class Handle {
    public:
        virtual ~Handle() = default;
        virtual engine::Ref<engine::Object> GetAsset() = 0;
        virtual void Dispose(bool force) = 0;
    };
    using LoadAssetOver = std::function<void(std::shared_ptr<Handle> asset)>;
    static constexpr std::int64_t kPlatform = 1;
    static constexpr int kStorageOrigin = 2;

    virtual ~BaseResources() = default;
    virtual void LoadByName(std::int64_t platform, const std::string& name, int storage, LoadAssetOver endLoad,
                            bool isBundle, std::function<void(const std::string&)> onError) = 0;
};

class BaseLibraryResources : public BaseResources {
public:
    void LoadByName(std::int64_t platform, const std::string& name, int storage, LoadAssetOver endLoad, bool isBundle,
                    std::function<void(const std::string&)> onError) override;
};

class GameResMgr {
public:
    struct Asset {
        std::int64_t id = -1;
        std::shared_ptr<BaseResources::Handle> asset;

        template <class T>
        engine::Ref<T> Get() const {
            try {
                return asset ? asset->GetAsset().template as<T>() : engine::Ref<T>{};
            } catch (const std::exception& e) {
                engine::Log::exception(e.what());
                return {};
            }
        }
    };

    GameResMgr();
    void setResources(std::shared_ptr<BaseResources> resources) { resources_ = std::move(resources); }

    std::int64_t GetID() { return _id++; }
    std::shared_ptr<Asset> GetAsset();
    std::int64_t LoadMain(const std::string& name,
                          std::function<void(engine::Ref<engine::AssetBundle>, std::int64_t)> callback);
    template <class T>
    std::int64_t Load(const std::string& name, std::function<void(engine::Ref<T>, std::int64_t)> callback) {
        auto record = GetAsset();
        const std::int64_t id = record->id;
        std::weak_ptr<Asset> weak = record;
        resources_->LoadByName(
            BaseResources::kPlatform, name, BaseResources::kStorageOrigin,
            [weak, id, callback](std::shared_ptr<BaseResources::Handle> handle) {
                auto r = weak.lock();
                if (!r || r->id != id) return;
                r->asset = handle;
                if (!handle) {
                    engine::Log::info("asset is null----");
                    return;
                }
                if (callback) callback(r->template Get<T>(), id);
            },
            true, [](const std::string& error) { engine::Log::error(error); });
        return id;
    }
    void Recycle(std::int64_t id);
    void Snapshot() const;
    size_t inUse() const { return assets.size(); }

private:
    // Ids grow from 0 for the pool's one table.
    std::int64_t _id = 0;
    std::vector<std::shared_ptr<Asset>> assets;
    std::deque<std::shared_ptr<Asset>> unuseData;
    std::shared_ptr<BaseResources> resources_;
};

}  // namespace avm
