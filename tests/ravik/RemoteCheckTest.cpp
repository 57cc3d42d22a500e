// The remote check against a loopback server: every queued check is answered once, whatever the server sends,
// and a check under way is known as such until its answer.
#include <gtest/gtest.h>

#include "ravik/version/RemoteCheckFD.h"
#include "tests/ravik/support/ResourceFixture.h"

namespace ravik::testing {
namespace {

using Result = RemoteCheckFD::CheckResult;

class RemoteCheck : public ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        Config::SetDomain(Global::RemoteStorage::RESOURCE, DomainGroup{server.Domain()});
    }
    // Queues a check of (platform 1, name) against md5; the answer lands in `answers` as "name:result:platform".
    void Add(const std::string& name, const std::string& md5) {
        check->Add(server.Domain(), 1, name, md5,
                   [this, name](Result result, const Param&, int64_t platform, const std::string&, const std::string&,
                                const std::string&, int32_t, Global::Encrypt, PB::VersionFile::Type) {
                       std::lock_guard lock(mutex);
                       answers[name] = std::to_string(int(result)) + ":" + std::to_string(platform);
                   },
                   Param(), Global::Priority::THREE, 0);
    }
    size_t Answered() {
        std::lock_guard lock(mutex);
        return answers.size();
    }
    static std::string Descriptor(const std::string& name, const std::string& md5, int platform) {
        return R"({"srcName":")" + name + R"(","destName":")" + name + R"(","md5":")" + md5 +
               R"(","size":4,"platform":)" + std::to_string(platform) + R"(,"encryptType":0,"type":0})";
    }

    ResourceServer server;
    std::shared_ptr<RemoteCheckFD> check = RemoteCheckFD::Create();
    std::mutex mutex;
    std::map<std::string, std::string> answers;
};

TEST_F(RemoteCheck, EveryCheckIsAnsweredWhateverTheServerSends) {
    struct Case {
        const char* name;
        std::string reply;  // empty: the server has no descriptor
        const char* answer;
    };
    const std::vector<Case> cases = {
        {"same.r", Descriptor("same.r", "ABCDEF", 1), "0:1"},        // digests compare without case
        {"changed.r", Descriptor("changed.r", "123456", 1), "2:1"},
        {"other-platform.r", Descriptor("other-platform.r", "abcdef", 7), "0:1"},  // matched by the request
        {"garbage.r", "not a descriptor", "1:-1"},
        {"array.r", "[1,2,3]", "1:-1"},
        {"absent.r", "", "1:-1"},
    };
    for (const auto& c : cases) {
        if (!c.reply.empty()) server.Put(std::string("hv_1_") + c.name, c.reply);
        Add(c.name, "abcdef");
    }
    ASSERT_TRUE(check->BeginCheck());
    ASSERT_TRUE(RunUntil([&] { return Answered() == cases.size(); }));
    for (const auto& c : cases) EXPECT_EQ(answers[c.name], c.answer) << c.name;

    // The batch has ended: the next check goes out by itself and is answered too.
    Add("later.r", "abcdef");
    EXPECT_TRUE(RunUntil([&] {
        check->BeginCheck();
        return Answered() == cases.size() + 1;
    }));
    EXPECT_EQ(answers["later.r"], "1:-1");
}

TEST_F(RemoteCheck, ACheckUnderWayIsKnownUntilItsAnswer) {
    server.Put("hv_1_held.r", Descriptor("held.r", "abcdef", 1));
    server.Hold("hv_1_held.r");
    Add("held.r", "abcdef");
    EXPECT_TRUE(check->Exist(1, "held.r")) << "queued";
    ASSERT_TRUE(check->BeginCheck());
    ASSERT_TRUE(server.WaitForHit("hv_1_held.r"));
    EXPECT_TRUE(check->Exist(1, "held.r")) << "under way, with nothing else queued";
    EXPECT_FALSE(check->Exist(2, "held.r"));
    server.Release("hv_1_held.r");
    ASSERT_TRUE(RunUntil([&] { return Answered() == 1; }));
    EXPECT_EQ(answers["held.r"], "0:1");
    EXPECT_TRUE(RunUntil([&] { return !check->Exist(1, "held.r"); }));
}

}  // namespace
}  // namespace ravik::testing
