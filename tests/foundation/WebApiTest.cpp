// The endpoint table and the object-store wrapper.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/objstore/FakeObjectStore.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"
#include "foundation/common/Singleton.h"
#include "foundation/web/Config.h"
#include "foundation/web/GlobalIP.h"
#include "foundation/web/PutObjectSample.h"

namespace avm {
namespace {

class WebApiTest : public engine::testing::EngineTest {
protected:
    // The client and these settings are static and outlive the fixture. Left in place, a client
    // from one test would break the put below that expects none to exist.
    ~WebApiTest() override {
        PutObjectSample::client.reset();
        Config::AccessKeyId.clear();
        Config::AccessKeySecret.clear();
        Config::SecurityToken.clear();
        Config::BucketName.clear();
    }
};

TEST_F(WebApiTest, EndpointsJoinTheLatestAccessPointAndANewSceneStartsBare) {
    auto table = Singleton<GlobalIP>::Instance();
    EXPECT_EQ(table->getOssConfig, "/open/v1.8.2/getOssConfig");
    EXPECT_EQ(table->sensitivewd, "/open/v4/sensitivewd/newFilter?wd=");

    table->SetDynamicService("http://one.test");
    table->SetDynamicService("http://two.test");
    EXPECT_EQ(table->NETWORK_IP, "http://two.test");
    EXPECT_EQ(table->getOssConfig, "http://two.test/open/v1.8.2/getOssConfig");
    EXPECT_EQ(table->selectModuleProductNewList, "http://two.test/auth/V1.9.0/avatar/selectModuleGroupProductList");
    EXPECT_EQ(table->modifyRoleEmojis, "http://two.test/auth/V1.8.3/avatar/modifyRoleEmojis");

    table->resetIPData();
    EXPECT_EQ(table->NETWORK_IP, "");
    EXPECT_EQ(table->testDebugUser, "");

    // The table belongs to its scene: after a scene change the next use makes a new one with bare paths.
    table->SetDynamicService("http://two.test");
    engine().scenes().setBuildScene(1, [] { engine::GameObject::Create("Director"); });
    auto load = engine::SceneManager::LoadSceneAsync(1);
    // The load is asynchronous, so frames have to run before the old scene and its table are gone.
    runUntil([&] { return load->isDone(); });
    // The kept reference now tests false, so code that runs across a scene change must ask for the
    // instance again and set the address again.
    EXPECT_FALSE(table);
    EXPECT_EQ(Singleton<GlobalIP>::Instance()->getOssConfig, "/open/v1.8.2/getOssConfig");
}

TEST_F(WebApiTest, ThePublicAddressCarriesTheBucketOnlyForPlainHttpEndpoints) {
    struct Case {
        const char* endpoint;
        const char* putUrl;
    };
    const Case cases[] = {
        {"http://oss.example.test", "https://bucket-a.oss.example.test"},
        {"https://oss.example.test", "https://oss.example.test"},
        {"oss.example.test", "oss.example.test"},
    };
    for (const auto& c : cases) {
        PutObjectSample::InitOss("bucket-a", c.endpoint);
        EXPECT_EQ(Config::BucketName, "bucket-a");
        EXPECT_EQ(Config::Endpoint, c.endpoint);
        EXPECT_EQ(Config::PutUrl, c.putUrl);
    }
}

TEST_F(WebApiTest, PutUsesTheLatestClientAndReportsFailuresAsText) {
    engine::FakeObjectStore store;
    const auto file = (std::filesystem::path(engine().paths().persistentDataPath()) / "video.mp4").string();
    std::filesystem::create_directories(engine().paths().persistentDataPath());
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the put reads it.
    std::ofstream(file, std::ios::binary) << "mp4 bytes";

    // Before any client exists the put fails as text.
    const std::string none = PutObjectSample::PutObject("videos/20240129/7_1706500000.mp4", file);
    EXPECT_TRUE(none.starts_with("上传失败\n")) << none;
    EXPECT_TRUE(log.contains("Failed with error info: "));

    PutObjectSample::InitOss("bucket-a", "http://oss.example.test");
    Config::AccessKeyId = "id-1";
    Config::AccessKeySecret = "secret-1";
    Config::SecurityToken = "token-1";
    // The client keeps the credentials that are set at this moment. The put below therefore still
    // carries secret-1, although the setting has changed to secret-2 by then.
    PutObjectSample::CreateOssClient();
    Config::AccessKeySecret = "secret-2";  // later changes need a new client
    const std::string id = PutObjectSample::PutObject("videos/20240129/7_1706500000.mp4", file);
    // Success and failure both come back as text, and the leading words are what tells them apart.
    EXPECT_FALSE(id.starts_with("上传失败"));
    ASSERT_EQ(store.puts().size(), 1u);
    EXPECT_EQ(store.puts()[0].bucket, "bucket-a");
    EXPECT_EQ(store.puts()[0].key, "videos/20240129/7_1706500000.mp4");
    EXPECT_EQ(store.puts()[0].bytes, "mp4 bytes");
    EXPECT_EQ(store.puts()[0].endpoint, "http://oss.example.test");
    EXPECT_EQ(store.puts()[0].credentials.accessKeySecret, "secret-1");
    EXPECT_EQ(store.puts()[0].credentials.securityToken, "token-1");

    store.failNext(1, "AccessDenied");
    // Cleared so that the checks below see only the lines logged by the failing put.
    log.clear();
    EXPECT_EQ(PutObjectSample::PutObject("videos/x.mp4", file), "上传失败\nAccessDenied");
    EXPECT_TRUE(log.contains("Failed with error info: AccessDenied"));
    // secret-1 is the value to look for, since it is the one the client really holds.
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("secret-1"), std::string::npos);
}

}  // namespace
}  // namespace avm
