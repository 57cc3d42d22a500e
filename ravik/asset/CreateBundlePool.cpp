/*
 * Makes the single pool object on the main thread and lets other threads add bundle requests to
 * it. AsyncCreateBundle gets the pool from instance() and adds one node for each request it
 * accepts; instanceMutex guards the shared reference for readers and for the thread that creates
 * it.
 */
#include "ravik/asset/CreateBundlePool.h"

#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/thread/WaitLimit.h"
#include "ravik/asset/AsyncCreateBundleNode.h"
#include "ravik/runtime/Config.h"
#include "ravik/runtime/Debugger.h"
#include "ravik/runtime/ThreadTask.h"

namespace ravik {

namespace {
std::mutex instanceMutex;
engine::Ref<CreateBundlePool> pool;

engine::Ref<CreateBundlePool> current() {
    std::lock_guard lock(instanceMutex);
    return pool;
}
}  // namespace

engine::Ref<CreateBundlePool> CreateBundlePool::instance() {
    if (Config::IsMainThread()) {
        std::lock_guard lock(instanceMutex);
        // Several waiting threads may each have queued a creation; the later ones find the pool
        // already made.
        if (!pool) {
            auto object = engine::GameObject::Create("CreateBundlePool");
            engine::DontDestroyOnLoad(object);
            // The mutex isn't recursive and is held here, so nothing that AddComponent runs may
            // call instance() or current().
            pool = object->AddComponent<CreateBundlePool>();
        }
        return pool;
    }
    // Another thread has the main thread make it and waits (bounded in test builds).
    if (auto existing = current()) return existing;
    ThreadTask::QueueOnMainThread([] { instance(); });
    auto limit = engine::WaitLimit::current();
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        if (auto made = current()) return made;
        // Without a limit the wait goes on until the pool exists, so the main thread must not be
        // waiting for this one.
        if (limit && std::chrono::steady_clock::now() - start > *limit) return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void CreateBundlePool::AsyncCreateBundle(ResourceLoader* loader, int64_t platform, const std::string& originName,
                                         const std::string& destName, const std::string& path,
                                         Global::FileType fileType, asset::bundle::ObjectAsset::LoadAssetOver endLoad,
                                         Param obj, bool assetBundle) {
    auto target = instance();
    // A request without a pool, callback or path ends here with no call to endLoad.
    if (!target || !endLoad || path.empty()) return;
    target->Add(std::make_shared<AsyncCreateBundleNode>(loader, platform, originName, destName, path, fileType,
                                                        std::move(endLoad), std::move(obj), assetBundle),
                Global::Priority::ONE);
}

void CreateBundlePool::Print(const std::string& text) { Debugger::LogWarning("create bundle pool print->{0}", text); }

}  // namespace ravik
