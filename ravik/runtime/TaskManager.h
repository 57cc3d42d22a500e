#pragma once
// Wraps a routine and its finish callback as a task. The library does not start a task: its routine runs when the
// host starts it (for example on TaskManager::Current()), and the finish callback is the host's to call.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "ravik/runtime/CoroutineFactory.h"

namespace ravik {

class TaskManager : public engine::Behaviour {
public:
    struct TaskState {
        std::function<void(bool)> finish;
        engine::Routine routine;
    };

    // Makes the object "TaskManager" (kept across scene loads) first when it does not exist. Main thread.
    static std::shared_ptr<TaskState> CreateTask(engine::Routine routine, std::function<void(bool)> finish);
    static std::shared_ptr<TaskState> JSCreateTask(std::vector<CoroutineFactory::Step> list);
    // Stops every routine running on the "TaskManager" object, when it exists.
    static void StopAllCoroutine();
    static engine::Ref<TaskManager> Current();
};

}  // namespace ravik
