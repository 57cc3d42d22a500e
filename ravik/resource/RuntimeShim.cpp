#include "ravik/resource/RuntimeShim.h"


namespace ravik {

std::shared_ptr<Timer> Timer::CreateTimer(float interval, int16_t count, std::function<void()> callback) {
    if (interval <= 0 || !callback) return nullptr;
    auto timer = std::make_shared<Timer>();
    auto fire = std::make_shared<std::function<void(int)>>();
    *fire = [timer, interval, count, callback, weak = std::weak_ptr<std::function<void(int)>>(fire)](int fired) {
        if (timer->IsDisposed()) return;
        callback();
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
struct NonBlocking {
    std::mutex mutex;
    bool exists = false;
    std::deque<std::shared_ptr<NonBlockingWorkItem>> queue;
    NonBlockingWorkPool::Consumer consumer;
};
NonBlocking& nonBlocking() {
    static NonBlocking n;
    return n;
}
}  // namespace

void NonBlockingWorkPool::Add(std::shared_ptr<NonBlockingWorkItem> item) {
    NonBlockingWorkPool::Consumer consumer;
    {
        std::lock_guard lock(nonBlocking().mutex);
        if (!nonBlocking().exists || !item) return;
        nonBlocking().queue.push_back(std::move(item));
        consumer = nonBlocking().consumer;
    }
    if (consumer) consumer();
}
std::shared_ptr<NonBlockingWorkItem> NonBlockingWorkPool::Take() {
    std::lock_guard lock(nonBlocking().mutex);
    if (nonBlocking().queue.empty()) return nullptr;
    auto item = std::move(nonBlocking().queue.front());
    nonBlocking().queue.pop_front();
    return item;
}
void NonBlockingWorkPool::Create(Consumer consumer) {
    std::lock_guard lock(nonBlocking().mutex);
    nonBlocking().exists = true;
    nonBlocking().consumer = std::move(consumer);
}
void NonBlockingWorkPool::Destroy() {
    std::lock_guard lock(nonBlocking().mutex);
    nonBlocking().exists = false;
    nonBlocking().queue.clear();
    nonBlocking().consumer = nullptr;
}
bool NonBlockingWorkPool::Exists() {
    std::lock_guard lock(nonBlocking().mutex);
    return nonBlocking().exists;
}
}  // namespace ravik
