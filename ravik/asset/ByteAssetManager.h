#pragma once
// Shares textures and audio clips loaded by resource name, path or URL among all requests for the same key and
// advances them once per frame, on the kept object "ByteAssetManager". Requests are made on the main thread.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "ravik/asset/ByteAsset.h"
#include "ravik/asset/bytes/ObjectAsset.h"

namespace ravik {

class ByteAssetManager : public engine::Behaviour {
public:
    enum class AssetType : int32_t { NONE = 0, Texture2D = 1, Audio = 2 };
    using LoadAssetOver = asset::bytes::ObjectAsset::LoadAssetOver;

    static engine::Ref<ByteAssetManager> instance();

    // Each gives a new handle (endLoad follows), or none; off the main thread they throw std::logic_error.
    static std::shared_ptr<IAsset> NameLoadAsset(AssetType type, int64_t platform, const std::optional<std::string>& name,
                                                 Global::RemoteStorage remoteStorage, int32_t remoteStorageParam,
                                                 LoadAssetOver endLoad, Param param, bool share);
    static std::shared_ptr<IAsset> NameLoadAssetDirectly(AssetType type, int64_t platform,
                                                         const std::optional<std::string>& name,
                                                         Global::RemoteStorage remoteStorage, int32_t remoteStorageParam,
                                                         LoadAssetOver endLoad, Param param, bool share);
    static std::shared_ptr<IAsset> HttpLoadAsset(AssetType type, const std::optional<std::string>& url,
                                                 LoadAssetOver endLoad, Param param, bool share);
    static std::shared_ptr<IAsset> PathLoadAsset(AssetType type, const std::optional<std::string>& path,
                                                 LoadAssetOver endLoad, Param param, bool share);
    // Unlinks the key: a later load makes a new asset; holders keep theirs until they release them.
    static void DeleteAsset(int64_t platform, const std::string& name);
    static void DeleteAllAsset();

    void Update() override;
    size_t LiveCount() const { return assets_.size(); }

private:
    using OwnerList = asset::bytes::ObjectAsset::OwnerList;
    static std::shared_ptr<IAsset> Load(const char* refusal, AssetType type, int64_t platform,
                                        const std::optional<std::string>& name, Global::RemoteStorage remoteStorage,
                                        int32_t remoteStorageParam, LoadAssetOver endLoad, Param param, bool share,
                                        asset::bytes::ObjectAsset::LoadWay way);

    std::map<int64_t, std::map<std::string, std::shared_ptr<OwnerList>>> assetsByPlatform_;
    std::vector<std::shared_ptr<asset::bytes::ObjectAsset>> assets_;
};

}  // namespace ravik
