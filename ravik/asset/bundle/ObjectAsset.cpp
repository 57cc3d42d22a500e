/*
 * Opens a bundle, picks the one object handed out from it, and unloads both when the references
 * are gone. StartLoad chooses a routine by file type: one opens a file at an offset, the other
 * polls a RelationAssetFile. Both finish in DoOver, which sets the status and runs the waiting
 * callbacks. Dispose lowers the count and stamps the time; the unforced unload then comes from the
 * per-frame Update through FinalDispose. A forced release during a load marks the asset disposed,
 * and DoOver completes the unload when the load ends.
 */
#include "ravik/asset/bundle/ObjectAsset.h"

#include <algorithm>

#include "ravik/asset/RelationAssetFile.h"
#include "ravik/resource/CombineFileManager.h"
#include "ravik/runtime/Config.h"
#include "ravik/runtime/CoroutineHelper.h"
#include "engine/base/Log.h"
#include "ravik/runtime/Debugger.h"
#include "ravik/runtime/ThreadTask.h"

namespace ravik::asset::bundle {

// originName becomes name_, the key looked up inside a combine file and shown in logs; destName_
// names the relation file, and path_ is the file opened directly.
ObjectAsset::ObjectAsset(int64_t platform, std::string originName, std::string destName, std::string path,
                         Global::FileType fileType, bool assetBundle, std::weak_ptr<OwnerList> ownerList)
    : SharedAsset(platform, std::move(originName), "bundle object asset execute over call error->{0}^{1}^{2}"),
      destName_(std::move(destName)), path_(std::move(path)), fileType_(fileType), assetBundle_(assetBundle),
      ownerList_(std::move(ownerList)) {}

// Defined here because the header only declares RelationAssetFile, and the unique_ptr needs the
// full type to delete it.
ObjectAsset::~ObjectAsset() = default;

// The clip object is shared by the handles, so a mode set by one holder would reach the next. The
// first call must come before a holder can change the clip, since it records whatever mode it
// finds.
void ObjectAsset::RestoreClipWrapMode() {
    auto clip = GetAssetObject().as<engine::AnimationClip>();
    if (!clip) return;
    if (!wrapModeSaved_) {
        wrapMode_ = clip->wrapMode();
        wrapModeSaved_ = true;
    }
    clip->setWrapMode(wrapMode_);
}

void ObjectAsset::StartLoad() {
    // Set before the work is queued, so that a second reference arriving meanwhile does not start
    // a second load.
    status_ = Status::LOADING;
    if (Config::Detail_Debug_Log())
        Debugger::LogWarning("-------------------------------bundle object asset load->{0}^{1}", platform_, name_);
    auto self = shared_from_this();
    ThreadTask::QueueOnMainThreadIfRunImmediately([self] {
        switch (self->fileType_) {
            case Global::FileType::RELATION_FILE:
                CoroutineHelper::CreateCoroutineHelper(CreateAssetBundle_RelationFile(self));
                break;
            case Global::FileType::COMBINE_FILE: {
                int32_t start = -1, size = 0;
                bool encrypt = false;
                if (auto pack = CombineFileManager::GetInstance().GetCombineFileByPath(self->path_))
                    pack->GetFileDetail(self->name_, start, size, encrypt);
                if (encrypt) {
                    Debugger::LogError("asset bundle resource in combine file should not encrypt");
                    // With no asset set, this ends in status ERROR and the waiting callbacks still
                    // run.
                    self->DoOver();
                    break;
                }
                // Here path_ is the combine file and start is where this bundle begins inside it.
                CoroutineHelper::CreateCoroutineHelper(
                    CreateAssetBundle_Offset(self, self->name_, self->path_, static_cast<uint64_t>(int64_t(start))));
                break;
            }
            case Global::FileType::DEFAULT:
                CoroutineHelper::CreateCoroutineHelper(CreateAssetBundle_Offset(self, self->name_, self->path_, 0));
                break;
        }
    });
}

engine::Routine ObjectAsset::CreateAssetBundle_Offset(std::shared_ptr<ObjectAsset> self, std::string name,
                                                      std::string path, uint64_t offset) {
    // The references went before the file was opened. PAUSE lets IncreaseReference start the load
    // again, and no callback runs until then.
    if (self->refCount_ <= 0) {
        self->status_ = Status::PAUSE;
        co_return;
    }
    const bool detail = Config::Detail_Debug_Log();
    if (detail) Debugger::LogWarning("begin create asset ---------->{0}^{1}", name, path);
    auto open = co_await engine::AssetBundle::openAsync(path, 0, offset);
    if (detail) Debugger::LogWarning("end create asset ----------->{0}", name);
    if (open && open->bundle()) {
        // Stored even if a forced release came during the wait: DoOver sees disposed_ and needs
        // bundle_ to unload it.
        self->bundle_ = open->bundle();
        if (detail) Debugger::LogWarning("create asset bundle offset assetbundle->{0}", self->assetBundle_);
        // When the caller asked for the bundle itself, the bundle is the asset; otherwise asset_
        // stays empty and the contents are loaded below.
        if (self->assetBundle_) self->asset_ = self->bundle_.as<engine::Asset>();
        if (!self->asset_) {
            if (detail) Debugger::LogWarning("create asset bundle main asset is null");
            auto all = self->bundle_->loadAllAssets();
            if (detail) Debugger::LogWarning("create asset bundle load all asset ->{0}", all.size());
            if (!all.empty()) {
                // Only the first object is handed out: of three loaded, index 0 is kept and 1 and
                // 2 are unloaded.
                self->asset_ = all.front();
                for (size_t i = 1; i < all.size(); ++i) {
                    if (detail)
                        Debugger::LogWarning("create asset bundle load all asset unload extra asset->{0}^{1}",
                                             all[i] ? all[i]->name() : std::string(), i);
                    self->bundle_->unloadAsset(all[i]);
                }
            }
            if (!self->asset_ && Config::Debug_Log())
                Debugger::LogError("Failed to load asset:%s, asset is null", name);
        }
    } else if (Config::Debug_Log()) {
        Debugger::LogError("Failed to create asset bundle: {0}^{1}", path, name);
    }
    // Failures come through here too, so the callbacks learn of them.
    self->DoOver();
}

engine::Routine ObjectAsset::CreateAssetBundle_RelationFile(std::shared_ptr<ObjectAsset> self) {
    self->relationFile_ = std::make_unique<RelationAssetFile>(self->platform_, self->destName_,
                                                              Global::RemoteStorage::RESOURCE);
    self->relationFile_->Load();
    // A forced release meanwhile destroys the relation file.
    while (self->relationFile_ && !self->relationFile_->Over()) co_await engine::NextFrame{};
    // The asset comes from a bundle whose handle relationFile_ holds, so relationFile_ has to stay
    // for as long as asset_ is in use.
    if (self->relationFile_) self->asset_ = self->relationFile_->GetMainAsset();
    if (!self->asset_ && Config::Debug_Log())
        Debugger::LogError("Failed to load asset:%s, asset is null", self->name_);
    self->DoOver();
}

void ObjectAsset::DoOver() {
    if (disposed_) {
        // ERROR makes HasAsset false for the callbacks even if the load did produce an object,
        // which is about to be unloaded. They run first, then the forced FinalDispose clears what
        // arrived late.
        status_ = Status::ERROR;
        loadCalls_.run("bundle object asset execute over call error 1->{0}^{1}^{2}", platform_, name_);
        FinalDispose(true);
        return;
    }
    if (!asset_ && Config::Detail_Debug_Log())
        Debugger::LogError("bundle object asset load asset null->{0}^{1}", platform_, name_);
    // Set before the callbacks run, because they test HasAsset, which requires OVER.
    status_ = asset_ ? Status::OVER : Status::ERROR;
    loadCalls_.run("bundle object asset execute over call error 1->{0}^{1}^{2}", platform_, name_);
}

void ObjectAsset::Dispose(bool force) {
    if (Config::Detail_Debug_Log())
        engine::Log::warning(Debugger::Format("bundle object asset dispose->{0}^{1}^{2}^{3}",
                                              {std::to_string(platform_), name_, disposed_ ? "True" : "False",
                                               force ? "True" : "False"}));
    auto self = shared_from_this();
    ThreadTask::QueueOnMainThreadIfRunImmediately([self, force] {
        // Checked on the main thread, where disposed_ is written; once the bundle is unloaded,
        // further releases are no longer counted.
        if (self->disposed_) return;
        if (Config::Detail_Debug_Log())
            Debugger::LogWarning("bundle object asset dispose 1->{0}^{1}^{2}^{3}", self->platform_, self->name_,
                                 self->refCount_, force);
        // Each release restarts the keep time: releases at seconds 10 and 11 allow an unload from
        // second 12 for the first, but from 13 once the second has come.
        self->releaseTime_ = NowSeconds();
        --self->refCount_;
        if (force) self->FinalDispose(true);
    });
}

void ObjectAsset::FinalDispose(bool force) {
    auto self = shared_from_this();
    ThreadTask::QueueOnMainThreadIfRunImmediately([self, force] {
        // A forced release during a load comes back here when the load ends, to unload what it made.
        if (self->disposed_ && !force) return;
        // A forced call skips both the keep time and the reference count.
        if (!force && !self->MayUnload(keepSeconds)) return;
        self->disposed_ = true;
        if (Config::Detail_Debug_Log())
            Debugger::LogWarning("bundle object asset final dispose->{0}, {1}, {2}, {3}", self->platform_,
                                 self->name_, !self->bundle_, !self->asset_);
        if (self->bundle_) {
            self->bundle_->unload(true);
            self->bundle_.reset();
            // The object came out of the bundle just unloaded, so the reference to it goes too.
            self->asset_.reset();
        }
        if (self->relationFile_) {
            // Destroying the relation file releases its handles; bundles still arriving are let go at once.
            self->relationFile_->UnLoad();
            self->relationFile_.reset();
            self->asset_.reset();
        }
        // The list may already be gone, hence the lock. Erasing drops the list's ownership, while
        // self keeps the object alive to the end of this step. A loop over the list that calls
        // Update must allow for the removal.
        if (auto owners = self->ownerList_.lock())
            owners->erase(std::remove(owners->begin(), owners->end(), self), owners->end());
    });
}

}  // namespace ravik::asset::bundle
