#pragma once
// Runs a routine for code that has no scene object of its own, on pooled runner objects (kept across scene loads,
// reused once their routine has ended). Main thread; from another thread the start is queued for it.
//
//   CoroutineHelper::CreateCoroutineHelper(loadBundle(path));
#include "engine/core/Behaviour.h"
#include "engine/time/Routine.h"

namespace ravik {

class CoroutineHelper : public engine::Behaviour {
public:
    static void CreateCoroutineHelper(engine::Routine routine);
    // Runners waiting for reuse (tests), and the library's shutdown.
    static int FreeCount();
    static void ResetPool();

private:
    engine::Routine RunToEnd(engine::Routine routine);
};

}  // namespace ravik
