#pragma once
// The component of a pooled timer object (see Timer.h). Main thread only.
#include <any>
#include <cstdint>
#include <memory>

#include "engine/core/Behaviour.h"
#include "ravik/runtime/Timer.h"

namespace ravik {

class TD : public engine::Behaviour {
public:
    float interval = 0;
    int16_t count = 1;
    std::shared_ptr<Timer> timer;  // the handle that owns this object now
    int16_t id = -1;               // 1, 2, 3 ... in order of making
    int16_t fired = 0;             // waits started in this run
    Timer::DoSomething doSomething;
    std::any param;

    // Starts the timer's routine; nothing without a positive interval or a callback.
    void StartTimer();

private:
    engine::Routine Run();
};

}  // namespace ravik
