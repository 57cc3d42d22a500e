/*
 * Exercises the runtime's shared helpers: pooled byte arrays, pooled string builders, a sort over
 * a range, and a locked queue and list. The two pools follow the same cycle of borrow, use and
 * give back, and both hand storage out again with its old content. Byte arrays come from a manager
 * local to each test, while the string builders live in a cache shared by the whole process, so
 * that test first empties it. Threads are used where the pool or the queue has to keep borrowers
 * or producers apart.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "ravik/runtime/CachedByteArrayManager.h"
#include "ravik/runtime/SecurityLinkList.h"
#include "ravik/runtime/SecurityQueue.h"
#include "ravik/runtime/StringBuilderCache.h"
#include "ravik/runtime/Utils.h"

using ravik::CachedByteArrayManager;
using SIZE = CachedByteArrayManager::SIZE;

TEST(RuntimeCachedByteArrays, HandlesCarryClassAndIndex) {
    CachedByteArrayManager m;
    std::span<uint8_t> a, b, c;
    int32_t first = m.Lend(int32_t(SIZE::SZ_1M), a);
    int32_t second = m.Lend(int32_t(SIZE::SZ_1M), b);
    // A handle is the size class shifted left by 26 plus the index within that class: 7 << 26 is
    // 469762048, and the second array of the class adds 1.
    EXPECT_EQ(first, 469'762'048);
    EXPECT_EQ(second, 469'762'049);
    EXPECT_EQ(a.size(), 1'048'576u);
    EXPECT_NE(a.data(), b.data());
    a[0] = 42;
    // Giving back index 0 frees it for the next loan of the same class, which gets the same handle
    // and storage. A borrower must not expect zeroed bytes.
    m.Recycle(first);
    int32_t again = m.Lend(int32_t(SIZE::SZ_1M), c);
    EXPECT_EQ(again, first);
    EXPECT_EQ(c.data(), a.data());
    EXPECT_EQ(c[0], 42);  // given back as it was

    std::span<uint8_t> none;
    // Valid classes run from 1 to 12. On either side the handle is -1 and the caller's span is
    // left empty.
    EXPECT_EQ(m.Lend(0, none), -1);
    EXPECT_EQ(m.Lend(13, none), -1);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(m.Lend(int32_t(SIZE::SZ_20M), none), 12 << 26);
    EXPECT_EQ(none.size(), 20'971'520u);
}

TEST(RuntimeCachedByteArrays, RecycleErrors) {
    CachedByteArrayManager m;
    std::span<uint8_t> a;
    m.Lend(int32_t(SIZE::SZ_1KB), a);
    engine::testing::LogCapture log;
    // Five calls log three lines: -1, the handle of a failed Lend, is ignored like the class above
    // 12. Handle 5 has class 0 and index 5, and the 16 KB class is rejected because nothing has
    // been lent from it.
    m.Recycle(-1);
    m.Recycle(5);
    m.Recycle(int32_t(SIZE::SZ_16KB) << 26);
    m.Recycle((int32_t(SIZE::SZ_1KB) << 26) + 3);
    m.Recycle(13 << 26);  // a class above 12: nothing
    auto lines = log.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "recycle byte array index is invalid->5^0");
    EXPECT_EQ(lines[1].text, "byte array size not register->16384");
    EXPECT_EQ(lines[2].text, "recycle bytebuffer error->3^1");
}

TEST(RuntimeCachedByteArrays, ConcurrentBorrowersNeverShareAnArray) {
    CachedByteArrayManager m;
    std::vector<std::thread> threads;
    std::atomic<int> clashes{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                std::span<uint8_t> a;
                int32_t h = m.Lend(int32_t(SIZE::SZ_1KB), a);
                a[0] = uint8_t(t);
                // Each thread writes its own number and yields before reading it back, which gives
                // another holder of the same array a chance to overwrite it and be counted as a
                // clash.
                std::this_thread::yield();
                if (a[0] != uint8_t(t)) ++clashes;
                m.Recycle(h);
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(clashes.load(), 0);
}

TEST(RuntimeStringBuilders, ContextReturnsItsBuilderOnce) {
    // Builders left free by earlier tests in this process are held aside, so the one lent below is the only one.
    std::vector<ravik::StringBuilderContext> earlier;
    while (ravik::StringBuilderCache::FreeCount() > 0) earlier.push_back(ravik::StringBuilderCache::GetContext());
    int before = ravik::StringBuilderCache::FreeCount();
    {
        auto context = ravik::StringBuilderCache::GetContext();
        context.GetStringBuilder() += "pversion/";
        context.Dispose();
        // A second Dispose must change nothing; returning the builder twice would let two later
        // borrowers share it.
        context.Dispose();
        EXPECT_EQ(ravik::StringBuilderCache::FreeCount(), before + 1);
    }
    EXPECT_EQ(ravik::StringBuilderCache::FreeCount(), before + 1);  // the destructor does not return it again
    {
        auto context = ravik::StringBuilderCache::GetContext();  // reuses it, text kept
        EXPECT_EQ(context.GetStringBuilder(), "pversion/");
        // The cache does not empty a builder on return, so clearing it here keeps the text from
        // reaching the next borrower.
        context.Clear();
    }  // dropped without Dispose: returned once
    EXPECT_EQ(ravik::StringBuilderCache::FreeCount(), before + 1);
}

TEST(RuntimeContainers, QuickSortWithTheCallersComparison) {
    using Compare = std::function<bool(const int&, const int&)>;
    std::vector<int> v{3, 1, 2};
    // Both bounds are inclusive, so 0 and 2 cover three elements. The comparison also accepts
    // equal values, and a >= b puts the largest first.
    ravik::Utils::QuickSort(v, 0, 2, [](int a, int b) { return a >= b; });
    EXPECT_EQ(v, (std::vector<int>{3, 2, 1}));
    std::vector<int> w{5, 3, 9, 1, 3, 7, 0, 3};
    ravik::Utils::QuickSort(w, 0, int(w.size()) - 1, [](int a, int b) { return a <= b; });
    EXPECT_EQ(w, (std::vector<int>{0, 1, 3, 3, 3, 5, 7, 9}));
    std::vector<int> part{4, 3, 2, 1};
    // Sorting indexes 1 to 3 leaves the 4 at index 0 in place, although it is the largest.
    ravik::Utils::QuickSort(part, 1, 3, [](int a, int b) { return a <= b; });
    EXPECT_EQ(part, (std::vector<int>{4, 1, 2, 3}));
    ravik::Utils::QuickSort(part, 0, 3, Compare{});  // no comparison: nothing
    EXPECT_EQ(part, (std::vector<int>{4, 1, 2, 3}));
}

TEST(RuntimeContainers, LockedQueueAndList) {
    ravik::SecurityQueue<int> q;
    int item = 7;
    EXPECT_FALSE(q.Dequeue(item));
    // A failed Dequeue overwrites the output with the default value: the 7 is gone, so a caller
    // cannot keep a fallback there.
    EXPECT_EQ(item, 0);
    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t)
        producers.emplace_back([&q, t] {
            // Producer t adds t * 1000 to t * 1000 + 499, so the ranges never overlap. 3499 is the
            // last item of producer 3, and values below 1000 belong to producer 0.
            for (int i = 0; i < 500; ++i) q.Enqueue(t * 1000 + i);
        });
    for (auto& t : producers) t.join();
    EXPECT_EQ(q.Count(), 2000);
    EXPECT_TRUE(q.Contains(3499));
    int last0 = -1, n = 0;
    while (q.Dequeue(item)) {
        if (item < 1000) {
            EXPECT_GT(item, last0);  // one producer's items stay in order
            last0 = item;
        }
        ++n;
    }
    EXPECT_EQ(n, 2000);

    ravik::SecurityLinkList<std::string> list;
    // Reading or removing an end of an empty list throws, whereas Dequeue on an empty queue
    // returns false.
    EXPECT_THROW(list.First(), std::out_of_range);
    list.AddLast("b");
    list.AddFirst("a");
    list.AddLast("c");
    EXPECT_TRUE(list.Constains("b"));
    EXPECT_TRUE(list.Remove("b"));
    EXPECT_FALSE(list.Remove("b"));
    EXPECT_EQ(list.First(), "a");
    EXPECT_EQ(list.Last(), "c");
    EXPECT_EQ(list.RemoveLast(), "c");
    EXPECT_EQ(list.RemoveFirst(), "a");
    EXPECT_EQ(list.Count(), 0);
    EXPECT_THROW(list.RemoveFirst(), std::out_of_range);
}
