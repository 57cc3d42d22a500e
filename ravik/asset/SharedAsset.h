#pragma once
// What an asset loaded once and shared by every request for its key keeps: its status, its references and the
// time of the last release, the loaded object and the callbacks waiting on it; and the per-frame step that runs
// those callbacks once the load has ended and goes on with a delayed unload. Main thread only.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/resources/Asset.h"
#include "ravik/asset/LoadCalls.h"

namespace ravik::asset {

class SharedAsset {
public:
    using LoadAssetOver = LoadCalls::Over;
    enum class Status : int32_t { NONE = 0, LOADING = 1, OVER = 2, ERROR = 3, PAUSE = 4 };

    virtual ~SharedAsset() = default;

    int64_t GetPlatform() const { return platform_; }
    const std::string& GetName() const { return name_; }
    Status GetStatus() const { return status_; }
    int32_t RefCount() const { return refCount_; }
    bool IsDisposed() const { return disposed_; }
    bool HasAsset() const { return status_ == Status::OVER && asset_; }
    engine::Ref<engine::Asset> GetAssetObject() const { return asset_; }

    // A new reference cancels a pending unload and starts a load not yet begun or paused.
    void IncreaseReference();
    void AddCall(std::shared_ptr<IAsset> handle, LoadAssetOver call, Param param);
    // The cache's per-frame step.
    void Update();

protected:
    // updateCallErrorText logs a callback that throws in Update ({0} platform, {1} name, {2} the error).
    SharedAsset(int64_t platform, std::string name, const char* updateCallErrorText)
        : platform_(platform), name_(std::move(name)), updateCallErrorText_(updateCallErrorText) {}

    virtual void StartLoad() = 0;
    virtual void FinalDispose(bool force) = 0;

    // The keep time is a wait, so it is measured on the monotonic clock.
    static int64_t NowSeconds();
    // Whether an unforced unload goes on: keepSeconds have passed since the last release and no reference has
    // come back (one that has clears the release time).
    bool MayUnload(int64_t keepSeconds);

    std::optional<int64_t> releaseTime_;  // monotonic seconds of the last release
    Status status_ = Status::NONE;
    int64_t platform_;
    std::string name_;
    int32_t refCount_ = 0;
    engine::Ref<engine::Asset> asset_;
    bool disposed_ = false;
    LoadCalls loadCalls_;

private:
    const char* updateCallErrorText_;
};

}  // namespace ravik::asset
