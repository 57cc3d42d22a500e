#pragma once
// Runs blocking work items in a fixed number of run slots. Items wait in three priority queues (ONE first, then
// TWO, then THREE); once per frame (Update) every free slot takes the next item. A thread item runs on a pool
// thread through ThreadTask::RunAsync, a main-thread item at once inside the step. A slot frees when its item is
// OVER or ERROR; an item that throws is logged and forced to ERROR, so it never keeps its slot.
// A pool is a scene component: subclasses give it its name and slot count (in their default constructor) and
// write its log lines (Print); the engine runs its frame step.
//
//   class CreateBundlePool : public WorkPool {
//   public:
//       CreateBundlePool() : WorkPool("create bundle pool", 2) {}
//   protected:
//       void Print(const std::string& text) override;
//   };
//   auto pool = object->AddComponent<CreateBundlePool>();
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "ravik/runtime/BlockingWorkItem.h"
#include "ravik/runtime/Global.h"
#include "ravik/runtime/SecurityQueue.h"

namespace ravik {

class WorkPool : public engine::Behaviour {
public:
    using Item = std::shared_ptr<BlockingWorkItem>;


    // Safe from any thread. A priority other than ONE, TWO or THREE queues nothing.
    void Add(Item item, int32_t priority);
    void Add(Item item, Global::Priority priority) { Add(std::move(item), static_cast<int32_t>(priority)); }

    // The frame step.
    void Update() override;

    const std::string& PoolName() const { return poolName_; }
    int32_t SlotCount() const { return slotCount_; }
    // The item in a slot, or none.
    const Item& Slot(int32_t index) const { return slots_[static_cast<size_t>(index)]; }
    int QueuedCount() const { return queueOne_.Count() + queueTwo_.Count() + queueThree_.Count(); }

protected:
    // A slot count of 0 or less gives a pool that never runs anything.
    WorkPool(std::string name, int32_t slotCount);
    // A log line of the pool (detail logging).
    virtual void Print(const std::string& text) = 0;

private:
    Item TakeNext();
    void Start(const Item& item);

    SecurityQueue<Item> queueOne_, queueTwo_, queueThree_;
    int32_t slotCount_;
    std::vector<Item> slots_;  // main thread only
    std::string poolName_;
};

}  // namespace ravik
