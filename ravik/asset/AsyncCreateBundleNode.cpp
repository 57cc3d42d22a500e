/*
 * Carries one bundle request from READY through WORKING to OVER. Run starts the load on the
 * loader, whose callback ends it and hands the result to endLoad_; without a matching loader Run
 * ends it at once with a null bundle.
 */
#include "ravik/asset/AsyncCreateBundleNode.h"

#include "ravik/resource/ResourceLoader.h"
#include "ravik/resource/ResourceManager.h"
#include "ravik/runtime/Config.h"
#include "ravik/runtime/Debugger.h"

namespace ravik {

AsyncCreateBundleNode::AsyncCreateBundleNode(ResourceLoader* loader, int64_t platform, std::string originName,
                                             std::string destName, std::string path, Global::FileType fileType,
                                             LoadAssetOver endLoad, Param obj, bool assetBundle)
    : BlockingWorkItem(false), loader_(loader), platform_(platform), originName_(std::move(originName)),
      destName_(std::move(destName)), path_(std::move(path)), fileType_(fileType), endLoad_(std::move(endLoad)),
      obj_(std::move(obj)), assetBundle_(assetBundle) {}

void AsyncCreateBundleNode::Run() {
    // The loader belongs to the registered manager; a manager gone meanwhile ends the request without a bundle.
    ResourceManager* manager = ResourceManager::Instance();
    if (!endLoad_ || GetStatus() != Status::READY) return;
    SetStatus(Status::WORKING);
    // The pointers are compared before loader_ is dereferenced, as the loader may have gone with
    // its manager.
    if (!manager || manager->Loader() != loader_) {
        SetStatus(Status::OVER);
        endLoad_(nullptr, obj_);
        return;
    }
    // The callback's copy of self keeps the node alive until the load ends; a shared_ptr must
    // already own the node.
    auto self = shared_from_this();
    loader_->DirectlyLoadBundle(
        platform_, originName_, destName_, path_, fileType_,
        [self](std::shared_ptr<IAsset> handle, const Param&) {
            // Set before endLoad_ runs, so an exception from it can't leave the node at WORKING.
            self->SetStatus(Status::OVER);
            try {
                self->endLoad_(std::move(handle), self->obj_);
            } catch (const std::exception& e) {
                Debugger::LogError("async create bundle node execute end load error->{0}", e.what());
            }
        },
        Param(), assetBundle_);
}

void AsyncCreateBundleNode::Print() {
    if (Config::Debug_Log()) Debugger::LogWarning("async create bundle->{0}^{1}", platform_, originName_);
}

}  // namespace ravik
