// The callbacks waiting on a shared asset, and the package callbacks run on the caller's behalf: each runs once,
// a throwing one is logged without stopping the rest, and waiting handles live until their callback has run.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/testing/LogCapture.h"
#include "ravik/asset/LoadCalls.h"
#include "ravik/download/PackageFiles.h"

namespace ravik::testing {
namespace {

class Handle : public IAsset {
public:
    engine::Ref<engine::Asset> GetAssetObject() override { return {}; }
    bool HasAsset() override { return false; }
    void Dispose(bool) override {}
};

TEST(LoadCalls, EachWaitingCallRunsOnceWithItsHandleAndParamEvenAfterOneThrows) {
    engine::testing::LogCapture logs;
    asset::LoadCalls calls;
    std::vector<std::string> ran;
    std::weak_ptr<IAsset> first;
    {
        auto handle = std::make_shared<Handle>();
        first = handle;
        calls.add(handle, [&](std::shared_ptr<IAsset> h, const Param& p) {
            ran.push_back(std::any_cast<std::string>(p) + (h ? ":live" : ":gone"));
            throw std::runtime_error("boom");
        }, std::string("a"));
    }
    calls.add(std::make_shared<Handle>(), [&](std::shared_ptr<IAsset> h, const Param& p) {
        ran.push_back(std::any_cast<std::string>(p) + (h ? ":live" : ":gone"));
        // Added while the calls run: it waits for the next run.
        calls.add(h, [&](std::shared_ptr<IAsset>, const Param&) { ran.push_back("later"); }, Param());
    }, std::string("b"));
    calls.add(std::make_shared<Handle>(), nullptr, Param());  // no callback: nothing waits
    EXPECT_FALSE(first.expired());  // kept alive by the waiting list

    calls.run("over call error->{0}^{1}^{2}", 7, "x.r");
    EXPECT_EQ(ran, (std::vector<std::string>{"a:live", "b:live"}));
    EXPECT_TRUE(logs.contains("over call error->7^x.r^boom"));
    EXPECT_TRUE(first.expired());  // released once its callback has run
    EXPECT_FALSE(calls.empty());

    calls.run("over call error->{0}^{1}^{2}", 7, "x.r");
    EXPECT_EQ(ran.back(), "later");
    EXPECT_TRUE(calls.empty());
}

TEST(PackageCallbacks, AnUnsetCallbackIsSkippedAndAThrowingOneIsOnlyLogged) {
    engine::testing::LogCapture logs;
    std::function<void(int)> unset;
    CallLogged(unset, "never->{0}", 1);
    int got = 0;
    CallLogged(std::function<void(int)>([&](int v) {
                   got = v;
                   throw std::runtime_error("bad caller");
               }),
               "package call error->{0}", 5);
    EXPECT_EQ(got, 5);
    EXPECT_TRUE(logs.contains("package call error->bad caller"));
    EXPECT_FALSE(logs.contains("never"));
}

}  // namespace
}  // namespace ravik::testing
