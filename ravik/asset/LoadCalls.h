#pragma once
// The callbacks waiting on one shared asset, and their handles, which stay alive until their callback has run
// (the cache keeps them meanwhile). Main thread only.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ravik/asset/IAsset.h"
#include "ravik/resource/Bytes.h"
#include "ravik/runtime/Debugger.h"

namespace ravik::asset {

class LoadCalls {
public:
    using Over = std::function<void(std::shared_ptr<IAsset> asset, const Param& param)>;

    void add(std::shared_ptr<IAsset> handle, Over call, Param param) {
        if (!call) return;
        calls_.push_back({handle, std::move(call), std::move(param)});
        handles_.push_back(std::move(handle));
    }
    bool empty() const { return calls_.empty(); }
    void clear() {
        calls_.clear();
        handles_.clear();
    }
    // Runs and forgets the calls waiting now; calls added meanwhile wait for the next run. A call that throws is
    // logged with errorText ({0} platform, {1} name, {2} the error) and the others still run.
    void run(const char* errorText, int64_t platform, const std::string& name) {
        auto calls = std::move(calls_);
        calls_.clear();
        auto handles = std::move(handles_);
        handles_.clear();
        for (auto& info : calls) {
            try {
                info.overCall(info.handle.lock(), info.overCallParam);
            } catch (const std::exception& e) {
                Debugger::LogError(errorText, platform, name, e.what());
            }
        }
    }

private:
    struct LoadInfo {
        std::weak_ptr<IAsset> handle;
        Over overCall;
        Param overCallParam;
    };
    std::vector<LoadInfo> calls_;
    std::vector<std::shared_ptr<IAsset>> handles_;
};

}  // namespace ravik::asset
