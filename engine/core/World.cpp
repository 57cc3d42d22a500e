/*
 * Runs the per-frame steps over behaviours and tears scene trees down. Trees come in through adopt
 * or entered, which register their behaviours; queueStart lines up start steps for runStarts, and
 * the update steps call those that are started and enabled. The behaviour and destroy lists hold
 * handles, not owners, so an object destroyed mid-step is skipped.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/base/GuardedCall.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {

World::World() = default;

World::~World() { destroyAll(); }

void World::registerBehaviour(Behaviour& b) { behaviours_.emplace_back(&b); }

GameObject& World::adopt(std::unique_ptr<GameObject> root) {
    GameObject* raw = root.get();
    raw->attach(std::move(root), nullptr, roots_.size());
    entered(*raw);
    return *raw;
}

void World::entered(GameObject& subtree) {
    // All behaviours of the tree take their places before any hook runs, so those created by the
    // hooks come later in the order.
    std::vector<Behaviour*> bs;
    subtree.collectBehaviours(bs);
    for (auto* b : bs) registerBehaviour(*b);
    if (subtree.activeInHierarchy()) subtree.activateTree();
}

void World::queueStart(Behaviour& b) {
    if (b.startQueued_ || b.started_) return;
    b.startQueued_ = true;
    startQueue_.emplace_back(&b);
}

void World::runStarts() {
    // Starts queued while these run land in the emptied member and wait for the next call.
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (auto& ref : queue)
        if (Behaviour* b = ref.tryGet()) b->runStart();
}

void World::compact() {
    std::erase_if(behaviours_, [](const Ref<Behaviour>& b) { return !b.alive(); });
}

void World::runUpdates() {
    compact();
    size_t n = behaviours_.size();  // behaviours made during the step wait for their start
    // Indexing survives a reallocation when an Update registers more behaviours; the second bound
    // covers a list that shrank.
    for (size_t i = 0; i < n && i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i].tryGet();
        if (b && b->started_ && b->enabledState_) guardedCall([b] { b->Update(); });
    }
}

void World::runLateUpdates() {
    compact();
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n && i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i].tryGet();
        if (b && b->started_ && b->enabledState_) guardedCall([b] { b->LateUpdate(); });
    }
}

std::vector<Behaviour*> World::behaviours() const {
    std::vector<Behaviour*> out;
    for (auto& r : behaviours_)
        if (Behaviour* b = r.tryGet()) out.push_back(b);
    return out;
}

void World::destroyLater(const Ref<Object>& object) {
    // An object queued twice is kept once.
    for (auto& p : pendingDestroy_)
        if (p == object) return;
    pendingDestroy_.push_back(object);
}

void World::runDeferredDestroys() {
    // Destroy hooks may queue more; those go in this pass too.
    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& ref : batch)
            if (Object* o = ref.tryGet()) guardedCall([o] { DestroyImmediate(*o); });
    }
}

void World::destroySceneObjects() {
    // Handles are gathered first because destroying a root changes roots_, and one root's hooks
    // may destroy another.
    std::vector<Ref<GameObject>> doomed;
    for (auto& r : roots_)
        if (!r->kept_) doomed.emplace_back(r.get());
    for (auto& g : doomed)
        if (GameObject* o = g.tryGet()) guardedCall([o] { DestroyImmediate(*o); });
}

void World::destroyAll() {
    // Destroy hooks may make new objects (a single instance looked up while shutting down); a few passes give
    // them their hooks too, then whatever is left is freed without hooks.
    for (int pass = 0; pass < 3 && !roots_.empty(); ++pass) {
        std::vector<Ref<GameObject>> doomed;
        // Roots go in reverse order, last one first.
        for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) doomed.emplace_back(it->get());
        for (auto& g : doomed)
            if (GameObject* o = g.tryGet()) guardedCall([o] { DestroyImmediate(*o); });
    }
    roots_.clear();
    pendingDestroy_.clear();
    startQueue_.clear();
    behaviours_.clear();
}

void World::sendApplicationQuit() {
    compact();
    // Iterates over a copy, as a hook may add behaviours. Disabled ones get the hook too; only
    // awoken_ counts.
    auto list = behaviours_;
    for (auto& ref : list)
        if (Behaviour* b = ref.tryGet(); b && b->awoken_) guardedCall([b] { b->OnApplicationQuit(); });
}

}  // namespace engine
