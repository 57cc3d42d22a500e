/*
 * Checks that one shared component instance is found or made on demand, and that config tables can
 * be read through it. The fixture starts an engine for each test, and the instance lives as a
 * component in that engine. The first test destroys, duplicates and finally shuts down to see what
 * the lookup returns each time. The second feeds table texts from a map through a loader callback,
 * then reads cells by table, row and column name.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/testing/LogCapture.h"
#include "foundation/common/ConfigMgr.h"
#include "foundation/common/Singleton.h"

using namespace avm;

namespace {
class Counter : public engine::Behaviour {};

class SingletonTest : public ::testing::Test {
protected:
    // Declared before the engine, so it is built first and destroyed last and can catch what the
    // engine logs while starting and stopping.
    engine::testing::LogCapture log;
    engine::Engine eng{engine::EngineSettings{.dataRoot = std::filesystem::temp_directory_path() / "avm-single-test"}};
};
}  // namespace

TEST_F(SingletonTest, FindsOrMakesOneInstance) {
    auto first = Singleton<Counter>::Instance();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->gameObject().name(), "Singleton_Counter");
    EXPECT_TRUE(Singleton<Counter>::Instance() == first);

    // Removal has to be immediate: the next lookup follows without a frame in between and must not
    // find this object.
    engine::DestroyImmediate(*first->gameObject().ref().get());
    auto again = Singleton<Counter>::Instance();
    ASSERT_TRUE(again);
    EXPECT_FALSE(again == first);

    // Several existing ones: the first found is taken, and it is logged.
    engine::DestroyImmediate(*again->gameObject().ref().get());
    auto a = engine::GameObject::Create("a")->AddComponent<Counter>();
    engine::GameObject::Create("b")->AddComponent<Counter>();
    EXPECT_TRUE(Singleton<Counter>::Instance() == a);
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "[Singletion] There should never be more then 1 singleton!"));

    // Comes last because from here on the lookup gives an empty reference instead of making an
    // instance.
    eng.quit();
    EXPECT_FALSE(Singleton<Counter>::Instance());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "[Singleton] Instance (Counter) already destroyed on application quit"));
}

TEST_F(SingletonTest, ConfigTablesLoadThroughTheLoader) {
    std::map<std::string, std::string> texts = {
        {"configs", "plotcolor\n\nres/config/dupkeys\nmixedcase\n"},
        {"plotcolor", "# colours\n#  of frames\nid\tr\tg\r\n1\t10\t20\n2 \t 30\n"},
        {"res/config/dupkeys", "id\tv\n1\ta\n1\tb"},
        {"mixedcase", "id\tv\n1\tx"},
    };
    auto mgr = Singleton<ConfigMgr>::Instance();
    mgr->loadConfig("OnlyCaps", "id\tv\n1\tcap");  // registered with capitals: never found
    EXPECT_FALSE(mgr->IsInit());
    EXPECT_TRUE(mgr->getData("plotcolor", "1", "r").isNull());
    // The loader calls done before it returns, so IsInit can be checked right after without
    // running frames. A name missing from the map is answered with nullopt.
    mgr->initAllConfig([&](const std::string& name, std::function<void(std::optional<std::string>)> done) {
        auto it = texts.find(name);
        done(it == texts.end() ? std::nullopt : std::optional<std::string>(it->second));
    });
    ASSERT_TRUE(mgr->IsInit());
    EXPECT_EQ(mgr->getData("PLOTCOLOR", "1", "g").toInt(), 20);
    // The row reads "2 \t 30", so the cell loses its leading space.
    EXPECT_EQ(mgr->getDataByindex("plotcolor", 2, "r").toString(), "30");
    EXPECT_TRUE(mgr->getData("plotcolor", "2", "g").isNull());   // missing cell
    EXPECT_TRUE(mgr->getData("plotcolor", "3", "r").isNull());   // missing row
    EXPECT_TRUE(mgr->getData("dupkeys", "1", "v").isNull());     // repeated key: not registered
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "dupkeys"));
    EXPECT_EQ(mgr->getData("MixedCase", "1", "v").toString(), "x");  // the name is lowered
    EXPECT_TRUE(mgr->getData("OnlyCaps", "1", "v").isNull());
    mgr->loadConfig("plotcolor", "id\n9");
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "ConfigMgr::loadConfig has same config->plotcolor"));

    // Text with nothing but comment lines is still a table, only with an empty header.
    auto comments = ConfigMgr::parseTable("c", "# only\n# comments");
    ASSERT_TRUE(comments);
    EXPECT_TRUE(comments->m_header.empty());
}
