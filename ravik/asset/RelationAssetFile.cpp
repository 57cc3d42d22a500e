/*
 * Loads a tree of bundles from the leaves up and keeps a handle on what arrives. Load reads and
 * parses the relation file, then starts LoadAsset, which runs a LoadBundle routine for each
 * dependency, recursively, and requests the root once they have all reported in. Routines and
 * callbacks work on the shared State instead of the object, and compare the generation they were
 * started with to tell whether their load is still the current one.
 */
#include "ravik/asset/RelationAssetFile.h"

#include "ravik/proto/relationfile.pb.h"
#include "ravik/resource/ResourceManager.h"
#include "ravik/runtime/CoroutineHelper.h"

namespace ravik {

RelationAssetFile::RelationAssetFile(int64_t platform, std::string name, Global::RemoteStorage remoteStorage)
    : state_(std::make_shared<State>()) {
    state_->platform = platform;
    state_->name = std::move(name);
    state_->remoteStorage = remoteStorage;
}

// Raising the generation makes callbacks that arrive later dispose their handle instead of storing
// it in a State nobody reads.
RelationAssetFile::~RelationAssetFile() {
    // Handles still held go with the relation file: they release their references as undisposed handles do.
    ++state_->generation;
    state_->mainAsset.reset();
    state_->assets.clear();
}

void RelationAssetFile::State::UnLoad() {
    // The root's handle is in assets as well, so it is disposed twice; the second call does
    // nothing.
    if (mainAsset) mainAsset->Dispose(false);
    mainAsset.reset();
    for (auto& asset : assets) asset->Dispose(false);
    assets.clear();
}

void RelationAssetFile::UnLoad() { state_->UnLoad(); }

engine::Ref<engine::Asset> RelationAssetFile::GetMainAsset() const {
    return state_->mainAsset ? state_->mainAsset->GetAsset<engine::Asset>() : engine::Ref<engine::Asset>();
}

void RelationAssetFile::Load() {
    state_->over = false;
    state_->failed = false;
    state_->UnLoad();
    // Callbacks of an earlier load carry the older number: after a restart from 1 to 2, a bundle
    // arriving for 1 is disposed, not stored.
    const int32_t generation = ++state_->generation;
    auto state = state_;
    ResourceManager::AsyncReadBytesByName(
        state->platform, state->name, state->remoteStorage, 0,
        [state, generation](MaybeBytes bytes, const Param&) {
            auto file = std::make_shared<relation_file>();
            if (!bytes || !file->ParseFromArray(bytes->data(), int(bytes->size()))) {
                state->over = true;
                return;
            }
            // The parsed file is handed to the main thread with the routine.
            CoroutineHelper::CreateCoroutineHelper([](std::shared_ptr<State> s, int32_t g,
                                                      std::shared_ptr<relation_file> f) -> engine::Routine {
                // The routine gets its values as parameters, which are copied into its frame.
                // Captures would belong to the temporary lambda and be gone when the routine
                // resumes.
                s->relationFile = f;
                co_await LoadAsset(s, g);
            }(state, generation, file));
        },
        Param(), true);
}

engine::Routine RelationAssetFile::LoadAsset(std::shared_ptr<State> state, int32_t generation) {
    // Holds the parsed file for the whole routine: root and the child pointers point into it, and
    // a restart replaces state->relationFile.
    auto file = state->relationFile;
    if (!file || file->nodes_size() == 0) {
        state->over = true;
        co_return;
    }
    const relation_node& root = file->nodes(0);
    if (root.nodes_size() > 0) {
        auto counter = std::make_shared<LayerLoadParam>();
        for (const auto& child : root.nodes())
            CoroutineHelper::CreateCoroutineHelper(LoadBundle(state, generation, &child, counter));
        while (state->Waiting(generation) && counter->num >= 0 && counter->num < root.nodes_size())
            co_await engine::NextFrame{};
        // A stale routine leaves over alone, since that flag now belongs to the newer load.
        if (state->generation != generation) co_return;
        if (counter->num < 0) {
            // Set before the handles are released, so that branches still waiting on their own
            // dependencies end without requesting more.
            state->failed = true;
            state->UnLoad();
            state->over = true;
            co_return;
        }
    }
    ResourceManager::LoadByName(
        state->platform, root.file(), state->remoteStorage,
        [state, generation](std::shared_ptr<IAsset> handle, const Param&) {
            if (state->generation != generation) {
                if (handle) handle->Dispose(false);
                return;
            }
            if (handle && handle->HasAsset()) {
                state->mainAsset = handle;
                state->assets.push_back(handle);
            } else {
                state->UnLoad();
            }
            // Set after mainAsset is stored, because a poller reads the main asset as soon as it
            // sees over.
            state->over = true;
        },
        Param(), false, nullptr);
}

engine::Routine RelationAssetFile::LoadBundle(std::shared_ptr<State> state, int32_t generation,
                                              const relation_node* node, std::shared_ptr<LayerLoadParam> parent) {
    auto keepFile = state->relationFile;  // the node lives in it
    if (node->nodes_size() > 0) {
        auto counter = std::make_shared<LayerLoadParam>();
        counter->layer = parent->layer + 1;
        for (const auto& child : node->nodes())
            CoroutineHelper::CreateCoroutineHelper(LoadBundle(state, generation, &child, counter));
        while (state->Waiting(generation) && counter->num >= 0 && counter->num < node->nodes_size())
            co_await engine::NextFrame{};
        // Restarted, destroyed, or failed elsewhere in the tree: nothing more is requested for this branch.
        if (!state->Waiting(generation)) co_return;
        if (counter->num < 0) {
            state->UnLoad();
            // Far below zero, so that siblings which still succeed cannot lift the count back:
            // -100000 plus two successes is -99998, still a failure to the waiting parent.
            parent->num = -100000;
            co_return;
        }
    }
    ResourceManager::LoadByName(
        state->platform, node->file(), state->remoteStorage,
        [state, generation, parent](std::shared_ptr<IAsset> handle, const Param&) {
            if (state->generation != generation) {
                if (handle) handle->Dispose(false);
                return;
            }
            if (handle && handle->HasAsset()) {
                state->assets.push_back(handle);
                ++parent->num;
            } else {
                parent->num = -1000000;
            }
        },
        Param(), true, nullptr);
}

}  // namespace ravik
