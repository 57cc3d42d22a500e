// Real transfers: the libcurl transport against the in-process loopback server.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/testing/LoopbackServer.h"
#include "engine/web/CurlTransport.h"
#include "engine/web/WebOperation.h"
#include "WebTestSupport.h"

using namespace engine;
using engine::testing::LoopbackServer;
using Fault = LoopbackServer::Fault;

namespace {

// Each test gets its own server, libcurl transport and temporary folder. Members are destroyed in
// reverse order, so the folder goes first, then the transport scope, and the server last, after
// the scope that was used against it has ended.
class WebLoopback : public ::testing::Test {
protected:
    LoopbackServer server;
    WebTransport::Scope scope{std::make_shared<CurlTransport>()};
    webtest::TempDir dir;

    // Sends the request and drains the main-thread queue until it is done, for at most the ten
    // seconds pumpUntil allows by default. A timeout is recorded as a failure but the operation is
    // still returned, because ASSERT cannot be used in a function that returns a value.
    std::shared_ptr<WebOperation> run(const WebRequest& request) {
        auto op = request.send();
        EXPECT_TRUE(webtest::pumpUntil([&] { return op->isDone(); })) << request.url();
        return op;
    }
};

TEST_F(WebLoopback, TransfersWithProgressHeadersAndBodies) {
    std::string big(300 * 1024, 'x');
    // Every 97th byte gets a letter that depends on its offset, for example 97 % 26 = 19 gives 't'
    // at offset 97, so lost or shifted data is likely to show when the file is compared.
    for (size_t i = 0; i < big.size(); i += 97) big[i] = static_cast<char>('a' + i % 26);
    server.route("GET", "/res/bundle", LoopbackServer::Reply::ok(big, "application/octet-stream"));
    server.route("GET", "/old", LoopbackServer::Reply::withStatus(302).header("Location", "/res/bundle"));
    server.route("POST", "/auth/x", LoopbackServer::Reply::ok(R"({"code":"200"})"));

    std::vector<TransferProgress> reports;
    auto download = WebRequest::get(server.url("/res/bundle")).toFile(dir.file("b.temp")).send();
    download->onProgress([&](const TransferProgress& p) { reports.push_back(p); });
    ASSERT_TRUE(webtest::pumpUntil([&] { return download->isDone(); }));
    ASSERT_TRUE(download->result().succeeded()) << download->result().error;
    ASSERT_FALSE(reports.empty());
    for (size_t i = 1; i < reports.size(); ++i) EXPECT_GE(reports[i].received, reports[i - 1].received);
    EXPECT_EQ(reports.back().total, static_cast<std::int64_t>(big.size()));
    EXPECT_EQ(reports.back().received, big.size());  // the last report comes before the completion
    EXPECT_EQ(download->result().received, big.size());
    std::ifstream in(dir.file("b.temp"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), big);

    auto redirected = run(WebRequest::get(server.url("/old")));
    EXPECT_EQ(redirected->result().responseCode, 200);
    EXPECT_EQ(redirected->result().body.size(), big.size());

    // The query holds an escaped ampersand that has to reach the server as %26; decoded on the
    // way, it would split the value of wd in two. The body carries a non-ASCII character and is
    // compared byte by byte.
    auto posted = run(WebRequest::post(server.url("/auth/x?id=7&wd=a%26b"))
                          .header("Content-Type", "application/json;charset=utf-8")
                          .header("kp-token", "token-1")
                          .body(R"({"a":"中"})"));
    EXPECT_EQ(posted->result().text(), R"({"code":"200"})");
    auto record = server.requests().back();
    EXPECT_EQ(record.method, "POST");
    EXPECT_EQ(record.path, "/auth/x");
    EXPECT_EQ(record.query, "id=7&wd=a%26b");
    EXPECT_EQ(record.kpToken, "token-1");
    EXPECT_EQ(record.contentType, "application/json;charset=utf-8");
    EXPECT_EQ(record.body, R"({"a":"中"})");

    EXPECT_EQ(webContentLength(server.url("/res/bundle")), static_cast<std::int64_t>(big.size()));
    auto blocking = webDownloadToFile(server.url("/res/bundle"), dir.file("blocking"));
    EXPECT_TRUE(blocking.succeeded());
    EXPECT_EQ(std::filesystem::file_size(dir.file("blocking")), big.size());
}

TEST_F(WebLoopback, FailureModes) {
    const std::string body(64 * 1024, 'b');
    server.route("GET", "/500", LoopbackServer::Reply::withStatus(500, "server trouble"));
    server.route("GET", "/slow", LoopbackServer::Reply::ok("late but whole").delayed(std::chrono::milliseconds(50)));
    server.route("GET", "/closed", LoopbackServer::Reply::ok(body).failing(Fault::CloseMidBody));
    server.route("GET", "/short", LoopbackServer::Reply::ok(body).failing(Fault::ShortBody));
    // Small, so the transfer's average speed drops below the limit within a second or two.
    server.route("GET", "/stall", LoopbackServer::Reply::ok(body.substr(0, 600)).failing(Fault::Stall));
    const WebTimeouts quick{std::chrono::seconds(2), 1000, std::chrono::seconds(1)};
    struct Case {
        std::string path;
        WebOutcome outcome;
        long code;
        std::string text;
    };
    // The broken transfers expect code 200 together with NetworkError: the status arrived before
    // the body failed, so the code alone does not tell success. /missing has no route and gets the
    // server's own 404 text.
    const std::vector<Case> cases = {
        {"/slow", WebOutcome::Success, 200, "late but whole"},
        {"/500", WebOutcome::HttpError, 500, "server trouble"},
        {"/missing", WebOutcome::HttpError, 404, "not found: /missing"},
        {"/closed", WebOutcome::NetworkError, 200, ""},
        {"/short", WebOutcome::NetworkError, 200, ""},
        {"/stall", WebOutcome::NetworkError, 200, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // c refers to an element of the vector, so the pointer difference is its index and the
        // files are out0 to out5. A name per case keeps a file left by one case from upsetting the
        // exists() check of another.
        const std::string file = dir.file("out" + std::to_string(&c - cases.data()));
        auto op = run(WebRequest::get(server.url(c.path)).timeouts(quick).toFile(file));
        const auto& r = op->result();
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.responseCode, c.code);
        EXPECT_EQ(r.error.empty(), c.outcome == WebOutcome::Success);
        if (c.outcome == WebOutcome::Success) {
            std::ifstream in(file, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text);
        } else if (c.outcome == WebOutcome::HttpError) {
            EXPECT_EQ(r.text(), c.text);  // the error page stays readable
            EXPECT_FALSE(std::filesystem::exists(file));  // and never becomes the file
        } else {
            // The partial file must exist, as file_size throws otherwise, and must be shorter than
            // the routed body: under 600 bytes for /stall, under 65536 for the other two.
            EXPECT_LT(std::filesystem::file_size(file), c.path == "/stall" ? 600u : body.size());  // left to the caller
        }
    }
    server.releaseAll();

    auto refused = run(WebRequest::get("http://127.0.0.1:1/x"));  // nothing listens on port 1
    EXPECT_TRUE(refused->result().isNetworkError());
    // No response arrived at all, so there is no status, unlike the 200 kept by the transfers that
    // broke midway.
    EXPECT_EQ(refused->result().responseCode, 0);
}

TEST_F(WebLoopback, AbortStopsTheTransferAndDeliversNothing) {
    server.route("GET", "/held", LoopbackServer::Reply::ok("late").failing(Fault::Hold));
    server.route("GET", "/stalled", LoopbackServer::Reply::ok(std::string(8192, 's')).failing(Fault::Stall));
    int deliveries = 0;
    auto held = WebRequest::get(server.url("/held")).send();
    auto stalled = WebRequest::get(server.url("/stalled")).toFile(dir.file("partial")).send();
    held->onCompleted([&](WebOperation&) { ++deliveries; });
    stalled->onCompleted([&](WebOperation&) { ++deliveries; });
    // The server has to be holding both requests and the partial file has to exist before the
    // aborts; otherwise they could hit transfers that had not begun and prove little. The file is
    // waited for separately, because data sent by the server may not yet be written by the client.
    ASSERT_TRUE(webtest::pumpUntil([&] { return server.waiting() == 2; }));
    ASSERT_TRUE(webtest::pumpUntil([&] { return std::filesystem::exists(dir.file("partial")); }));
    held->abort();
    stalled->abort();
    // The partial file is closed: removing it and writing the same name again does not mix old bytes in.
    std::filesystem::remove(dir.file("partial"));
    server.releaseAll();
    // The condition never holds, so this simply pumps for 200 ms to give a late delivery its
    // chance; the false it returns is expected.
    webtest::pumpUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(deliveries, 0);
    // An aborted operation stays not done, so waiting for isDone() after abort() would run into
    // the time limit.
    EXPECT_FALSE(held->isDone());
    EXPECT_FALSE(std::filesystem::exists(dir.file("partial")));
}

}  // namespace

namespace {

TEST_F(WebLoopback, FixtureRoutesAndServedFolders) {
    ASSERT_TRUE(server.routes(R"([
        {"path": "/open/v1.8.2/getOssConfig", "body": {"code": "200", "data": {"bucketName": "b"}}},
        {"method": "POST", "path": "/auth/x", "status": 500, "body": "down", "contentType": "text/plain"}
    ])"));
    EXPECT_FALSE(server.routes(R"({"path": "/not-a-list"})"));
    std::filesystem::create_directories(dir.path() / "site" / "icons");
    std::ofstream(dir.path() / "site" / "icons" / "7.png") << "PNGDATA";
    // Lies beside the served folder, so the %2E%2E request below names a file that does exist, and
    // its 404 comes from the path and not from a missing file.
    std::ofstream(dir.path() / "secret.txt") << "secret";
    server.serveFolder("/images/", dir.path() / "site");

    // The trailing question mark leaves an empty query, and the route must still match by path.
    // Its entry names no method and answers GET, with the body object sent as compact JSON.
    auto config = run(WebRequest::get(server.url("/open/v1.8.2/getOssConfig?")));
    EXPECT_EQ(config->result().text(), R"({"code":"200","data":{"bucketName":"b"}})");
    EXPECT_EQ(findHeader(config->result().headers, "Content-Type"), std::optional<std::string>("application/json"));
    EXPECT_EQ(run(WebRequest::post(server.url("/auth/x")).body("{}"))->result().responseCode, 500);
    auto icon = run(WebRequest::get(server.url("/images/icons/7.png")));
    EXPECT_EQ(icon->result().text(), "PNGDATA");
    EXPECT_EQ(findHeader(icon->result().headers, "Content-Type"), std::optional<std::string>("image/png"));
    EXPECT_EQ(run(WebRequest::get(server.url("/images/%2E%2E/secret.txt")))->result().responseCode, 404);
    EXPECT_EQ(run(WebRequest::get(server.url("/images/icons/8.png")))->result().responseCode, 404);
    EXPECT_EQ(server.count("/images/icons/7.png"), 1u);
}

}  // namespace
