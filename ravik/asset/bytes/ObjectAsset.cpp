#include "ravik/asset/bytes/ObjectAsset.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/web/WebOperation.h"
#include "ravik/runtime/Config.h"
#include "ravik/runtime/CoroutineHelper.h"
#include "ravik/runtime/Debugger.h"
#include "ravik/runtime/ThreadTask.h"
#include "ravik/version/VersionManager.h"

namespace ravik::asset::bytes {

ObjectAsset::ObjectAsset(int64_t platform, std::string name, Global::RemoteStorage remoteStorage,
                         int32_t remoteStorageParam, std::weak_ptr<OwnerList> ownerList, ObjectAssetType assetType)
    : SharedAsset(platform, std::move(name), "byte object asset execute over call error 1->{0}^{1}^{2}"),
      remoteStorage_(remoteStorage), remoteStorageParam_(remoteStorageParam), ownerList_(std::move(ownerList)),
      assetType_(assetType) {}

ObjectAsset::~ObjectAsset() = default;

void ObjectAsset::StartLoad() {
    // SetLoadWay has to come first. Until then the status stays NONE, so a later Update tries
    // again.
    if (loadWay_ == LoadWay::NONE) return;
    status_ = Status::LOADING;
    if (Config::Detail_Debug_Log())
        Debugger::LogWarning("byte asset load->{0}^{1}^{2}", int(loadWay_), platform_, name_);
    switch (loadWay_) {
        case LoadWay::HTTP: CoroutineHelper::CreateCoroutineHelper(Download(shared_from_this(), name_)); break;
        case LoadWay::PATH: CoroutineHelper::CreateCoroutineHelper(Download(shared_from_this(), "file://" + name_)); break;
        case LoadWay::NAME: LoadByName(false); break;
        case LoadWay::DIRECTLY_NAME: LoadByName(true); break;
        case LoadWay::NONE: break;
    }
}

void ObjectAsset::LoadByName(bool directly) {
    auto self = shared_from_this();
    VersionManager::GetDetails(
        platform_, name_,
        [self](const VersionDetail& detail) {
            // The answer may come on another thread: the load goes on on the main thread.
            ThreadTask::QueueOnMainThreadIfRunImmediately([self, detail] {
                // Only a resource stored as a file of its own can be fetched by path; one not
                // found or of another file type ends as ERROR through DoOver.
                if (detail.found && detail.fileType == Global::FileType::DEFAULT)
                    CoroutineHelper::CreateCoroutineHelper(Download(self, "file://" + detail.path));
                else
                    self->DoOver();
            });
        },
        remoteStorage_, remoteStorageParam_, directly);
}

engine::Routine ObjectAsset::Download(std::shared_ptr<ObjectAsset> self, std::string url) {
    auto request = self->MakeRequest(url);
    if (!request) {
        // DoOver is not called here; the next Update sees ERROR and runs the waiting callbacks.
        self->status_ = Status::ERROR;
        co_return;
    }
    auto op = co_await request->send();
    const auto& result = op->result();
    if (!result.succeeded()) {
        // asset_ stays empty, so DoOver below turns this into ERROR.
        Debugger::LogError(self->HttpErrorText(), result.error, url);
    } else if (self->disposed_) {
        // Released during the download: FinalDispose has already run and found no object, so the
        // new one is destroyed here. Its callbacks were cleared then, which is why DoOver is
        // skipped.
        if (result.texture) engine::Destroy(result.texture.as<engine::Object>());
        if (result.audio) engine::Destroy(result.audio.as<engine::Object>());
        co_return;
    } else {
        // The texture is taken if there is one, otherwise the audio clip; with neither, the load
        // ends as ERROR.
        self->asset_ = result.texture ? result.texture.as<engine::Asset>() : result.audio;
        // The object outlives scene changes, so its end depends on the Destroy in FinalDispose.
        if (self->asset_) self->asset_->survivesSceneChanges = true;
    }
    self->DoOver();
}

void ObjectAsset::DoOver() {
    // The status comes first because callbacks test HasAsset.
    status_ = asset_ ? Status::OVER : Status::ERROR;
    loadCalls_.run("byte object asset execute over call error->{0}^{1}^{2}", platform_, name_);
}

void ObjectAsset::Dispose(bool force) {
    auto self = shared_from_this();
    ThreadTask::QueueOnMainThreadIfRunImmediately([self, force] {
        // After the object is destroyed, late releases must not touch the count or the release
        // time.
        if (self->disposed_) return;
        self->releaseTime_ = NowSeconds();
        --self->refCount_;
        if (force) self->FinalDispose(true);
    });
}

void ObjectAsset::FinalDispose(bool force) {
    auto self = shared_from_this();
    ThreadTask::QueueOnMainThreadIfRunImmediately([self, force] {
        // One pass is enough even when forced during a load, since Download destroys a late result
        // itself.
        if (self->disposed_) return;
        // With a keep time of 0, the first Update after the last release passes this test, unless
        // a new reference came before it.
        if (!force && !self->MayUnload(keepSeconds)) return;
        self->disposed_ = true;
        if (self->asset_) engine::Destroy(self->asset_.as<engine::Object>());
        self->asset_.reset();
        // Released before its load ended: the waiting handles hold this asset, so they and their callbacks go
        // now (a load that still arrives destroys what it made).
        self->loadCalls_.clear();
        // self keeps this asset alive while the list drops its own pointer to it.
        if (auto owners = self->ownerList_.lock())
            owners->erase(std::remove(owners->begin(), owners->end(), self), owners->end());
    });
}

}  // namespace ravik::asset::bytes
