/*
 * Checks that an event list's Invoke works on the listeners registered when it began, and that an
 * exception in one listener is logged instead of stopping those after it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/ui/EventList.h"

TEST(UiEventList, DispatchRunsTheListenersPresentWhenItBegan) {
    engine::EventList<> click;
    std::vector<int> calls;
    click.AddListener([&] {
        calls.push_back(1);
        click.RemoveAllListeners();  // a listener replacing the list of its own button
        click.AddListener([&] { calls.push_back(2); });
    });
    click.AddListener([&] { calls.push_back(3); });
    click.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    // The first pass cleared both original listeners and left only the one pushing 2, so this pass
    // appends just 2.
    click.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 2}));
}

TEST(UiEventList, ThrowingListenerIsLoggedAndTheRestRun) {
    engine::testing::LogCapture log;
    engine::EventList<float> changed;
    float seen = 0;
    changed.AddListener([](float) { throw std::runtime_error("listener failed"); });
    changed.AddListener([&](float v) { seen = v; });
    changed.Invoke(0.5f);
    EXPECT_EQ(seen, 0.5f);
    EXPECT_TRUE(log.contains(engine::LogLevel::Exception, "listener failed"));
}
