#pragma once
// The sample server: one HTTP process on 127.0.0.1 that plays every outside party of the module from the
// files under samples/ and the resource environment built from them:
//   /open/..., /auth/...        the web API: samples/webapi/<path>.json, with "${BASE}" and "${PORT}" replaced
//                               by the server's own address and port; a folder samples/webapi/<path>/ may
//                               hold replies by query, named by the pairs they answer ("pageNum=2.json")
//   /res/<env path><file>       the resource server: "buildtime", the manifest "version", bundles by stored name
//   /cdn/<path>                 the second resource site: profile bundles and action icons
//   PUT /<key>                  the object store (host "<bucket>.localhost:<port>"): a signed put, checked
//                               against the credentials that the web API hands out
// Tests run it in-process on an ephemeral port and inject faults per path; scripts/demo runs it as a process.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {
class ObjectStoreVerifier;
}

namespace httplib {
class Server;
struct Request;
struct Response;
}

namespace avm::tools {

struct SampleServerOptions {
    std::string samplesDir;     // the repository's samples/ (web API replies, static second-site files)
    std::string environmentDir; // the built resource environment (bundles, "version", "buildtime", profiles)
    int port = 0;               // 0: an ephemeral port
    double maxSeconds = 0;      // > 0: the server stops by itself after that long
    bool logRequests = false;   // one line per request on standard error
    double throttleBytesPerSecond = 0;  // > 0: resource files are sent at about this rate (downloads under way)
};

// What a faulty path answers instead of its content.
enum class Fault {
    Status500,     // HTTP 500 with a small body
    Status404,     // HTTP 404
    CloseMidBody,  // announces the whole length, sends half, closes the connection
    ShortBody,     // a complete 200 reply carrying only the first half of the content
    Stall,         // sends half, then nothing until the server stops or the stall is released
};

struct RecordedRequest {
    std::string method;
    std::string path;
    std::string query;        // without the '?'
    std::string token;        // the kp-token header; empty when absent
    bool hasToken = false;
    std::string contentType;
    std::string body;
};

class SampleServer {
public:
    explicit SampleServer(SampleServerOptions options);
    ~SampleServer();
    SampleServer(const SampleServer&) = delete;
    SampleServer& operator=(const SampleServer&) = delete;

    // Binds 127.0.0.1 and serves on a thread of its own. False when the port cannot be bound.
    bool start();
    void stop();
    // Blocks until the server has stopped (by stop(), its time bound, or a failure).
    void wait();

    int port() const { return port_; }
    std::string baseUrl() const;  // "http://127.0.0.1:<port>"

    // Faults: the next `times` requests whose path ends with `pathSuffix` get `fault` (times < 0: all of them).
    // A faulty object-store put stores nothing and answers 500, at once or (Stall) once released.
    void injectFault(const std::string& pathSuffix, Fault fault, int times = -1);
    void clearFaults();
    void releaseStalls();

    // Replaces what a resource-server file answers (a changed "buildtime", a damaged "version").
    void overrideResource(const std::string& fileName, std::string content);
    // Replaces what a web API path answers (a refused purchase, a reply that is not JSON): the next `times`
    // requests whose path ends with `pathSuffix` get `content` with HTTP 200 (times < 0: all of them).
    void overrideReply(const std::string& pathSuffix, std::string content, int times = -1);
    // Drops the resource and the web API overrides.
    void clearOverrides();

    std::vector<RecordedRequest> requests() const;
    // Requests whose path ends with the suffix.
    size_t count(const std::string& pathSuffix) const;
    // Blocks until `n` requests whose path ends with the suffix have arrived; false if `timeout` passes first.
    bool waitForCount(const std::string& pathSuffix, size_t n, std::chrono::milliseconds timeout) const;
    void clearRequests();

    // Objects the store accepted, by key.
    std::optional<std::string> storedObject(const std::string& key) const;

    // The credentials the web API hands out and the store checks (the sample's own, not secrets).
    static constexpr const char* kAccessKeyId = "SAMPLEKEYID0000000000000";
    static constexpr const char* kAccessKeySecret = "sample-secret-for-the-test-store";
    static constexpr const char* kSecurityToken = "sample-security-token";
    static constexpr const char* kBucket = "sample-bucket";

private:
    struct ReplyRule {
        std::string suffix;
        std::string content;
        int remaining;
    };
    std::optional<std::string> takeReply(const std::string& path);

    struct FaultRule {
        std::string suffix;
        Fault fault;
        int remaining;
    };

    void route();
    void record(const httplib::Request& req);
    std::optional<Fault> takeFault(const std::string& path);
    void serveContent(const httplib::Request& req, httplib::Response& res, std::string content,
                      const std::string& contentType);
    void serveWebApi(const httplib::Request& req, httplib::Response& res);
    std::string sensitiveWordReply(const std::string& wd) const;
    void serveResource(const httplib::Request& req, httplib::Response& res);
    void serveThrottled(httplib::Response& res, std::string content, const std::string& contentType);
    void serveSecondSite(const httplib::Request& req, httplib::Response& res);
    void servePut(const httplib::Request& req, httplib::Response& res);
    bool stallUntilReleased();
    size_t countLocked(const std::string& pathSuffix) const;  // with mutex_ held

    SampleServerOptions options_;
    std::unique_ptr<httplib::Server> server_;
    std::unique_ptr<engine::testing::ObjectStoreVerifier> store_;
    std::thread thread_;
    std::thread timer_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable stallCv_;
    mutable std::condition_variable requestsCv_;  // a request was recorded
    bool stopping_ = false;
    bool stallsReleased_ = false;
    std::vector<FaultRule> faults_;
    std::map<std::string, std::string> overrides_;
    std::vector<ReplyRule> replies_;
    std::vector<RecordedRequest> requests_;
};

}  // namespace avm::tools
