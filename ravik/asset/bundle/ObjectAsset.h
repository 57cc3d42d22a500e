#pragma once
// One loaded asset bundle shared by every request for the same (platform, destName): counts references, runs the
// requests' callbacks, and unloads the bundle once its last reference has been released and the keep time has
// passed (at once on a forced release). Main thread only, except Dispose and FinalDispose, which defer to it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/bundle/AssetBundle.h"
#include "engine/time/Routine.h"
#include "ravik/asset/IAsset.h"
#include "ravik/asset/SharedAsset.h"
#include "ravik/resource/Bytes.h"
#include "ravik/runtime/Global.h"

namespace ravik {
class RelationAssetFile;
}

namespace ravik::asset::bundle {

class ObjectAsset : public SharedAsset, public std::enable_shared_from_this<ObjectAsset> {
public:
    using OwnerList = std::vector<std::shared_ptr<ObjectAsset>>;
    static constexpr int64_t keepSeconds = 2;

    ObjectAsset(int64_t platform, std::string originName, std::string destName, std::string path,
                Global::FileType fileType, bool assetBundle, std::weak_ptr<OwnerList> ownerList);
    ~ObjectAsset() override;

    // Records a clip's wrap mode the first time and sets it back every later time.
    void RestoreClipWrapMode();

    // Releases one reference (deferred to the main thread); forced, the bundle is unloaded for every holder.
    void Dispose(bool force);

private:
    void StartLoad() override;
    static engine::Routine CreateAssetBundle_Offset(std::shared_ptr<ObjectAsset> self, std::string name,
                                                    std::string path, uint64_t offset);
    static engine::Routine CreateAssetBundle_RelationFile(std::shared_ptr<ObjectAsset> self);
    void DoOver();
    void FinalDispose(bool force) override;

    std::string destName_;
    std::string path_;
    Global::FileType fileType_;
    bool assetBundle_;
    std::unique_ptr<RelationAssetFile> relationFile_;
    engine::Ref<engine::AssetBundle> bundle_;
    bool wrapModeSaved_ = false;
    engine::WrapMode wrapMode_ = engine::WrapMode::Default;
    std::weak_ptr<OwnerList> ownerList_;
};

}  // namespace ravik::asset::bundle
