/*
 * Runs a worker thread for each pool, which takes items off a queue and passes them to the
 * consumer. poolMutex guards only the process-wide pointer; the queue and the stop flag have their
 * own mutex in State. When the last reference to a pool goes, its destructor sets the stop flag,
 * and the worker empties the queue before it ends.
 */
#include "ravik/runtime/NonBlockingWorkPool.h"

#include <exception>

#include "engine/base/Log.h"

namespace ravik {

namespace {
std::mutex poolMutex;
std::shared_ptr<NonBlockingWorkPool> pool;
}  // namespace

void NonBlockingWorkPool::Create(Consumer consumer) {
    auto made = std::make_shared<NonBlockingWorkPool>(std::move(consumer));
    // Declared outside the locked block so that the old pool is destroyed after the lock is
    // released. Its destructor may wait for the worker, and a consumer calling Add or Exists would
    // otherwise deadlock. The new pool already accepts items meanwhile, so both consumers may run
    // at once.
    std::shared_ptr<NonBlockingWorkPool> old;
    {
        std::lock_guard lock(poolMutex);
        old = std::exchange(pool, std::move(made));
    }
}

void NonBlockingWorkPool::Destroy() {
    std::shared_ptr<NonBlockingWorkPool> old;
    {
        std::lock_guard lock(poolMutex);
        old = std::move(pool);
        pool.reset();
    }
}

bool NonBlockingWorkPool::Exists() {
    std::lock_guard lock(poolMutex);
    return pool != nullptr;
}

bool NonBlockingWorkPool::Add(Item item) {
    std::shared_ptr<NonBlockingWorkPool> current;
    {
        std::lock_guard lock(poolMutex);
        // This reference keeps the pool alive through Enqueue even if Destroy runs meanwhile; if
        // it turns out to be the last, the wait for the worker falls to this caller.
        current = pool;
    }
    if (!current || !item) return false;
    current->Enqueue(std::move(item));
    return true;
}

NonBlockingWorkPool::NonBlockingWorkPool(Consumer consumer) : state_(std::make_shared<State>()) {
    state_->consumer = std::move(consumer);
    // The thread captures the state, not this. The consumer is stored before the thread starts and
    // not changed afterwards, so Run reads it without the lock.
    thread_ = std::thread([state = state_] { Run(state); });
}

NonBlockingWorkPool::~NonBlockingWorkPool() {
    {
        std::lock_guard lock(state_->mutex);
        // Set under the mutex so the worker cannot miss it between testing its condition and going
        // to sleep.
        state_->stopping = true;
    }
    state_->ready.notify_all();
    if (thread_.get_id() == std::this_thread::get_id())
        thread_.detach();  // dropped by its own consumer: the thread ends on its own, keeping its state
    else
        thread_.join();
}

void NonBlockingWorkPool::Enqueue(Item item) {
    {
        std::lock_guard lock(state_->mutex);
        state_->queue.push_back(std::move(item));
    }
    state_->ready.notify_one();
}

void NonBlockingWorkPool::Run(const std::shared_ptr<State>& state) {
    for (;;) {
        Item item;
        {
            std::unique_lock lock(state->mutex);
            state->ready.wait(lock, [&] { return state->stopping || !state->queue.empty(); });
            // An empty queue after the wait means stopping was set. While items remain the loop
            // goes on even when stopping, which is how the queue drains.
            if (state->queue.empty()) return;
            item = std::move(state->queue.front());
            state->queue.pop_front();
        }
        try {
            // Called without the lock, so the consumer may add items itself. The catches keep the
            // thread going; an exception leaving a thread function would terminate the process.
            if (state->consumer) state->consumer(std::move(item));
        } catch (const std::exception& e) {
            engine::Log::error(std::string("non blocking work pool consumer exception->") + e.what());
        } catch (...) {
            engine::Log::error("non blocking work pool consumer exception->unknown exception");
        }
    }
}

}  // namespace ravik
