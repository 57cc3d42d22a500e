#pragma once
// One texture or audio clip loaded outside asset bundles (by resource name, file path or URL), shared by every
// request for the same key: counts references, runs the requests' callbacks, and destroys its engine object once
// the last reference has been released. Main thread only, except Dispose, which defers to it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/Routine.h"
#include "engine/web/WebRequest.h"
#include "ravik/asset/IAsset.h"
#include "ravik/asset/SharedAsset.h"
#include "ravik/resource/Bytes.h"
#include "ravik/runtime/Global.h"

namespace ravik::asset::bytes {

class ObjectAsset : public SharedAsset, public std::enable_shared_from_this<ObjectAsset> {
public:
    using OwnerList = std::vector<std::shared_ptr<ObjectAsset>>;
    enum class LoadWay : int32_t { NONE = 0, NAME = 1, HTTP = 2, PATH = 3, DIRECTLY_NAME = 4 };
    enum class ObjectAssetType : int32_t { NONE = 0, TEXTURE2D = 1, AUDIO = 2 };
    static constexpr int64_t keepSeconds = 0;

    ObjectAsset(int64_t platform, std::string name, Global::RemoteStorage remoteStorage, int32_t remoteStorageParam,
                std::weak_ptr<OwnerList> ownerList, ObjectAssetType assetType);
    ~ObjectAsset() override;

    void SetLoadWay(LoadWay way) { loadWay_ = way; }
    void Dispose(bool force);

protected:
    // The request for a local file ("file://" + path) or a URL; none refuses the load (status ERROR).
    virtual std::optional<engine::WebRequest> MakeRequest(const std::string& url) = 0;
    virtual const char* HttpErrorText() const = 0;

private:
    void StartLoad() override;
    void LoadByName(bool directly);
    static engine::Routine Download(std::shared_ptr<ObjectAsset> self, std::string url);
    void DoOver();
    void FinalDispose(bool force) override;

    Global::RemoteStorage remoteStorage_;
    int32_t remoteStorageParam_;
    std::weak_ptr<OwnerList> ownerList_;
    LoadWay loadWay_ = LoadWay::NONE;
    ObjectAssetType assetType_;
};

}  // namespace ravik::asset::bytes
