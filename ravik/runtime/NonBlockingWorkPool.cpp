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

void NonBlockingWorkPool::Add(Item item) {
    std::shared_ptr<NonBlockingWorkPool> current;
    {
        std::lock_guard lock(poolMutex);
        current = pool;
    }
    if (current && item) current->Enqueue(std::move(item));
}

NonBlockingWorkPool::NonBlockingWorkPool(Consumer consumer) : consumer_(std::move(consumer)) {
    thread_ = std::thread([this] { Run(); });
}

NonBlockingWorkPool::~NonBlockingWorkPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    ready_.notify_all();
    if (thread_.get_id() == std::this_thread::get_id())
        thread_.detach();  // the consumer dropped the last reference itself
    else
        thread_.join();
}

void NonBlockingWorkPool::Enqueue(Item item) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(item));
    }
    ready_.notify_one();
}

void NonBlockingWorkPool::Run() {
    for (;;) {
        Item item;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            item = std::move(queue_.front());
            queue_.pop_front();
        }
        try {
            if (consumer_) consumer_(std::move(item));
        } catch (const std::exception& e) {
            engine::Log::error(std::string("non blocking work pool consumer exception->") + e.what());
        } catch (...) {
            engine::Log::error("non blocking work pool consumer exception->unknown exception");
        }
    }
}

}  // namespace ravik
