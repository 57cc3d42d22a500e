/*
 * Provides a repeating timer made of chained delayed tasks on the main thread, and a work pool
 * that passes each item to one replaceable consumer on the adding thread.
 */
#include "ravik/resource/RuntimeShim.h"


namespace ravik {

std::shared_ptr<Timer> Timer::CreateTimer(float interval, int16_t count, std::function<void()> callback) {
    if (interval <= 0 || !callback) return nullptr;
    auto timer = std::make_shared<Timer>();
    auto fire = std::make_shared<std::function<void(int)>>();
    *fire = [timer, interval, count, callback, weak = std::weak_ptr<std::function<void(int)>>(fire)](int fired) {
        // A timer disposed inside its own callback may still have one more step queued, which ends
        // here.
        if (timer->IsDisposed()) return;
        callback();
        // A count of 3 queues again after firings 1 and 2 and stops after the third; -1 repeats
        // until disposal.
        if (count == -1 || fired < count) {
            if (auto f = weak.lock()) {
                ThreadTask::QueueOnMainThread([f, fired] { (*f)(fired + 1); }, interval);
            }
        }
    };
    ThreadTask::QueueOnMainThread([fire] { (*fire)(1); }, interval);
    return timer;
}

}  // namespace ravik

namespace ravik {
namespace {
std::mutex nonBlockingMutex;
std::shared_ptr<NonBlockingWorkPool::Consumer> nonBlockingConsumer;
}  // namespace

void NonBlockingWorkPool::Create(Consumer consumer) {
    std::lock_guard lock(nonBlockingMutex);
    nonBlockingConsumer = std::make_shared<Consumer>(std::move(consumer));
}
void NonBlockingWorkPool::Destroy() {
    std::lock_guard lock(nonBlockingMutex);
    nonBlockingConsumer.reset();
}
bool NonBlockingWorkPool::Exists() {
    std::lock_guard lock(nonBlockingMutex);
    return nonBlockingConsumer != nullptr;
}
void NonBlockingWorkPool::Add(Item item) {
    std::shared_ptr<Consumer> consumer;
    {
        std::lock_guard lock(nonBlockingMutex);
        // The shared copy keeps the consumer alive if Destroy runs meanwhile, and calling it
        // outside the lock lets it use the pool itself without deadlock.
        consumer = nonBlockingConsumer;
    }
    if (consumer && item) (*consumer)(std::move(item));
}
}  // namespace ravik
