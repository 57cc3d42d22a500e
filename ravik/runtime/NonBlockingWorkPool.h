#pragma once
// The process-wide queue of non-blocking work items (download requests) and its consumer. There is no pool until
// the initialisation step creates one with a consumer; items added before that are dropped. The pool hands every
// item to the consumer once, in queue order, on the pool's own thread; a consumer only starts the work (for example
// a transfer) and returns, so one slow item does not hold up the next.
//
//   NonBlockingWorkPool::Create([transport](NonBlockingWorkPool::Item item) { transport->start(std::move(item)); });
//   NonBlockingWorkPool::Add(std::make_shared<MyDownload>(...));
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "ravik/runtime/NonBlockingWorkItem.h"

namespace ravik {

class NonBlockingWorkPool {
public:
    using Item = std::shared_ptr<NonBlockingWorkItem>;
    using Consumer = std::function<void(Item)>;

    // Makes the process-wide pool (replacing an earlier one, which finishes handing out its queue first).
    static void Create(Consumer consumer);
    // Ends the process-wide pool after it has handed out what it holds.
    static void Destroy();
    static bool Exists();
    // Appends the item when the pool exists and an item is given; otherwise does nothing.
    // False when there is no pool (before Create or after Destroy): the item is not queued.
    static bool Add(Item item);

    explicit NonBlockingWorkPool(Consumer consumer);
    ~NonBlockingWorkPool();
    NonBlockingWorkPool(const NonBlockingWorkPool&) = delete;
    NonBlockingWorkPool& operator=(const NonBlockingWorkPool&) = delete;

    void Enqueue(Item item);

private:
    // Shared with the pool's thread, so that the thread may outlive the pool object when the last reference to the
    // pool is dropped on that thread.
    struct State {
        Consumer consumer;
        std::mutex mutex;
        std::condition_variable ready;
        std::deque<Item> queue;
        bool stopping = false;
    };
    static void Run(const std::shared_ptr<State>& state);

    std::shared_ptr<State> state_;
    std::thread thread_;
};

}  // namespace ravik
