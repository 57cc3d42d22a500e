#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"
#include "foundation/pool/GameResMgr.h"

namespace {

// A base-library stand-in that answers every load at once with a handle that counts its releases.
class Answering : public avm::BaseResources {
public:
    struct Handle : avm::BaseResources::Handle {
        int* disposed;
        explicit Handle(int* d) : disposed(d) {}
        engine::Ref<engine::Object> GetAsset() override { return {}; }
        void Dispose(bool force) override {
            EXPECT_FALSE(force);
            ++*disposed;
        }
    };
    int disposed = 0;
    bool answerNothing = false;
    void LoadByName(std::int64_t platform, const std::string&, int storage, LoadAssetOver endLoad, bool isBundle,
                    std::function<void(const std::string&)>) override {
        EXPECT_EQ(platform, 1);
        EXPECT_EQ(storage, 2);
        EXPECT_TRUE(isBundle);
        endLoad(answerNothing ? nullptr : std::make_shared<Handle>(&disposed));
    }
};

class GameResMgrTest : public engine::testing::EngineTest {};

TEST_F(GameResMgrTest, ReleasesByIdAndReusesFreedRecordsWithNewIds) {
    avm::GameResMgr table;
    table.Recycle(0);
    EXPECT_TRUE(log.contains("资源待释放..."));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "释放失败..0"));

    // The base library without its resource manager set up: the callback is not called and the record
    // stays in use.
    int called = 0;
    const auto first = table.LoadMain("a", [&](engine::Ref<engine::AssetBundle>, std::int64_t) { ++called; });
    EXPECT_EQ(first, 0);
    runFrames(2);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(table.inUse(), 1u);

    auto base = std::make_shared<Answering>();
    table.setResources(base);
    std::vector<std::int64_t> ids;
    for (int i = 0; i < 2; ++i)
        table.LoadMain("b", [&](engine::Ref<engine::AssetBundle>, std::int64_t id) { ids.push_back(id); });
    EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 2}));
    EXPECT_TRUE(log.contains("load suc : b"));
    base->answerNothing = true;
    const auto empty = table.Load<engine::AssetBundle>("c", [&](engine::Ref<engine::AssetBundle>, std::int64_t) { ++called; });
    EXPECT_TRUE(log.contains("asset is null----"));
    EXPECT_EQ(called, 0);

    log.clear();
    table.Snapshot();
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "0,1,2,3"));
    table.Recycle(2);
    table.Recycle(1);
    EXPECT_EQ(base->disposed, 2);
    table.Recycle(1);
    EXPECT_TRUE(log.contains("释放失败..1"));
    EXPECT_EQ(table.inUse(), 2u);
    EXPECT_EQ(empty, 3);
    // Freed records come back oldest first, each with the next id.
    EXPECT_EQ(table.GetAsset()->id, 4);
    EXPECT_EQ(table.GetAsset()->id, 5);
}

}  // namespace
