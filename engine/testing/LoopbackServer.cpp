/*
 * Runs an HTTP server on a background thread and lets a test script its answers and read back what
 * arrived. A request reaches Impl::handle on a worker thread, is recorded, and is then answered
 * from the routes, the object store or the served folders, in that order, or with 404. The test
 * and the workers share the state in Impl, whose mutex guards the routes, folders, records and
 * counters. One condition variable wakes waiting handlers for both releaseAll() and stop(), and
 * stop() has to wake them before it joins the thread.
 */
#include "engine/testing/LoopbackServer.h"

#include <httplib.h>
#include <strings.h>

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/testing/ObjectStoreVerifier.h"

namespace engine::testing {

// Handlers run on several workers at once, so the lock is held only for short steps and never
// while a handler calls pause() or waitForRelease(), which take the mutex themselves.
struct LoopbackServer::Impl {
    httplib::Server server;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::map<std::pair<std::string, std::string>, Reply> routes;
    std::vector<std::pair<std::string, std::filesystem::path>> folders;
    std::shared_ptr<ObjectStoreVerifier> store;
    std::vector<Record> records;
    size_t waiting = 0;
    // Counts releaseAll() calls. A waiter compares it with the value it saw on arrival, so one
    // release frees all current waiters without a flag that someone would have to reset.
    std::uint64_t releases = 0;
    bool stopping = false;

    // Blocks until released or stopped (or the bound passes); true when released.
    bool waitForRelease() {
        std::unique_lock lock(mutex);
        // Only a release after this point counts: a handler that arrives when releases is 3 waits
        // for 4, even if the third release came just before it.
        const auto generation = releases;
        ++waiting;
        wake.wait_for(lock, kMaxWait, [&] { return stopping || releases != generation; });
        --waiting;
        // A stop wins over a release, and a timeout leaves both conditions false, so the caller
        // sees false in either case.
        return !stopping && releases != generation;
    }
    // Only stop() ends this early; releaseAll() wakes it too, but the predicate sends it back to
    // sleep. A delay of 30 s is cut to kMaxWait, 20 s.
    void pause(std::chrono::milliseconds delay) {
        std::unique_lock lock(mutex);
        wake.wait_for(lock, std::min<std::chrono::milliseconds>(delay, kMaxWait), [&] { return stopping; });
    }

    // The copy is built before the lock is taken, so large bodies do not hold up other handlers.
    void record(const httplib::Request& req) {
        Record r;
        r.method = req.method;
        r.path = req.path;
        // The target still has its query: "/a?x=1" gives "x=1", and a target without '?' leaves
        // the query empty.
        auto q = req.target.find('?');
        if (q != std::string::npos) r.query = req.target.substr(q + 1);
        r.kpToken = req.get_header_value("kp-token");
        r.contentType = req.get_header_value("Content-Type");
        r.body = req.body;
        for (const auto& [name, value] : req.headers) r.headers.emplace_back(name, value);
        std::lock_guard lock(mutex);
        records.push_back(std::move(r));
    }

    // Returns a copy, so a handler can wait or send for a long time while the test replaces the
    // route.
    std::optional<Reply> findRoute(const std::string& method, const std::string& path) {
        std::lock_guard lock(mutex);
        auto it = routes.find({method, path});
        // A HEAD route of its own comes first; the GET route is only the fallback.
        if (it == routes.end() && method == "HEAD") it = routes.find({"GET", path});
        if (it == routes.end()) return std::nullopt;
        return it->second;
    }

    static std::string contentTypeOf(const std::filesystem::path& file) {
        static const std::map<std::string, std::string> types = {
            {".png", "image/png"}, {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"}, {".gif", "image/gif"},
            {".wav", "audio/wav"}, {".mp3", "audio/mpeg"}, {".json", "application/json"}, {".txt", "text/plain"},
        };
        // The match is exact and case-sensitive, so ".png" is found and ".PNG" gets the general
        // binary type.
        auto it = types.find(file.extension().string());
        return it == types.end() ? "application/octet-stream" : it->second;
    }

    // The file's bytes and content type.
    std::optional<std::pair<std::string, std::string>> findFile(const std::string& path) {
        std::lock_guard lock(mutex);
        // Folders are tried in the order they were added. A file missing under one matching prefix
        // may still be found under a later one, whereas a ".." part ends the whole search.
        for (const auto& [prefix, folder] : folders) {
            if (!path.starts_with(prefix)) continue;
            std::filesystem::path relative = httplib::detail::decode_url(path.substr(prefix.size()), false);
            for (const auto& part : relative)
                if (part == "..") return std::nullopt;  // stays inside the served folder
            // relative_path() drops a leading slash; without that, joining an absolute path would
            // replace the folder. With prefix "/static", "/static/a.png" leaves "/a.png", which
            // becomes folder/a.png.
            auto file = folder / relative.relative_path();
            std::ifstream in(file, std::ios::binary);
            if (in && std::filesystem::is_regular_file(file))
                return std::make_pair(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                                      contentTypeOf(file));
        }
        return std::nullopt;
    }

    void answer(const httplib::Request& req, httplib::Response& res, Reply reply) {
        // The delay runs before the hold, so a reply with both is not counted in waiting() until
        // its delay is over.
        if (reply.delay.count() > 0) pause(reply.delay);
        if (reply.fault == Fault::Hold && !waitForRelease()) {
            res.status = 503;
            return;
        }
        res.status = reply.status;
        for (const auto& [name, value] : reply.headers) res.set_header(name, value);
        // The content providers below run after this function has returned, so they share
        // ownership of the body instead of pointing into the local reply.
        auto body = std::make_shared<std::string>(std::move(reply.body));
        // Rounds down: a body of 5 bytes sends 2 before the fault.
        const size_t half = body->size() / 2;
        switch (reply.fault) {
            case Fault::None:
            case Fault::Hold: res.set_content(*body, reply.contentType); break;
            case Fault::CloseMidBody:
                // With no length announced, the client can notice the cut only by the missing
                // final chunk; returning false ends the stream without it.
                res.set_chunked_content_provider(reply.contentType, [body, half](size_t offset, httplib::DataSink& sink) {
                    if (offset == 0) sink.write(body->data(), half);
                    return offset == 0;  // the second call cuts the stream short
                });
                break;
            case Fault::ShortBody:
                // The announced length is the full size, so a client that got half of it still
                // expects more when the connection closes.
                res.set_content_provider(body->size(), reply.contentType,
                                         [body, half](size_t offset, size_t, httplib::DataSink& sink) {
                                             if (offset == 0) sink.write(body->data(), half);
                                             return offset == 0;
                                         });
                break;
            case Fault::Stall:
                res.set_content_provider(body->size(), reply.contentType,
                                         [this, body, half](size_t offset, size_t, httplib::DataSink& sink) {
                                             if (offset == 0) {
                                                 sink.write(body->data(), half);
                                                 return true;
                                             }
                                             // Released or not, the rest of the body is never
                                             // sent: the result is ignored and the connection
                                             // ends.
                                             waitForRelease();
                                             return false;
                                         });
                break;
        }
        (void)req;
    }

    void handle(const httplib::Request& req, httplib::Response& res) {
        // Recording comes first, so a test can see a request in requests() while its reply is
        // still held or delayed.
        record(req);
        {
            std::lock_guard lock(mutex);
            // The request just recorded is included: number 10000 is still served and number 10001
            // gets 503. clearRequests() starts the count again.
            if (records.size() > kMaxRequests) {
                res.status = 503;
                return;
            }
        }
        // Routes come before the store and the folders, so a test can override a single PUT or
        // file with a scripted reply.
        if (auto reply = findRoute(req.method, req.path)) return answer(req, res, std::move(*reply));
        if (req.method == "PUT" && store) {
            auto verdict = store->handle(ObjectStoreVerifier::Request::from(req));
            res.status = verdict.status;
            for (const auto& [name, value] : verdict.headers) res.set_header(name, value);
            res.set_content(verdict.body, verdict.body.empty() ? "text/plain" : "application/xml");
            return;
        }
        if (req.method == "GET" || req.method == "HEAD") {
            if (auto file = findFile(req.path)) {
                res.set_content(file->first, file->second);
                return;
            }
        }
        res.status = 404;
        res.set_content("not found: " + req.path, "text/plain");
    }
};

// Header names compare without regard to case and the first match wins. A missing header reads as
// an empty string.
std::string LoopbackServer::Record::header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
    return {};
}

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
    auto& s = impl_->server;
    // A held or stalled handler occupies its worker, so 16 of them at once leave none for further
    // requests until a release.
    s.new_task_queue = [] { return new httplib::ThreadPool(16); };
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { impl_->handle(req, res); };
    // The library sends HEAD requests to the GET handlers, so this line covers both.
    s.Get(".*", handler);
    s.Post(".*", handler);
    s.Put(".*", handler);
    s.Delete(".*", handler);
    s.set_keep_alive_timeout(1);
    s.set_read_timeout(5, 0);
    s.set_write_timeout(5, 0);
    // Binding happens here and not on the thread, so port() and url() are valid once the
    // constructor returns, and a failure can throw before any thread exists.
    port_ = s.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the loopback server could not bind 127.0.0.1");
    thread_ = std::thread([this] { impl_->server.listen_after_bind(); });
    // A stop() before the loop runs would be lost and the loop would never end: wait until it runs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!s.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() { stop(); }

void LoopbackServer::stop() {
    {
        std::lock_guard lock(impl_->mutex);
        // Set under the mutex, so a handler between checking its predicate and going to sleep
        // cannot miss the wake-up. It is never reset, so a stopped server stays stopped.
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    impl_->server.stop();
    // Joining waits for the serving loop and its workers, which is why the waiters were woken
    // first. A second call finds nothing to join.
    if (thread_.joinable()) thread_.join();
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::route(const std::string& method, const std::string& path, Reply reply) {
    std::lock_guard lock(impl_->mutex);
    impl_->routes[{method, path}] = std::move(reply);
}

// Entries are registered as they are read, so those before a malformed one stay in place when this
// returns false.
bool LoopbackServer::routes(std::string_view fixtureJson) {
    auto list = nlohmann::json::parse(fixtureJson, nullptr, false);
    if (list.is_discarded() || !list.is_array()) return false;
    for (const auto& r : list) {
        if (!r.is_object() || !r.contains("path") || !r["path"].is_string()) return false;
        Reply reply = Reply::withStatus(r.value("status", 200), {}, "application/json");
        // A string body is sent as its plain text; any other JSON value is sent serialized, so an
        // object needs no escaping in the fixture.
        if (r.contains("body")) reply.body = r["body"].is_string() ? r["body"].get<std::string>() : r["body"].dump();
        reply.contentType = r.value("contentType", reply.contentType);
        route(r.value("method", std::string("GET")), r["path"].get<std::string>(), std::move(reply));
    }
    return true;
}

bool LoopbackServer::routesFromFile(const std::filesystem::path& fixture) {
    std::ifstream in(fixture, std::ios::binary);
    if (!in) return false;
    return routes(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

void LoopbackServer::serveFolder(const std::string& urlPrefix, const std::filesystem::path& folder) {
    std::lock_guard lock(impl_->mutex);
    impl_->folders.emplace_back(urlPrefix, folder);
}

void LoopbackServer::objectStore(std::shared_ptr<ObjectStoreVerifier> store) {
    std::lock_guard lock(impl_->mutex);
    impl_->store = std::move(store);
}

std::vector<LoopbackServer::Record> LoopbackServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->records;
}

// Counts requests of any method whose path matches exactly; the query plays no part.
size_t LoopbackServer::count(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    size_t n = 0;
    for (const auto& r : impl_->records) n += r.path == path;
    return n;
}

void LoopbackServer::clearRequests() {
    std::lock_guard lock(impl_->mutex);
    impl_->records.clear();
}

// Lets a test wait until a handler is really held before it calls releaseAll(), since an earlier
// release would not free it.
size_t LoopbackServer::waiting() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->waiting;
}

void LoopbackServer::releaseAll() {
    {
        std::lock_guard lock(impl_->mutex);
        ++impl_->releases;
    }
    impl_->wake.notify_all();
}

}  // namespace engine::testing
