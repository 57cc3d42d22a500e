#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/ui/EventList.h"

TEST(UiEventList, DispatchRunsTheListenersPresentWhenItBegan) {
    engine::EventList<> click;
    std::vector<int> calls;
    click.addListener([&] {
        calls.push_back(1);
        click.removeAllListeners();  // a listener replacing the list of its own button
        click.addListener([&] { calls.push_back(2); });
    });
    click.addListener([&] { calls.push_back(3); });
    click.invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    click.invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 2}));
}

TEST(UiEventList, ThrowingListenerIsLoggedAndTheRestRun) {
    engine::testing::LogCapture log;
    engine::EventList<float> changed;
    float seen = 0;
    changed.addListener([](float) { throw std::runtime_error("listener failed"); });
    changed.addListener([&](float v) { seen = v; });
    changed.invoke(0.5f);
    EXPECT_EQ(seen, 0.5f);
    EXPECT_TRUE(log.contains(engine::LogLevel::Exception, "listener failed"));
}
