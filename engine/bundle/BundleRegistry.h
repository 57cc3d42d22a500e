#pragma once
// Per-engine bundle bookkeeping: which bundle files are open, how many frames an asynchronous open takes, and
// an event log of opens, loads and unloads that tests read.
//
//   auto& bundles = engine.service<BundleRegistry>();
//   bundles.setOpenFrames(3);
//   EXPECT_EQ(bundles.count(BundleEvent::Type::Open), 1u);
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AssetBundle;
class Engine;

struct BundleEvent {
    enum class Type { Open, OpenFailed, Load, LoadAll, UnloadAsset, Unload };
    Type type;
    std::string bundle;  // the bundle file's path
    std::string asset;   // Load/UnloadAsset: the asset's name; Unload: "all" or "keep"
};

class BundleRegistry {
public:
    explicit BundleRegistry(Engine&) {}

    // Frames between openAsync and its completion (at least 1).
    void setOpenFrames(int frames) { state_->openFrames = frames < 1 ? 1 : frames; }
    int openFrames() const { return state_->openFrames; }

    const std::vector<BundleEvent>& events() const { return state_->events; }
    size_t count(BundleEvent::Type type) const;
    void clearEvents() { state_->events.clear(); }
    size_t openCount() const { return state_->open.size(); }

    // Shared with the open bundles, which may outlive this registry while the engine shuts down.
    struct State {
        int openFrames = 1;
        std::set<std::pair<std::string, std::uint64_t>> open;  // (file, offset)
        std::vector<BundleEvent> events;
        AssetBundle* loading = nullptr;  // the bundle whose payload is becoming an asset right now
        void log(BundleEvent::Type type, std::string bundle, std::string asset = {}) {
            events.push_back({type, std::move(bundle), std::move(asset)});
        }
    };
    const std::shared_ptr<State>& state() const { return state_; }

private:
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
