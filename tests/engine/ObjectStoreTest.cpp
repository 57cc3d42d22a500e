/*
 * Tests the object store client at three levels. The signature helpers are compared with fixed
 * expected texts, with no network. The HTTP client then uploads over curl to a loopback server,
 * whose verifier shares the issued credentials with the client and so accepts or rejects each
 * signed put as a store would. The last test covers the in-process fake that stands in for the
 * client elsewhere. Apart from the fake, every upload failure is expected to surface as an
 * ObjectStoreError.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/objstore/FakeObjectStore.h"
#include "engine/objstore/HttpObjectStoreClient.h"
#include "engine/testing/LoopbackServer.h"
#include "engine/testing/ObjectStoreVerifier.h"
#include "engine/web/CurlTransport.h"
#include "WebTestSupport.h"

using namespace engine;
using engine::testing::LoopbackServer;
using engine::testing::ObjectStoreVerifier;

namespace {

TEST(ObjectStoreSignature, CanonicalFormAndDigests) {
    // The headers are given in mixed case and out of order on purpose: only those starting with
    // x-oss- enter the signed text, lower-cased and sorted by name, so x-oss-magic comes before
    // x-oss-meta-author.
    const HttpHeaders headers = {{"Content-Type", "text/html"},
                                 {"X-OSS-Meta-Author", "foo@example.com"},
                                 {"Date", "Thu, 17 Nov 2005 18:49:58 GMT"},
                                 {"x-oss-magic", "abracadabra"}};
    const std::string toSign = objectStoreStringToSign("PUT", "ODBGOERFMDMzQTczRURGNUE=", "text/html",
                                                       "Thu, 17 Nov 2005 18:49:58 GMT", headers, "/oss-example/nelson");
    EXPECT_EQ(toSign,
              "PUT\nODBGOERFMDMzQTczRURGNUE=\ntext/html\nThu, 17 Nov 2005 18:49:58 GMT\n"
              "x-oss-magic:abracadabra\nx-oss-meta-author:foo@example.com\n/oss-example/nelson");
    EXPECT_EQ(objectStoreSignature("OtxrzxIsfpFjA7SwPzILwy8Bw21TLhquhboDYROV", toSign), "wuW1T+jzsaaS4FAwcptF0fNLqbo=");
    // An empty digest or content type still keeps its line, while an empty header list adds none.
    // Dropping the blank lines would change the signature.
    EXPECT_EQ(objectStoreStringToSign("PUT", "", "", "D", {}, "/b/k"), "PUT\n\n\nD\n/b/k");

    EXPECT_EQ(httpDate(1448180198), "Sun, 22 Nov 2015 08:16:38 GMT");
    EXPECT_EQ(parseHttpDate("Sun, 22 Nov 2015 08:16:38 GMT"), std::optional<std::time_t>(1448180198));
    // Only the GMT form is parsed; another zone gives no value instead of a time that is hours
    // off.
    EXPECT_EQ(parseHttpDate("Sun, 22 Nov 2015 08:16:38 CET"), std::nullopt);
    EXPECT_EQ(parseHttpDate("yesterday"), std::nullopt);
    // The header value is the base64 of the 16 raw digest bytes, not of their hex text.
    EXPECT_EQ(contentMd5("hello"), "XUFAKrxLKna5cZ2REBfFkg==");
}

// Runs a loopback store that checks signatures, with a curl transport in scope for the whole test.
// Member order matters: the verifier is built from `issued` and the video path from `dir`, so each
// must be declared after what it reads.
class ObjectStoreLoopback : public ::testing::Test {
protected:
    const ObjectStoreCredentials issued{"STS.id", "sts-secret", "sts-token"};
    std::shared_ptr<ObjectStoreVerifier> store = std::make_shared<ObjectStoreVerifier>(issued);
    LoopbackServer server;
    WebTransport::Scope scope{std::make_shared<CurlTransport>()};
    webtest::TempDir dir;
    std::string video = dir.file("clip.mp4");

    void SetUp() override {
        server.objectStore(store);
        // The tail differs from the filler, so a cut or reordered body of these 5003 bytes would
        // not compare equal. The temporary stream closes at the end of the statement, before any
        // upload opens the file.
        std::ofstream(video, std::ios::binary) << std::string(5000, 'v') << "end";
    }
    // A host name is needed rather than an IP address, because the client puts the bucket in front
    // of it, as in vids.localhost.
    std::string endpoint() const { return "http://localhost:" + std::to_string(server.port()); }
    HttpObjectStoreClient client(ObjectStoreCredentials credentials, std::time_t skew = 0) const {
        HttpObjectStoreClient::Settings settings;
        settings.useTls = false;
        // The clock is replaced only for a skewed client; a skew of -1200 makes its requests look
        // 20 minutes old.
        if (skew != 0) settings.clock = [skew] { return std::time(nullptr) + skew; };
        return HttpObjectStoreClient(endpoint(), std::move(credentials), settings);
    }
};

TEST_F(ObjectStoreLoopback, SignedPutIsStoredAndAnswersTheRequestId) {
    auto c = client(issued);
    EXPECT_EQ(c.objectUrl("vids", "videos/20261231/7_1.mp4"), "http://vids.localhost:" + std::to_string(server.port()) + "/videos/20261231/7_1.mp4");
    const std::string id = c.putObject("vids", "videos/20261231/7_1.mp4", video);
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(store->object("vids", "videos/20261231/7_1.mp4"), std::optional<std::string>(std::string(5000, 'v') + "end"));
    auto put = server.requests().at(0);
    EXPECT_EQ(put.method, "PUT");
    EXPECT_EQ(put.header("x-oss-security-token"), "sts-token");
    // The caller names no content type, so it has to be derived from the .mp4 ending.
    EXPECT_EQ(put.contentType, "video/mp4");
    EXPECT_TRUE(put.header("Authorization").starts_with("OSS STS.id:"));
    // The secret is only used to compute the signature; the key id travels in the header, the
    // secret must not.
    EXPECT_EQ(put.header("Authorization").find("sts-secret"), std::string::npos);
}

TEST_F(ObjectStoreLoopback, RejectedPutsThrowTheStoresMessage) {
    struct Case {
        const char* label;
        ObjectStoreCredentials credentials;
        std::time_t skew;
        std::string message;
    };
    // Each row departs from a valid request in one respect only, so the message shows which check
    // refused it. The two skews, 1200 s behind and 960 s ahead, cover both directions of the clock
    // check.
    const std::vector<Case> cases = {
        {"wrong secret", {"STS.id", "guessed", "sts-token"}, 0, "signature we calculated does not match"},
        {"stale date", issued, -20 * 60, "difference between the request time and the current time"},
        {"date from the future", issued, 16 * 60, "difference between the request time"},
        {"wrong token", {"STS.id", "sts-secret", "old-token"}, 0, "security token you provided is invalid"},
        {"unknown key id", {"STS.other", "sts-secret", "sts-token"}, 0, "Access Key Id you provided does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        try {
            client(c.credentials, c.skew).putObject("vids", "k.mp4", video);
            // Does not throw, so the loop goes on to the remaining cases after a put that was
            // wrongly accepted.
            ADD_FAILURE() << "the put was accepted";
        } catch (const ObjectStoreError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // The message may end up in logs, so it must not carry the secret even when the
            // signature is what failed.
            EXPECT_EQ(std::string(e.what()).find("sts-secret"), std::string::npos);
        }
    }
    EXPECT_EQ(store->objectCount(), 0u);
    // Here the credentials are good and the local file is absent: callers get the same exception
    // type as for a refusal by the store.
    EXPECT_THROW(client(issued).putObject("vids", "k.mp4", dir.file("missing.mp4")), ObjectStoreError);
}

TEST_F(ObjectStoreLoopback, StalledStoreEndsThePutInsteadOfFreezing) {
    server.route("PUT", "/stuck.mp4", LoopbackServer::Reply::ok().failing(LoopbackServer::Fault::Hold));
    HttpObjectStoreClient::Settings settings;
    settings.useTls = false;
    // Limits of one second make the put give up quickly; the 10 s checked below leaves room for a
    // slow machine.
    settings.timeouts = {std::chrono::seconds(1), 1024, std::chrono::seconds(1)};
    HttpObjectStoreClient c(endpoint(), issued, settings);
    const std::string small = dir.file("small.mp4");  // keeps the measured speed low from the start
    std::ofstream(small, std::ios::binary) << "tiny";
    const auto started = std::chrono::steady_clock::now();
    EXPECT_THROW(c.putObject("vids", "stuck.mp4", small), ObjectStoreError);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    // Lets the held request go before the fixture takes the server down.
    server.releaseAll();
}

TEST(FakeObjectStore, RecordsPutsAndFailsOnRequest) {
    webtest::TempDir dir;
    const std::string file = dir.file("v.mp4");
    std::ofstream(file, std::ios::binary) << "video";
    // Must exist before create() is called, since it is what makes create() hand out a client that
    // records here instead of using the network.
    FakeObjectStore fake;
    auto client = ObjectStoreClient::create("http://oss.test", {"id", "secret", "token"});
    EXPECT_EQ(client->putObject("b", "videos/k.mp4", file), "fake-request-1");
    // Exactly one put fails, and it uses up no request number and leaves no record: the third put
    // answers fake-request-2 and becomes puts()[1].
    fake.failNext(1, "net down");
    try {
        client->putObject("b", "videos/k2.mp4", file);
        ADD_FAILURE();
    } catch (const ObjectStoreError& e) {
        EXPECT_STREQ(e.what(), "net down");
    }
    EXPECT_EQ(client->putObject("b", "videos/k3.mp4", file), "fake-request-2");
    ASSERT_EQ(fake.puts().size(), 2u);
    EXPECT_EQ(fake.puts()[0].bytes, "video");
    EXPECT_EQ(fake.puts()[0].credentials.securityToken, "token");
    EXPECT_EQ(fake.puts()[1].key, "videos/k3.mp4");
    EXPECT_EQ(fake.clientsMade(), 1);
}

}  // namespace
