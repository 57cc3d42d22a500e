#pragma once
// A bundle with its dependency tree, described by a relation file (protobuf relation_file): every bundle of the
// tree is requested only after all of its dependencies have loaded, the root last; the relation file holds a
// handle on every bundle it loaded and offers the root bundle's main asset. Main thread, apart from the read of
// the relation file itself.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/time/Routine.h"
#include "ravik/asset/IAsset.h"
#include "ravik/resource/Bytes.h"
#include "ravik/runtime/Global.h"

class relation_file;
class relation_node;

namespace ravik {

class RelationAssetFile {
public:
    RelationAssetFile(int64_t platform, std::string name, Global::RemoteStorage remoteStorage);
    ~RelationAssetFile();
    RelationAssetFile(const RelationAssetFile&) = delete;
    RelationAssetFile& operator=(const RelationAssetFile&) = delete;

    // Starts (or restarts) the load; progress is seen through Over.
    void Load();
    bool Over() const { return state_->over; }
    // The root bundle's main asset, or none.
    engine::Ref<engine::Asset> GetMainAsset() const;
    // Releases every held handle, unforced.
    void UnLoad();

private:
    struct LayerLoadParam {
        int32_t layer = 0;
        std::atomic<int32_t> num{0};
    };
    // What the callbacks and routines share; they keep it alive after the relation file is gone.
    struct State {
        int64_t platform;
        std::string name;
        Global::RemoteStorage remoteStorage;
        std::atomic<bool> over{false};
        std::atomic<int32_t> generation{0};
        // The load of this generation has failed somewhere in the tree: routines still waiting end.
        std::atomic<bool> failed{false};
        std::shared_ptr<relation_file> relationFile;
        std::vector<std::shared_ptr<IAsset>> assets;
        std::shared_ptr<IAsset> mainAsset;
        void UnLoad();
        // Whether a routine of this generation still has work: not restarted, destroyed or failed.
        bool Waiting(int32_t generation) const { return this->generation == generation && !failed; }
    };
    static engine::Routine LoadAsset(std::shared_ptr<State> state, int32_t generation);
    static engine::Routine LoadBundle(std::shared_ptr<State> state, int32_t generation, const relation_node* node,
                                      std::shared_ptr<LayerLoadParam> parent);

    std::shared_ptr<State> state_;
};

}  // namespace ravik
