/*
 * Loads named assets through a replaceable resource backend and keeps the returned handles in
 * records found by number. LoadMain takes a record, starts the load and returns the record's id;
 * the completion stores the handle in that record and passes the bundle on. Recycle disposes the
 * handle and parks the record in unuseData, from which GetAsset serves later loads. Because
 * records are reused, a completion has to compare the id it was started with against the record's
 * present one.
 */
#include "foundation/pool/GameResMgr.h"

#include <algorithm>

#include "ravik/asset/IAsset.h"
#include "ravik/resource/ResourceManager.h"

namespace avm {

namespace {

class BaseLibraryHandle : public BaseResources::Handle {
public:
    explicit BaseLibraryHandle(std::shared_ptr<ravik::IAsset> asset) : asset_(std::move(asset)) {}
    engine::Ref<engine::Object> GetAsset() override { return asset_->GetAssetObject(); }
    void Dispose(bool force) override { asset_->Dispose(force); }

private:
    std::shared_ptr<ravik::IAsset> asset_;
};

}  // namespace

void BaseLibraryResources::LoadByName(std::int64_t platform, const std::string& name, int storage,
                                      LoadAssetOver endLoad, bool isBundle,
                                      std::function<void(const std::string&)> onError) {
    ravik::ResourceManager::LoadByName(
        platform, name, static_cast<ravik::Global::RemoteStorage>(storage),
        [endLoad = std::move(endLoad)](std::shared_ptr<ravik::IAsset> asset, const ravik::Param&) {
            // A null asset becomes a null handle, so the receiver needs to test the handle alone
            // and asset_ is not null here.
            if (endLoad) endLoad(asset ? std::make_shared<BaseLibraryHandle>(std::move(asset)) : nullptr);
        },
        ravik::Param{}, isBundle, std::move(onError));
}

GameResMgr::GameResMgr() : resources_(std::make_shared<BaseLibraryResources>()) { assets.reserve(128); }

std::shared_ptr<GameResMgr::Asset> GameResMgr::GetAsset() {
    std::shared_ptr<Asset> record;
    if (unuseData.empty()) {
        record = std::make_shared<Asset>();
    } else {
        record = std::move(unuseData.front());
        unuseData.pop_front();
    }
    // A reused record gets a new id, so a completion left over from its earlier use no longer
    // matches.
    record->id = GetID();
    record->asset.reset();
    assets.push_back(record);
    return record;
}

std::int64_t GameResMgr::LoadMain(const std::string& name,
                                  std::function<void(engine::Ref<engine::AssetBundle>, std::int64_t)> callback) {
    auto record = GetAsset();
    const std::int64_t id = record->id;
    std::weak_ptr<Asset> weak = record;
    resources_->LoadByName(
        BaseResources::kPlatform, name, BaseResources::kStorageOrigin,
        [weak, id, name, callback](std::shared_ptr<BaseResources::Handle> handle) {
            auto r = weak.lock();
            // A recycled record lives on in unuseData, so lock() can succeed for a load that was
            // given up. If id 3 was recycled and the record now serves id 7, the late result is
            // dropped.
            if (!r || r->id != id) return;
            engine::Log::info("load suc : " + name);
            r->asset = handle;
            if (!handle) {
                engine::Log::info("asset is null");
                return;
            }
            if (callback) callback(r->Get<engine::AssetBundle>(), id);
        },
        true, [](const std::string& error) { engine::Log::error(error); });
    return id;
}

void GameResMgr::Recycle(std::int64_t id) {
    engine::Log::info("资源待释放...");
    auto it = std::find_if(assets.begin(), assets.end(), [id](const auto& a) { return a->id == id; });
    if (it == assets.end()) {
        engine::Log::error("释放失败.." + std::to_string(id));
        return;
    }
    auto record = *it;
    // The handle is still null when the load has not completed; setting the id to -1 then makes
    // its completion drop out.
    if (record->asset) record->asset->Dispose(false);
    record->id = -1;
    record->asset.reset();
    assets.erase(it);
    unuseData.push_back(std::move(record));
}

void GameResMgr::Snapshot() const {
    std::string ids;
    for (const auto& a : assets) {
        if (!ids.empty()) ids += ",";
        ids += std::to_string(a->id);
    }
    engine::Log::warning(ids);
}

}  // namespace avm
