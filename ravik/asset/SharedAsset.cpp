/*
 * Starts a load on the first reference and, frame by frame, runs waiting callbacks or lets a
 * delayed unload go on.
 */
#include "ravik/asset/SharedAsset.h"

#include "ravik/runtime/LibraryClock.h"

namespace ravik::asset {

int64_t SharedAsset::NowSeconds() { return LibraryClock::Current().MonotonicMilliseconds() / 1000; }

void SharedAsset::IncreaseReference() {
    releaseTime_.reset();
    // Counted before StartLoad, because a load that finds no reference may pause itself.
    ++refCount_;
    if (!asset_ && (status_ == Status::NONE || status_ == Status::PAUSE)) StartLoad();
}

void SharedAsset::AddCall(std::shared_ptr<IAsset> handle, LoadAssetOver call, Param param) {
    loadCalls_.add(std::move(handle), std::move(call), std::move(param));
}

void SharedAsset::Update() {
    if (status_ == Status::NONE) {
        StartLoad();
        return;
    }
    if (disposed_) return;
    // Serves calls added after the load had already ended.
    if ((status_ == Status::OVER || status_ == Status::ERROR) && !loadCalls_.empty())
        loadCalls_.run(updateCallErrorText_, platform_, name_);
    if (releaseTime_) FinalDispose(false);
}

bool SharedAsset::MayUnload(int64_t keepSeconds) {
    if (!releaseTime_ || NowSeconds() - *releaseTime_ < keepSeconds) return false;
    // Releasing one of two handles also sets the release time; the count of 1 found here clears
    // it.
    if (refCount_ > 0) {
        releaseTime_.reset();
        return false;
    }
    return true;
}

}  // namespace ravik::asset
