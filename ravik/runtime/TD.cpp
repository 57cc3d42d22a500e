#include "ravik/runtime/TD.h"

namespace ravik {

void TD::StartTimer() {
    if (interval <= 0 || !doSomething) return;
    fired = 0;
    StartCoroutine(Run());
}

engine::Routine TD::Run() {
    for (;;) {
        if (count > 0) ++fired;
        co_await engine::seconds(interval);
        if (!timer || timer->dispose()) {
            Timer::DisposeTimer(engine::Ref<TD>(this));
            co_return;
        }
        doSomething(param);
        if (count != -1 && fired >= count) {
            Timer::DisposeTimer(engine::Ref<TD>(this));
            co_return;
        }
    }
}

}  // namespace ravik
