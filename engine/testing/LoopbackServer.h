#pragma once
// An HTTP server for tests, in the test's own process, on 127.0.0.1 with an ephemeral port. Routes come from
// fixtures (method + path; the query is recorded, not matched), folders can be served as static files, PUTs
// can go to an object-store emulation, and replies can fail on purpose. Every request is recorded.
//
//   engine::testing::LoopbackServer server;
//   server.route("GET", "/open/v1.8.2/getOssConfig", LoopbackServer::Reply::ok(R"({"code":"200"})"));
//   fetch(server.url("/open/v1.8.2/getOssConfig"));
//   EXPECT_EQ(server.requests().at(0).kpToken, "token-1");
//
// Waits inside handlers (delay, hold, stall) are bounded and end when the server stops.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine::testing {

class ObjectStoreVerifier;

class LoopbackServer {
public:
    enum class Fault {
        None,
        CloseMidBody,  // chunked reply cut off halfway
        ShortBody,     // Content-Length announces the whole body, half is sent, then the connection closes
        Stall,         // half the body, then nothing until released or stopped
        Hold,          // no answer until released, then the normal reply
    };
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        std::vector<std::pair<std::string, std::string>> headers;
        Fault fault = Fault::None;
        std::chrono::milliseconds delay{0};  // before answering (keep it short)

        static Reply ok(std::string body = {}, std::string contentType = "application/json") {
            return withStatus(200, std::move(body), std::move(contentType));
        }
        static Reply withStatus(int code, std::string body = {}, std::string contentType = "text/plain") {
            Reply r;
            r.status = code;
            r.body = std::move(body);
            r.contentType = std::move(contentType);
            return r;
        }
        Reply& failing(Fault f) {
            fault = f;
            return *this;
        }
        Reply& delayed(std::chrono::milliseconds wait) {
            delay = wait;
            return *this;
        }
        Reply& header(std::string name, std::string value) {
            headers.emplace_back(std::move(name), std::move(value));
            return *this;
        }
    };
    struct Record {
        std::string method;
        std::string path;
        std::string query;  // raw, without '?'
        // The "kp-token" header. The server's parser drops headers with an empty value, so an empty token reads
        // the same as none here; the fake transport's log tells them apart.
        std::string kpToken;
        std::string contentType;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string header(const std::string& name) const;
    };

    // Binds 127.0.0.1 on a free port and starts serving.
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" + path
    std::string url(const std::string& path = "") const;

    // Method is "GET", "POST", "PUT" or "HEAD" (HEAD also answers GET routes). A later route replaces one
    // for the same method and path.
    void route(const std::string& method, const std::string& path, Reply reply);
    // Routes from a fixture: [{"method": "GET", "path": "/x", "status": 200, "body": <JSON or text>,
    // "contentType": "..."}] (method GET, status 200 and JSON content when left out). False when it is not
    // such a list.
    bool routes(std::string_view fixtureJson);
    bool routesFromFile(const std::filesystem::path& fixture);
    // GET/HEAD of urlPrefix + relative path answers the file below `folder` (404 when missing), typed by
    // its extension.
    void serveFolder(const std::string& urlPrefix, const std::filesystem::path& folder);
    // Every PUT goes to the object-store emulation.
    void objectStore(std::shared_ptr<ObjectStoreVerifier> store);

    std::vector<Record> requests() const;
    size_t count(const std::string& path) const;
    void clearRequests();
    // Handlers waiting in Hold or Stall right now.
    size_t waiting() const;
    void releaseAll();

    // Stops serving; waiting handlers give up. Safe to call twice.
    void stop();

    // Upper bounds that keep a broken test from hanging.
    static constexpr std::chrono::seconds kMaxWait{20};
    static constexpr size_t kMaxRequests = 10000;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace engine::testing
