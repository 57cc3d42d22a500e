#include "engine/time/AsyncOperation.h"

#include "engine/base/GuardedCall.h"

namespace engine {

void AsyncOperation::onCompleted(Callback callback) {
    if (!callback) return;
    if (done_) {
        guardedCall([&] { callback(*this); });
        return;
    }
    callbacks_.push_back(std::move(callback));
}

void AsyncOperation::complete() {
    if (done_) return;
    done_ = true;
    progress_ = 1.0f;
    auto keepAlive = weak_from_this().lock();  // a callback may drop the last owner
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& cb : callbacks) guardedCall([&] { cb(*this); });
}

}  // namespace engine
