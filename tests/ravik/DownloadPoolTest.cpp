// Requests for one key are merged into one work item and all answered, in order, by its one completion.
#include <gtest/gtest.h>

#include <condition_variable>

#include "engine/testing/LogCapture.h"
#include "ravik/download/DownloadPool.h"
#include "ravik/runtime/NonBlockingWorkPool.h"
#include "ravik/download/DownloadTransport.h"
#include "tests/ravik/support/ResourceFixture.h"

namespace ravik::testing {
namespace {

// Checks how the download pool merges requests, then how the transport carries them out. For the
// pool, the work queue is given a sink that only stores the items, so no transfer happens and a
// test plays the worker by calling an item's progress and end callbacks itself. Items and recorded
// answers share one mutex because the sink may run on another thread. The later tests run a real
// transport against a loopback server and count the answers it gives.
class DownloadPoolMerge : public RuntimeFixture {
protected:
    // The sink captures this fixture, so the queue has to be destroyed before the members go away.
    // TearDown does that first, then clears the pool, whose unanswered requests would otherwise
    // carry over into the next test.
    void SetUp() override {
        RuntimeFixture::SetUp();
        NonBlockingWorkPool::Create([this](NonBlockingWorkPool::Item item) {
            std::lock_guard lock(mutex);
            items.push_back(std::move(item));
        });
    }
    void TearDown() override {
        NonBlockingWorkPool::Destroy();
        DownloadPool::Reset();
        RuntimeFixture::TearDown();
    }
    size_t Count() {
        std::lock_guard lock(mutex);
        return items.size();
    }
    // Polls up to 1000 times with a sleep of at least a millisecond between looks. The final
    // comparison is for equality, so an unwanted extra item that has already arrived fails the
    // wait as well.
    bool WaitFor(size_t n) {
        for (int i = 0; i < 1000 && Count() < n; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return Count() == n;
    }
    // Builds an end callback that notes its own label and the parameter it was given, such as
    // "first:a.r:ok:first". A request using it must pass a std::string as its parameter, because
    // the cast throws on another type. It locks the fixture's mutex, so an item's end must not be
    // called while that mutex is held.
    DownloadPool::EndDownloadFile Record(std::string who) {
        return [this, who](bool ok, const std::string&, int64_t, const std::string& name, const std::string&,
                           const std::string&, int32_t, const Param& param) {
            std::lock_guard lock(mutex);
            ends.push_back(who + ":" + name + ":" + (ok ? "ok" : "fail") + ":" + std::any_cast<std::string>(param));
        };
    }

    engine::testing::LogCapture logs;
    std::mutex mutex;
    // Keeps the queued items alive. The tests take raw pointers out of it, and these stay valid
    // when the vector grows because its elements are pointers too.
    std::vector<NonBlockingWorkPool::Item> items;
    std::vector<std::string> ends;
};

TEST_F(DownloadPoolMerge, OneItemPerKeyAndEveryWaiterAnsweredOnce) {
    int progressCalls = 0;
    // Both requests have platform 1 and name "a.r", so the second joins the first and queues
    // nothing. The label is also the parameter, which shows later that each waiter gets its own
    // parameter back and not the one of the item.
    for (const char* who : {"first", "second"})
        DownloadPool::Add_File_Ex("http://127.0.0.1:1/res", 1, "a.r", "a.r", "/tmp/x/1_a.r", "/tmp/x", "m", 4, true,
                                  [&](int32_t, int32_t, int32_t, const Param&) { ++progressCalls; }, Param(),
                                  Record(who), std::string(who), nullptr, Param(), Global::Priority::THREE, 0);
    DownloadPool::Add_Data_Ex("http://127.0.0.1:1/res", 1, "a.r", "", 0,
                              [](const std::string&, int64_t, const std::string&, MaybeBytes, const Param&) {}, Param(),
                              Global::Priority::ONE, 0);
    ASSERT_TRUE(WaitFor(2));  // the file and the data key are independent
    auto* file = dynamic_cast<DownloadItem_File_Ex*>(items[0].get());
    ASSERT_NE(file, nullptr);
    file->progress(1, 2, 3, file->progressParam);
    EXPECT_EQ(progressCalls, 1);  // only the first request's progress travels with the item
    // The first end answers both waiters in the order they asked and removes the key. The second
    // finds nobody waiting: it is logged and adds no answer, so a repeated completion cannot reach
    // a caller twice.
    file->overCall(true, file->url, 1, "a.r", file->localPath, "m", 4, file->overParam);
    file->overCall(true, file->url, 1, "a.r", file->localPath, "m", 4, file->overParam);
    EXPECT_EQ(ends, (std::vector<std::string>{"first:a.r:ok:first", "second:a.r:ok:second"}));
    EXPECT_TRUE(logs.contains("process end downloading file failed 2->1^a.r"));

    // After the end the key is free again: a new request queues a new item.
    DownloadPool::Add_File_Ex("u", 1, "a.r", "a.r", "/tmp/x/1_a.r", "/tmp/x", "m", 4, true, nullptr, Param(),
                              Record("third"), std::string("third"), nullptr, Param(), Global::Priority::ONE, 0);
    EXPECT_TRUE(WaitFor(3));
}

TEST_F(DownloadPoolMerge, DirectItemsBuildTheirPathAndDataWithoutAddressAnswersAtOnce) {
    // The two platforms make separate keys, hence two items. Platform -1 adds no prefix and gives
    // "d/a.png", while 3 gives "d/3_a.png".
    for (int64_t platform : {int64_t(-1), int64_t(3)})
        DownloadPool::Add_File_Directly_Ex("u", platform, "a.png", "d", false, nullptr, Param(), Record("d"),
                                           std::string("p"), nullptr, Param(), Global::Priority::ONE, 0);
    ASSERT_TRUE(WaitFor(2));
    EXPECT_EQ(dynamic_cast<DirectlyDownloadItem_File_Ex*>(items[0].get())->localPath, "d/a.png");
    EXPECT_EQ(dynamic_cast<DirectlyDownloadItem_File_Ex*>(items[1].get())->localPath, "d/3_a.png");

    bool answered = false;
    DownloadPool::Add_Data_Ex("", 1, "hv_1_x", "", 0,
                              [&](const std::string& url, int64_t, const std::string&, MaybeBytes data, const Param&) {
                                  answered = url.empty() && !data;
                              },
                              Param(), Global::Priority::ONE, 0);
    // Checked without waiting: the answer has to come from inside the call, with no data, because
    // nothing can be fetched without an address.
    EXPECT_TRUE(answered);
    // No end callback, or no local path: dropped.
    DownloadPool::Add_File_Ex("u", 1, "b.r", "b.r", "", "d", "m", 1, true, nullptr, Param(), Record("x"), Param(),
                              nullptr, Param(), Global::Priority::ONE, 0);
    DownloadPool::Add_File_Directly_Ex("u", 1, "c.r", "d", false, nullptr, Param(), nullptr, Param(), nullptr, Param(),
                                       Global::Priority::ONE, 0);
    // A dropped request leaves nothing to wait for, so the test gives a wrongly queued item time
    // to arrive before it counts. The count stays at the two items from the start.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(Count(), 2u);
}

TEST_F(DownloadPoolMerge, RequestsBeforeTheQueueExistsAreAnsweredAsFailed) {
    // Removes the queue that SetUp made. TearDown destroys it once more, so Destroy has to accept
    // being called when there is none.
    NonBlockingWorkPool::Destroy();
    DownloadPool::Add_File_Ex("http://127.0.0.1:1/res", 1, "a.r", "a.r", "/tmp/x/1_a.r", "/tmp/x", "m", 4, true,
                              nullptr, Param(), Record("early"), std::string("p"), nullptr, Param(),
                              Global::Priority::ONE, 0);
    bool dataAnswered = false;
    DownloadPool::Add_Data_Ex("http://127.0.0.1:1/res", 1, "hv_1_a.r", "", 0,
                              [&](const std::string&, int64_t, const std::string&, MaybeBytes data, const Param&) {
                                  dataAnswered = !data;
                              },
                              Param(), Global::Priority::ONE, 0);
    // Read straight after the calls, so the failure is reported on the calling thread. A request
    // kept silently would leave its caller waiting for an item that nothing will run.
    EXPECT_EQ(ends, (std::vector<std::string>{"early:a.r:fail:p"}));
    EXPECT_TRUE(dataAnswered);
}

TEST_F(DownloadPoolMerge, AWaiterThatThrowsIsLoggedAndTheWaitersAfterItAreStillAnswered) {
    DownloadPool::Add_File_Ex("u", 1, "a.r", "a.r", "/tmp/x/1_a.r", "/tmp/x", "m", 4, true, nullptr, Param(),
                              [](bool, const std::string&, int64_t, const std::string&, const std::string&,
                                 const std::string&, int32_t, const Param&) { throw std::runtime_error("file"); },
                              Param(), nullptr, Param(), Global::Priority::ONE, 0);
    DownloadPool::Add_File_Ex("u", 1, "a.r", "a.r", "/tmp/x/1_a.r", "/tmp/x", "m", 4, true, nullptr, Param(),
                              Record("next"), std::string("p"), nullptr, Param(), Global::Priority::ONE, 0);
    int dataAnswers = 0;
    for (int i = 0; i < 2; ++i)
        DownloadPool::Add_Data_Ex("u", 1, "hv_1_a.r", "", 0,
                                  [&](const std::string&, int64_t, const std::string&, MaybeBytes, const Param&) {
                                      // Both requests share this counter. The first answer raises
                                      // it to 1 and throws, and the second raises it to 2, so the
                                      // final 2 proves that the throw did not end the round.
                                      if (++dataAnswers == 1) throw std::runtime_error("data");
                                  },
                                  Param(), Global::Priority::ONE, 0);
    ASSERT_TRUE(WaitFor(2));
    auto* file = dynamic_cast<DownloadItem_File_Ex*>(items[0].get());
    auto* data = dynamic_cast<DownloadItem_Data_Ex*>(items[1].get());
    ASSERT_TRUE(file && data);
    // Called with no try block, so an exception that got past the pool would fail the test here.
    // The log line carries the success flag, platform, name and exception text; the data variant
    // below has no flag.
    file->overCall(true, file->url, 1, "a.r", file->localPath, "m", 4, file->overParam);
    data->overCall(data->url, 1, "hv_1_a.r", std::nullopt, data->overParam);
    EXPECT_EQ(ends, (std::vector<std::string>{"next:a.r:ok:p"}));
    EXPECT_EQ(dataAnswers, 2);
    EXPECT_TRUE(logs.contains("process download file over call error->True^1^a.r^file"));
    EXPECT_TRUE(logs.contains("process download data over call error->1^hv_1_a.r^data"));
}

}  // namespace
}  // namespace ravik::testing

namespace ravik::testing {
namespace {

class Transport : public ResourceFixture {
protected:
    // A data item for `name`; its answer lands in `answers` ("name:ok" or "name:fail").
    std::shared_ptr<DownloadItem_Data_Ex> Item(const std::string& name) {
        auto item = std::make_shared<DownloadItem_Data_Ex>();
        item->url = server.Domain();
        item->name = name;
        // The callback writes to the fixture, so a transport must be gone before the fixture is.
        // The tests ensure this by making the transport a local variable.
        item->overCall = [this](const std::string&, int64_t, const std::string& n, MaybeBytes data, const Param&) {
            {
                std::lock_guard lock(mutex);
                answers.push_back(n + (data ? ":ok" : ":fail"));
            }
            // Notifies after the lock is released, so the woken thread can take the mutex at once.
            answered.notify_all();
        };
        return item;
    }
    size_t Answers() {
        std::lock_guard lock(mutex);
        return answers.size();
    }
    // Waits (generously bounded) until `n` answers have come.
    bool WaitForAnswers(size_t n) {
        // The condition is tested under the lock before sleeping, so an answer that came earlier
        // is not missed. The count may exceed n, so a test that needs an exact number checks it
        // separately.
        std::unique_lock lock(mutex);
        return answered.wait_for(lock, std::chrono::seconds(30), [&] { return answers.size() >= n; });
    }

    ResourceServer server;
    std::mutex mutex;
    std::condition_variable answered;
    std::vector<std::string> answers;
};

TEST_F(Transport, RedirectsAreLimited) {
    DownloadTransport transport(DownloadTransport::Options{1, 15, 60});
    transport.Start(Item("loop-a"));
    ASSERT_TRUE(WaitForAnswers(1));
    ASSERT_EQ(Answers(), 1u);
    EXPECT_EQ(answers[0], "loop-a:fail");
    // A transfer that followed redirects without limit would keep raising this count. The test
    // accepts up to six requests for the name and wants a single failed answer.
    EXPECT_LE(server.Hits("loop-a"), 6);
}

TEST_F(Transport, ShutdownCancelsQueuedTransfersInsteadOfRunningThem) {
    server.Put("first", "1");
    server.Put("queued", "2");
    server.Hold("first");
    {
        DownloadTransport transport(DownloadTransport::Options{1, 15, 60});
        transport.Start(Item("first"));
        transport.Start(Item("queued"));
        // Waits until the first transfer has reached the server. Without this the transport could
        // shut down before it had started anything, and the count of zero below would prove
        // nothing about the queue.
        ASSERT_TRUE(server.WaitForHit("first"));
    }
    // Read after the scope has destroyed the transport, so no transfer can start later and change
    // the count.
    EXPECT_EQ(server.Hits("queued"), 0) << "never started";
}

}  // namespace
}  // namespace ravik::testing
