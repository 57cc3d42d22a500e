/*
 * Covers log capture, which matches a level together with part of a line, and the main-thread
 * queue, which runs posted work when drained.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/base/Log.h"
#include "engine/testing/LogCapture.h"
#include "engine/time/MainThreadQueue.h"

using engine::Log;
using engine::LogLevel;

TEST(Log, CaptureKeepsLevelAndExactText) {
    engine::testing::LogCapture capture;
    Log::info("SwitchSceneB  执行成功");
    Log::error("网络请求异常：x");
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_TRUE(capture.contains(LogLevel::Info, "SwitchSceneB  执行成功"));
    EXPECT_FALSE(capture.contains(LogLevel::Info, "网络请求异常："));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "网络请求异常："));
}

TEST(MainThreadQueue, RunsPostsFromOtherThreadsInArrivalOrder) {
    auto& q = engine::MainThreadQueue::instance();
    // The queue is shared by the whole process, so leftovers are run first; otherwise the count of
    // 3 below could be wrong.
    q.drain();
    std::vector<int> seen;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) q.post([&seen, i] { seen.push_back(i); });
    });
    // Joining first guarantees that all three posts are queued before drain runs them on this
    // thread.
    worker.join();
    EXPECT_EQ(q.drain(), 3u);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(q.empty());
}
