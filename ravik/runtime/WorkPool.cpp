#include "ravik/runtime/WorkPool.h"

#include <exception>

#include "engine/base/ExceptionText.h"
#include "engine/base/Log.h"
#include "ravik/runtime/Config.h"
#include "ravik/runtime/Debugger.h"
#include "ravik/runtime/ThreadTask.h"

namespace ravik {

namespace {
// Runs the item; a failure is logged, described and turns the item to ERROR, which frees its slot.
void runGuarded(BlockingWorkItem& item) {
    try {
        item.Reset();
        item.Run();
    } catch (...) {
        engine::Log::error("work pool run item exceptin->" + engine::currentExceptionText());
        try {
            item.Print();
        } catch (...) {
        }
        item.ForceOver();
    }
}
}  // namespace

WorkPool::WorkPool(std::string name, int32_t slotCount)
    : slotCount_(slotCount > 0 ? slotCount : 0), slots_(static_cast<size_t>(slotCount_)), poolName_(std::move(name)) {}

void WorkPool::Add(Item item, int32_t priority) {
    switch (static_cast<Global::Priority>(priority)) {
        case Global::Priority::ONE: queueOne_.Enqueue(std::move(item)); break;
        case Global::Priority::TWO: queueTwo_.Enqueue(std::move(item)); break;
        case Global::Priority::THREE: queueThree_.Enqueue(std::move(item)); break;
        default: break;
    }
}

WorkPool::Item WorkPool::TakeNext() {
    Item item;
    for (;;) {
        if (!queueOne_.Dequeue(item) && !queueTwo_.Dequeue(item) && !queueThree_.Dequeue(item)) return nullptr;
        if (item && !item->IsDisposed()) return item;
    }
}

void WorkPool::Start(const Item& item) {
    if (item->IsThread()) {
        ThreadTask::RunAsync([item] { runGuarded(*item); }, nullptr);
    } else {
        runGuarded(*item);
    }
}

void WorkPool::Update() {
    if (QueuedCount() == 0) return;
    bool detail = Config::Detail_Debug_Log();
    for (int32_t i = 0; i < slotCount_ && QueuedCount() > 0; ++i) {
        Item& slot = slots_[static_cast<size_t>(i)];
        if (slot) {
            if (slot->IsOver() || slot->IsError()) {
                slot.reset();
            } else {
                if (slot->TimeOut() && detail) {
                    Debugger::LogError("work pool work item run timeout");
                    slot->Print();
                }
                continue;
            }
        }
        if (detail) Print("work pool execute new item 1");
        Item item = TakeNext();
        if (!item) return;
        if (detail) {
            Print("work pool execute new item 2");
            item->Print();
        }
        slot = item;
        Start(item);
    }
}

}  // namespace ravik
