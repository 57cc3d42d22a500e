/*
 * Tests two work pools: one with a fixed number of slots that is stepped once per frame, and one
 * that hands items to a consumer callback. The slot pool picks queued items by priority, runs them
 * on the main thread or on a ThreadTask pool thread, and keeps the slot until the item's status
 * says it is over or has failed. Item scripts how a run ends, so a test decides when a slot frees.
 * The consumer pool is reached through static functions and must be created before it accepts
 * items.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/testing/LogCapture.h"
#include "ravik/runtime/NonBlockingWorkPool.h"
#include "ravik/runtime/ThreadTask.h"
#include "ravik/runtime/WorkPool.h"
#include "tests/ravik/support/RuntimeFixture.h"

using engine::LogLevel;
using ravik::BlockingWorkItem;
using ravik::Global;

namespace {

// A work item that records its start and then ends as told. The constructor's last flag chooses a
// pool thread instead of the main thread.
class Item : public BlockingWorkItem {
public:
    // With Stays, Run returns while the status is still WORKING, so the slot stays taken until
    // Finish is called.
    enum class Ends { Stays, Finishes, Throws };
    Item(std::string name, std::vector<std::string>* started, Ends ends = Ends::Stays, bool thread = false)
        : BlockingWorkItem(thread), name(std::move(name)), started(started), ends(ends) {}
    void Run() override {
        SetStatus(Status::WORKING);
        // The list may be null for tests that do not look at the order. The name is added before a
        // possible throw, so failed items are listed too.
        if (started) {
            std::lock_guard lock(mutex);
            started->push_back(name);
        }
        if (ends == Ends::Throws) throw std::runtime_error(name + " failed");
        if (ends == Ends::Finishes) SetStatus(Status::OVER);
    }
    void Print() override { engine::Log::info("item " + name); }
    void Finish() { SetStatus(Status::OVER); }

    std::string name;
    std::vector<std::string>* started;
    Ends ends;
    // One lock for all items, because items on different threads append to the same list.
    static inline std::mutex mutex;
};

// The slot count is a template argument since AddComponent creates the component without
// constructor arguments.
template <int Slots>
class Pool : public ravik::WorkPool {
public:
    Pool() : WorkPool("pool", Slots) {}
    std::vector<std::string> lines;

protected:
    // Collects the pool's own messages in place of the base class's output.
    void Print(const std::string& text) override { lines.push_back(text); }
};

class WorkPoolTest : public ravik::testing::RuntimeFixture {
protected:
    WorkPoolTest() { startAssistThread = false; }
    // A pool on a scene object of its own: the engine runs its step every frame.
    template <int Slots>
    Pool<Slots>& MakePool() {
        return *engine::GameObject::Create("pool")->AddComponent<Pool<Slots>>();
    }
};

bool eventually(const std::function<bool()>& pred) {
    // A fixed limit in real time makes a missing result a test failure instead of a hang.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

}  // namespace

TEST_F(WorkPoolTest, SlotsTakeItemsByPriorityAsTheyFree) {
    std::vector<std::string> started;
    auto& pool = MakePool<2>();
    std::vector<std::shared_ptr<Item>> items;
    const std::pair<const char*, Global::Priority> queued[] = {{"three-a", Global::Priority::THREE},
                                                               {"one-a", Global::Priority::ONE},
                                                               {"two", Global::Priority::TWO},
                                                               {"one-b", Global::Priority::ONE},
                                                               {"three-b", Global::Priority::THREE}};
    for (auto [name, priority] : queued) {
        items.push_back(std::make_shared<Item>(name, &started));
        pool.Add(items.back(), priority);
    }
    // Both slots are filled in one frame. Priority decides first and queue order second, so
    // "one-b" passes "three-a" and "two" although it was added later.
    Frame();
    EXPECT_EQ(started, (std::vector<std::string>{"one-a", "one-b"}));
    Frame();
    EXPECT_EQ(started.size(), 2u);  // both slots busy
    // Frees the second slot. "two" takes it in the next frame, while "one-a" keeps the first.
    items[3]->Finish();             // one-b
    Frame();
    EXPECT_EQ(started.back(), "two");
    EXPECT_EQ(pool.Slot(1)->GetStatus(), BlockingWorkItem::Status::WORKING);
    items[1]->Finish();
    items[2]->Finish();
    Frame();
    EXPECT_EQ(started, (std::vector<std::string>{"one-a", "one-b", "two", "three-a", "three-b"}));
    EXPECT_EQ(pool.lines.front(), "work pool execute new item 1");
}

TEST_F(WorkPoolTest, InvalidPrioritiesZeroSlotsAndDisposedItems) {
    std::vector<std::string> started;
    auto& none = MakePool<0>();
    // A pool without slots accepts the item and steps without running it; "x" is missing from the
    // final list.
    none.Add(std::make_shared<Item>("x", &started), Global::Priority::ONE);
    Frame();
    auto& pool = MakePool<1>();
    // The number 3 is refused although Global::Priority::THREE is accepted elsewhere, so these
    // numbers do not match the names. Invalid priorities are dropped at Add, before anything is
    // queued.
    pool.Add(std::make_shared<Item>("priority 3", &started), 3);
    pool.Add(std::make_shared<Item>("priority -1", &started), -1);
    EXPECT_EQ(pool.QueuedCount(), 0);
    auto disposed = std::make_shared<Item>("disposed", &started, Item::Ends::Finishes);
    pool.Add(disposed, Global::Priority::ONE);
    pool.Add(std::make_shared<Item>("kept", &started), Global::Priority::TWO);
    // Disposed while still queued. The pool passes over it without running it and starts "kept" in
    // the same frame.
    disposed->Dispose();
    Frame();
    EXPECT_EQ(started, (std::vector<std::string>{"kept"}));
}

TEST_F(WorkPoolTest, MainThreadItemThatThrowsReleasesItsSlot) {
    engine::testing::LogCapture log;
    std::vector<std::string> started;
    auto& pool = MakePool<1>();
    auto bad = std::make_shared<Item>("bad", &started, Item::Ends::Throws);
    pool.Add(bad, Global::Priority::ONE);
    pool.Add(std::make_shared<Item>("next", &started), Global::Priority::ONE);
    // The throw must not leave the pool's step: the item is marked as failed, the error is logged
    // and the item is asked to print itself.
    Frame();
    EXPECT_TRUE(bad->IsError());
    EXPECT_TRUE(log.contains(LogLevel::Error, "work pool run item exceptin->bad failed"));
    EXPECT_TRUE(log.contains(LogLevel::Info, "item bad"));
    // The slot is free again from this frame on, so one failure does not block the queue.
    Frame();
    EXPECT_EQ(started, (std::vector<std::string>{"bad", "next"}));
}

TEST_F(WorkPoolTest, ThreadItemsRunOnPoolThreads) {
    engine::testing::LogCapture log;
    std::vector<std::string> started;
    auto& pool = MakePool<2>();
    auto ok = std::make_shared<Item>("ok", &started, Item::Ends::Finishes, true);
    auto bad = std::make_shared<Item>("bad", &started, Item::Ends::Throws, true);
    pool.Add(ok, Global::Priority::ONE);
    pool.Add(bad, Global::Priority::ONE);
    // A main-thread item that has to wait, because the two thread items hold both slots.
    pool.Add(std::make_shared<Item>("third", &started, Item::Ends::Finishes), Global::Priority::ONE);
    Frame();
    // The slots free once these states are set from the pool threads, so the next frame must not
    // come earlier.
    ASSERT_TRUE(eventually([&] { return ok->IsOver() && bad->IsError(); }));
    EXPECT_TRUE(log.contains(LogLevel::Error, "work pool run item exceptin->bad failed"));
    Frame();
    // The list was written on other threads, so it is read under the same lock.
    std::lock_guard lock(Item::mutex);
    EXPECT_EQ(started.back(), "third");
    EXPECT_TRUE(eventually([] { return ravik::ThreadTask::RunningTaskCount() == 0; }));
}

TEST_F(WorkPoolTest, LongRunningItemIsReportedButKeepsItsSlot) {
    engine::testing::LogCapture log;
    auto& pool = MakePool<1>();
    auto slow = std::make_shared<Item>("slow", nullptr);
    pool.Add(slow, Global::Priority::ONE);
    Frame();
    pool.Add(std::make_shared<Item>("waiting", nullptr), Global::Priority::ONE);
    // Exactly 60 s is not yet too long, while 61.5 s is. The report changes nothing else: the slot
    // still holds the slow item, and the waiting one does not replace it.
    AdvanceReal(60);
    Frame();
    EXPECT_FALSE(log.contains("work pool work item run timeout"));
    AdvanceReal(1.5);
    Frame();
    EXPECT_TRUE(log.contains(LogLevel::Error, "work pool work item run timeout"));
    EXPECT_EQ(pool.Slot(0), slow);
}

TEST(RuntimeNonBlockingWorkPool, ConsumerGetsItemsInQueueOrderOnlyOnceCreated) {
    using ravik::NonBlockingWorkItem;
    using ravik::NonBlockingWorkPool;
    struct Download : NonBlockingWorkItem {
        explicit Download(int n) : NonBlockingWorkItem(true), n(n) {}
        int n;
    };
    // The number -1 would show up in the list if this item were kept until the pool exists.
    NonBlockingWorkPool::Add(std::make_shared<Download>(-1));  // no pool yet: dropped
    std::mutex m;
    std::vector<int> seen;
    std::promise<void> all;
    NonBlockingWorkPool::Create([&](NonBlockingWorkPool::Item item) {
        // The cast is unchecked and holds because this test adds nothing but Download items.
        auto& d = static_cast<Download&>(*item);
        EXPECT_EQ(d.GetStatus(), NonBlockingWorkItem::Status::READY);
        EXPECT_TRUE(d.Flag());
        std::lock_guard lock(m);
        seen.push_back(d.n);
        // The list only grows, so its size is 50 just once. A second set_value on the same promise
        // would throw.
        if (seen.size() == 50) all.set_value();
    });
    // A null item must be dropped by Add, since the consumer dereferences what it gets.
    NonBlockingWorkPool::Add(nullptr);
    for (int i = 0; i < 50; ++i) NonBlockingWorkPool::Add(std::make_shared<Download>(i));
    // Waits for the last item before destroying the pool, so items still in the queue cannot be
    // lost.
    ASSERT_EQ(all.get_future().wait_for(std::chrono::seconds(1)), std::future_status::ready);
    NonBlockingWorkPool::Destroy();
    EXPECT_FALSE(NonBlockingWorkPool::Exists());
    std::vector<int> expected(50);
    for (int i = 0; i < 50; ++i) expected[size_t(i)] = i;
    // Comparing the whole list checks order, completeness and the absence of -1 at once.
    EXPECT_EQ(seen, expected);
}
