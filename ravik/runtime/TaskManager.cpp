#include "ravik/runtime/TaskManager.h"

#include "engine/core/GameObject.h"

namespace ravik {

namespace {
engine::Ref<TaskManager> instance;  // main thread only
}  // namespace

engine::Ref<TaskManager> TaskManager::Current() { return instance; }

std::shared_ptr<TaskManager::TaskState> TaskManager::CreateTask(engine::Routine routine,
                                                                std::function<void(bool)> finish) {
    if (!instance) {
        auto object = engine::GameObject::Create("TaskManager");
        engine::DontDestroyOnLoad(object);
        instance = object->AddComponent<TaskManager>();
    }
    auto state = std::make_shared<TaskState>();
    state->finish = std::move(finish);
    state->routine = std::move(routine);
    return state;
}

std::shared_ptr<TaskManager::TaskState> TaskManager::JSCreateTask(std::vector<CoroutineFactory::Step> list) {
    return CreateTask(CoroutineFactory::GenerateCoroutine(std::move(list)), [](bool) {});
}

void TaskManager::StopAllCoroutine() {
    if (instance) instance->StopAllCoroutines();
}

}  // namespace ravik
