#include "tools/sample-server/SampleServer.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "engine/testing/ObjectStoreVerifier.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace avm::tools {

namespace fs = std::filesystem;

namespace {

// The error_code overload turns a missing or unreachable path into nullopt instead of an
// exception. An empty file gives an empty string, which callers still serve as found content.
std::optional<std::string> readFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A request path maps to a file below `root` only when no segment climbs out of it.
std::optional<fs::path> below(const fs::path& root, const std::string& relative) {
    // A backslash is refused outright because it separates segments on Windows but is an ordinary
    // character elsewhere, where the loop would not split on it.
    if (relative.empty() || relative.find('\\') != std::string::npos) return std::nullopt;
    fs::path rel(relative);
    for (const auto& part : rel) {
        const std::string s = part.string();
        if (s == ".." || s == "." || rel.is_absolute()) return std::nullopt;
    }
    return root / rel;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not replaced again without end.
    for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

const char* contentTypeFor(const std::string& path) {
    if (path.ends_with(".png")) return "image/png";
    if (path.ends_with(".jpg")) return "image/jpeg";
    if (path.ends_with(".json")) return "application/json";
    return "application/octet-stream";
}

// The size test comes first because the subtraction is unsigned and would wrap for a suffix longer
// than the text. An empty suffix matches every path, which makes a rule or a count apply to all
// requests.
bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The name=value pairs of a query (or of a reply file's name).
std::vector<std::string> queryPairs(const std::string& query) {
    // Pairs stay whole strings such as "pageNum=2", so matching a file name against a query is
    // plain string equality. Empty pieces are dropped: "a=1&&b=2" gives two pairs.
    std::vector<std::string> pairs;
    std::stringstream in(query);
    for (std::string pair; std::getline(in, pair, '&');)
        if (!pair.empty()) pairs.push_back(pair);
    return pairs;
}

// A reply chosen by query: the folder <path>/ may hold files named by some of the query's pairs
// ("moduleType=15&pageNum=2.json"); the file whose pairs all occur in the query, and most of them, wins.
std::optional<fs::path> replyForQuery(const fs::path& folder, const std::string& query) {
    std::error_code ec;
    if (query.empty() || !fs::is_directory(folder, ec)) return std::nullopt;
    const auto asked = queryPairs(query);
    std::optional<fs::path> best;
    size_t bestCount = 0;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".json") continue;
        const auto pairs = queryPairs(entry.path().stem().string());
        // A file name without pairs must not count as a match, since the loop below would find
        // nothing in it to reject.
        bool all = !pairs.empty();
        for (const auto& pair : pairs)
            if (std::find(asked.begin(), asked.end(), pair) == asked.end()) all = false;
        // For the query moduleType=15&pageNum=2&size=10, "moduleType=15.json" scores 1 and
        // "moduleType=15&pageNum=2.json" scores 2 and wins. On a tie the first file listed stays,
        // and directory order is unspecified, so sample names should not tie.
        if (all && pairs.size() > bestCount) {
            best = entry.path();
            bestCount = pairs.size();
        }
    }
    return best;
}

}  // namespace

SampleServer::SampleServer(SampleServerOptions options)
    : options_(std::move(options)),
      server_(std::make_unique<httplib::Server>()),
      store_(std::make_unique<engine::testing::ObjectStoreVerifier>(
          engine::ObjectStoreCredentials{kAccessKeyId, kAccessKeySecret, kSecurityToken})) {}

SampleServer::~SampleServer() { stop(); }

std::string SampleServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

// Binding happens on the caller's thread and only listening moves to thread_, so when this returns
// true the port is known and baseUrl() is usable. Returns false, with no thread started, when the
// port can't be bound.
bool SampleServer::start() {
    route();
    // Connections are reused (a client fetches many bundles in a row); an idle one is closed after a second,
    // which bounds how long stopping waits for it.
    server_->set_keep_alive_max_count(1000);
    server_->set_keep_alive_timeout(1);
    // A port of 0 or less in the options asks the system for a free one; a failed bind leaves -1
    // here.
    port_ = options_.port > 0 ? (server_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1)
                              : server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    if (options_.maxSeconds > 0) {
        timer_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            const auto bound = std::chrono::duration<double>(options_.maxSeconds);
            // Waits for the time limit but wakes early when stop() sets stopping_, so that joining
            // the timer does not last until the limit.
            stallCv_.wait_for(lock, bound, [this] { return stopping_; });
            lock.unlock();
            server_->stop();
        });
    }
    return true;
}

// The flag is set under the lock so that a thread about to wait can't miss the wake-up. Stalled
// handlers must be woken before the join, because the listening thread finishes only after its
// running handlers do. The joinable checks let wait() and the destructor call this again after an
// earlier stop.
void SampleServer::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stallCv_.notify_all();
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
    if (timer_.joinable()) timer_.join();
}

// Blocks until listening ends, through the time limit for instance, then lets stop() join the
// timer as well.
void SampleServer::wait() {
    if (thread_.joinable()) thread_.join();
    stop();
}

// Rules are tried in the order they were added, and the first unspent one whose suffix fits the
// path is used. A negative times never runs out. With Status500 twice and then Stall once on the
// same suffix, requests one and two get a 500, the third stalls and the fourth is normal.
void SampleServer::injectFault(const std::string& pathSuffix, Fault fault, int times) {
    std::lock_guard lock(mutex_);
    faults_.push_back({pathSuffix, fault, times});
}

void SampleServer::clearFaults() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

// Wakes all stalled handlers at once. The flag is not lowered again by these methods, so a Stall
// taken later goes on without holding.
void SampleServer::releaseStalls() {
    {
        std::lock_guard lock(mutex_);
        stallsReleased_ = true;
    }
    stallCv_.notify_all();
}

// The key is the last segment of the path, so the override answers for that file name in any
// folder under /res/, even where no file exists on disk. It does not affect /cdn/.
void SampleServer::overrideResource(const std::string& fileName, std::string content) {
    std::lock_guard lock(mutex_);
    overrides_[fileName] = std::move(content);
}

void SampleServer::overrideReply(const std::string& pathSuffix, std::string content, int times) {
    std::lock_guard lock(mutex_);
    replies_.push_back({pathSuffix, std::move(content), times});
}

std::optional<std::string> SampleServer::takeReply(const std::string& path) {
    std::lock_guard lock(mutex_);
    for (auto& rule : replies_) {
        if (rule.remaining == 0 || !endsWith(path, rule.suffix)) continue;
        // Only positive counts go down, so a negative one serves for ever. A used-up rule stays in
        // the list at 0 and is skipped, letting a later rule for the same suffix take over.
        if (rule.remaining > 0) --rule.remaining;
        return rule.content;
    }
    return std::nullopt;
}

void SampleServer::clearOverrides() {
    std::lock_guard lock(mutex_);
    overrides_.clear();
    replies_.clear();
}

std::vector<RecordedRequest> SampleServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

size_t SampleServer::count(const std::string& pathSuffix) const {
    std::lock_guard lock(mutex_);
    return countLocked(pathSuffix);
}

// The caller must already hold mutex_: count() and the predicate of waitForCount() both call this
// with the lock taken.
size_t SampleServer::countLocked(const std::string& pathSuffix) const {
    size_t n = 0;
    for (const auto& r : requests_) n += endsWith(r.path, pathSuffix);
    return n;
}

// Requests already recorded count too, so this returns at once if enough have arrived. False means
// the timeout passed first. Calling clearRequests() restarts the count from zero.
bool SampleServer::waitForCount(const std::string& pathSuffix, size_t n, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return requestsCv_.wait_for(lock, timeout, [&] { return countLocked(pathSuffix) >= n; });
}

void SampleServer::clearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

std::optional<std::string> SampleServer::storedObject(const std::string& key) const {
    return store_->object(kBucket, key);
}

// Called before a request is answered, so a waiting test sees it on arrival, even if its reply
// then stalls or fails.
void SampleServer::record(const httplib::Request& req) {
    RecordedRequest r;
    r.method = req.method;
    r.path = req.path;
    // The query is cut from the raw target, so it keeps the client's percent-encoding.
    const auto q = req.target.find('?');
    if (q != std::string::npos) r.query = req.target.substr(q + 1);
    // Kept apart from the token's text because a missing header and an empty one both read as an
    // empty string.
    r.hasToken = req.has_header("kp-token");
    r.token = req.get_header_value("kp-token");
    r.contentType = req.get_header_value("Content-Type");
    r.body = req.body;
    if (options_.logRequests) std::cerr << "sample-server: " << req.method << ' ' << req.target << '\n';
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(r));
    }
    requestsCv_.notify_all();
}

std::optional<Fault> SampleServer::takeFault(const std::string& path) {
    std::lock_guard lock(mutex_);
    for (auto& rule : faults_) {
        if (rule.remaining == 0 || !endsWith(path, rule.suffix)) continue;
        if (rule.remaining > 0) --rule.remaining;
        return rule.fault;
    }
    return std::nullopt;
}

// Returns true when released and false when the server is stopping, in which case the caller
// should give up its reply.
bool SampleServer::stallUntilReleased() {
    std::unique_lock lock(mutex_);
    stallCv_.wait(lock, [this] { return stopping_ || stallsReleased_; });
    return !stopping_;
}

// Reached only once content has been found, so a 404 for a missing file uses up no fault.
// Throttling covers /res/ alone and gives way to a fault.
void SampleServer::serveContent(const httplib::Request& req, httplib::Response& res, std::string content,
                                const std::string& contentType) {
    const auto fault = takeFault(req.path);
    if (!fault) {
        if (options_.throttleBytesPerSecond > 0 && req.path.starts_with("/res/"))
            serveThrottled(res, std::move(content), contentType);
        else
            res.set_content(std::move(content), contentType.c_str());
        return;
    }
    switch (*fault) {
    case Fault::Status500:
        res.status = 500;
        res.set_content("{\"code\":\"500\",\"message\":\"sample server fault\",\"data\":null}", "application/json");
        return;
    case Fault::Status404:
        res.status = 404;
        res.set_content("not found", "text/plain");
        return;
    case Fault::ShortBody:
        // Cut before the response is built, so the announced length matches the shortened body:
        // 101 bytes become a complete reply of 50. The two faults below announce the full length
        // instead and break off or pause halfway.
        content.resize(content.size() / 2);
        res.set_content(std::move(content), contentType.c_str());
        return;
    case Fault::CloseMidBody:
    case Fault::Stall: {
        const bool stall = *fault == Fault::Stall;
        // The library calls the provider after this handler has returned, so the body is shared
        // with the lambda to outlive it.
        auto body = std::make_shared<std::string>(std::move(content));
        const size_t half = body->size() / 2;
        res.set_content_provider(
            body->size(), contentType.c_str(),
            [this, body, half, stall](size_t offset, size_t, httplib::DataSink& sink) {
                // The library calls again with the offset advanced by what was written. For 100
                // bytes, the first call sends 0 to 49 and the next, at offset 50, closes the
                // connection or waits for the release before sending the rest.
                if (offset < half) {
                    sink.write(body->data() + offset, half - offset);
                    return true;
                }
                if (!stall || !stallUntilReleased()) return false;  // closes the connection mid-body
                sink.write(body->data() + offset, body->size() - offset);
                return true;
            });
        return;
    }
    }
}

void SampleServer::serveThrottled(httplib::Response& res, std::string content, const std::string& contentType) {
    static constexpr size_t kChunk = 4096;
    // The time one chunk should take: at 8192 bytes per second, half a second. The last, shorter
    // chunk waits just as long, so 10000 bytes take three pauses, 1.5 seconds, and the real rate
    // stays at or below the limit.
    const auto pause = std::chrono::duration<double>(double(kChunk) / options_.throttleBytesPerSecond);
    auto body = std::make_shared<std::string>(std::move(content));
    res.set_content_provider(body->size(), contentType.c_str(),
                             [body, pause](size_t offset, size_t, httplib::DataSink& sink) {
        const size_t n = std::min(kChunk, body->size() - offset);
        sink.write(body->data() + offset, n);
        std::this_thread::sleep_for(pause);
        return true;
    });
}

// The captured group of the first two patterns is the path below the site's root, which their
// handlers read as matches[1]. PUT takes any path, as the object key is part of it.
void SampleServer::route() {
    server_->Get(R"(/res/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
        record(req);
        serveResource(req, res);
    });
    server_->Get(R"(/cdn/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
        record(req);
        serveSecondSite(req, res);
    });
    server_->Put(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        record(req);
        servePut(req, res);
    });
    auto api = [this](const httplib::Request& req, httplib::Response& res) {
        record(req);
        serveWebApi(req, res);
    };
    server_->Get(R"(/(open|auth)/.*)", api);
    server_->Post(R"(/(open|auth)/.*)", api);
}

void SampleServer::serveWebApi(const httplib::Request& req, httplib::Response& res) {
    // An override comes before all other sources and is sent as it is, without the placeholder
    // replacement below. It is counted down even if serveContent then answers with a fault.
    if (auto reply = takeReply(req.path)) {
        serveContent(req, res, std::move(*reply), "application/json;charset=utf-8");
        return;
    }
    if (endsWith(req.path, "/sensitivewd/newFilter")) {
        serveContent(req, res, sensitiveWordReply(req.get_param_value("wd")), "application/json;charset=utf-8");
        return;
    }
    // The leading slash is dropped because below() refuses absolute paths. A request for
    // /open/v4/list?pageNum=2 is answered from webapi/open/v4/list/pageNum=2.json if that exists,
    // otherwise from webapi/open/v4/list.json.
    auto file = below(fs::path(options_.samplesDir) / "webapi", req.path.substr(1) + ".json");
    if (auto folder = below(fs::path(options_.samplesDir) / "webapi", req.path.substr(1))) {
        std::string query;
        // Built from the parsed parameters, so values are compared decoded, and the fields of a
        // form-encoded POST can choose a reply too.
        for (const auto& [key, value] : req.params) query += (query.empty() ? "" : "&") + key + "=" + value;
        if (auto chosen = replyForQuery(*folder, query)) file = chosen;
    }
    auto text = file ? readFile(*file) : std::nullopt;
    if (!text) {
        res.status = 404;
        res.set_content("{\"code\":\"404\",\"message\":\"no such endpoint\",\"data\":null}", "application/json");
        return;
    }
    // The port may be picked only at start, so sample replies hold placeholders for links that
    // lead back to this server.
    replaceAll(*text, "${BASE}", baseUrl());
    replaceAll(*text, "${PORT}", std::to_string(port_));
    serveContent(req, res, std::move(*text), "application/json;charset=utf-8");
}

// The sensitive-word check: each word of the sample list in the checked message is masked with one '*' per
// character and counted.
std::string SampleServer::sensitiveWordReply(const std::string& wd) const {
    // With exceptions off, malformed input parses to a discarded value that is not an object, and
    // the message is then taken as empty.
    auto query = nlohmann::json::parse(wd, nullptr, false);
    std::string message = query.is_object() && query.value("message", nlohmann::json()).is_string()
                              ? query["message"].get<std::string>()
                              : std::string();
    auto words = nlohmann::json::parse(
        readFile(fs::path(options_.samplesDir) / "webapi/open/v4/sensitivewd/words.json").value_or("[]"), nullptr,
        false);
    int badCount = 0;
    for (const auto& w : words.is_array() ? words : nlohmann::json::array()) {
        const std::string word = w.get<std::string>();
        std::string mask;
        // Counts the UTF-8 bytes that are not continuation bytes (10xxxxxx), so a two-byte letter
        // such as é (C3 A9) gives one '*'.
        for (size_t i = 0; i < word.size(); ++i)
            if ((static_cast<unsigned char>(word[i]) & 0xC0) != 0x80) mask += '*';
        // The search goes on after the mask, so a listed word of asterisks can't match its own
        // mask for ever; an empty word is skipped because it would match at every position. For
        // the word "ab", "abab" becomes "****" with a count of 2.
        for (size_t at = message.find(word); !word.empty() && at != std::string::npos;
             at = message.find(word, at + mask.size())) {
            message.replace(at, word.size(), mask);
            ++badCount;
        }
    }
    nlohmann::json reply = {{"code", "200"}, {"message", "success"},
                            {"data", {{"result", nlohmann::json{{"message", message}}.dump()}, {"badCount", badCount}}}};
    return reply.dump();
}

void SampleServer::serveResource(const httplib::Request& req, httplib::Response& res) {
    const std::string relative = req.matches[1];
    const std::string name = fs::path(relative).filename().string();
    std::optional<std::string> content;
    {
        // The lock covers only the lookup: serveContent takes the same mutex for its faults and
        // may stall for long.
        std::lock_guard lock(mutex_);
        auto it = overrides_.find(name);
        if (it != overrides_.end()) content = it->second;
    }
    if (!content) {
        auto file = below(fs::path(options_.environmentDir) / "res", relative);
        if (file) content = readFile(*file);
    }
    if (!content) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        return;
    }
    serveContent(req, res, std::move(*content), contentTypeFor(relative));
}

void SampleServer::serveSecondSite(const httplib::Request& req, httplib::Response& res) {
    const std::string relative = req.matches[1];
    std::optional<std::string> content;
    // The environment's own files come before the shared samples; a file that can't be read in the
    // first root is looked for in the second.
    const fs::path roots[] = {fs::path(options_.environmentDir) / "cdn", fs::path(options_.samplesDir) / "cdn"};
    for (const auto& root : roots) {
        if (auto file = below(root, relative); file && (content = readFile(*file))) break;
    }
    if (!content) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        return;
    }
    serveContent(req, res, std::move(*content), contentTypeFor(relative));
}

void SampleServer::servePut(const httplib::Request& req, httplib::Response& res) {
    // Decided before the store sees the request, so a failed upload leaves no object for
    // storedObject() to return. Any fault other than Stall gives the same immediate 500 here.
    if (const auto fault = takeFault(req.path)) {
        // A faulty store keeps nothing: it fails at once, or (a stall) answers nothing until released.
        if (*fault == Fault::Stall) stallUntilReleased();
        res.status = 500;
        res.set_content("<Error><Code>InternalError</Code><Message>sample store fault</Message></Error>",
                        "application/xml");
        return;
    }
    auto verdict = store_->handle(engine::testing::ObjectStoreVerifier::Request::from(req));
    res.status = verdict.status;
    for (const auto& [name, value] : verdict.headers) res.set_header(name, value);
    if (!verdict.body.empty()) res.set_content(verdict.body, "application/xml");
}

}  // namespace avm::tools
