/*
 * Runs routines on pooled scene objects: an idle runner is taken from a shared queue, or a new one
 * is created that outlives scene loads. RunToEnd returns the runner to that queue and deactivates
 * its object.
 */
#include "ravik/runtime/CoroutineHelper.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "ravik/runtime/SecurityQueue.h"
#include "ravik/runtime/ThreadTask.h"

namespace ravik {

namespace {
SecurityQueue<engine::Ref<CoroutineHelper>>& freeRunners() {
    static SecurityQueue<engine::Ref<CoroutineHelper>> queue;
    return queue;
}
}  // namespace

void CoroutineHelper::CreateCoroutineHelper(engine::Routine routine) {
    // The shared pointer keeps the lambda copyable and lets it move the routine out without being
    // mutable.
    auto held = std::make_shared<engine::Routine>(std::move(routine));
    ThreadTask::QueueOnMainThreadIfRunImmediately([held] {
        if (!*held) return;
        engine::Ref<CoroutineHelper> runner;
        // Drops entries that test false; the loop ends at the first usable runner or on an empty
        // queue.
        while (freeRunners().Dequeue(runner) && !runner) {
        }
        if (runner) {
            runner->gameObject().SetActive(true);
        } else {
            auto object = engine::GameObject::Create("coroutine helper");
            engine::DontDestroyOnLoad(object);
            runner = object->AddComponent<CoroutineHelper>();
        }
        runner->StartCoroutine(runner->RunToEnd(std::move(*held)));
    });
}

engine::Routine CoroutineHelper::RunToEnd(engine::Routine routine) {
    co_await std::move(routine);
    // Reached only after the routine has finished, so a busy runner is not offered for reuse.
    freeRunners().Enqueue(engine::Ref<CoroutineHelper>(this));
    gameObject().SetActive(false);
}

int CoroutineHelper::FreeCount() { return freeRunners().Count(); }

void CoroutineHelper::ResetPool() {
    engine::Ref<CoroutineHelper> runner;
    while (freeRunners().Dequeue(runner)) {
    }
}

}  // namespace ravik
