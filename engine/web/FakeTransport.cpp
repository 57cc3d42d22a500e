/*
 * Answers requests from a table of routes instead of the network. start() logs the request, picks
 * a reply and parks both in the waiting map; a scheduled closure later takes the entry out, builds
 * the result and runs the callbacks. Removing an entry is thus what cancels a transfer. perform()
 * uses the same log, routes and result builder but answers at once. One recursive mutex guards the
 * shared state, so locked methods can call each other.
 */
#include "engine/web/FakeTransport.h"

#include <fstream>
#include <iterator>

#include "engine/time/MainThreadQueue.h"
#include "engine/text/UrlEncode.h"

namespace engine {
namespace {

// A file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

bool FakeTransport::matches(std::string_view pattern, std::string_view url) {
    if (!pattern.empty() && pattern.back() == '*') return url.starts_with(pattern.substr(0, pattern.size() - 1));
    return pattern == url;
}

void FakeTransport::route(HttpMethod method, std::string pattern, Reply reply) {
    std::lock_guard lock(mutex_);
    routes_.push_back({method, text::escapeAddress(pattern), std::move(reply)});
}

std::vector<FakeTransport::LoggedRequest> FakeTransport::requests() const {
    std::lock_guard lock(mutex_);
    return log_;
}

size_t FakeTransport::count(std::string_view pattern) const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const auto& r : log_) n += matches(pattern, r.url);
    return n;
}

void FakeTransport::clearLog() {
    std::lock_guard lock(mutex_);
    log_.clear();
}

std::vector<WebTransport::Id> FakeTransport::pending() const {
    std::lock_guard lock(mutex_);
    std::vector<Id> ids;
    // Includes replies already scheduled but not yet delivered. Ids rise with each start, so map
    // order is oldest first.
    for (const auto& [id, w] : waiting_) ids.push_back(id);
    return ids;
}

std::vector<WebTransport::Id> FakeTransport::held() const {
    std::lock_guard lock(mutex_);
    std::vector<Id> ids;
    for (const auto& [id, w] : waiting_)
        if (w.held) ids.push_back(id);
    return ids;
}

std::string FakeTransport::urlOf(Id id) const {
    std::lock_guard lock(mutex_);
    auto it = waiting_.find(id);
    return it == waiting_.end() ? std::string() : it->second.request.url;
}

void FakeTransport::release(Id id) {
    std::lock_guard lock(mutex_);
    auto it = waiting_.find(id);
    if (it == waiting_.end() || !it->second.held) return;
    // Clearing the flag makes a second release do nothing, so the reply is scheduled once.
    it->second.held = false;
    schedule(id, it->second.reply.delayFrames);
}

void FakeTransport::releaseMatching(std::string_view pattern) {
    // Walks a copy of the ids, so the loop does not depend on the map staying unchanged.
    for (Id id : held())
        if (matches(pattern, urlOf(id))) release(id);
}

// The caller holds the mutex, since this changes a route's try count.
FakeTransport::Reply FakeTransport::resolve(const TransferRequest& request, bool& failNow) {
    failNow = false;
    // Searched from the newest route back, so a later route overrides an earlier one.
    for (auto it = routes_.rbegin(); it != routes_.rend(); ++it) {
        if (it->method != request.method || !matches(it->pattern, request.url)) continue;
        // With failFirst at 2, the tries count 0 and 1 fail and the third request succeeds. The
        // count belongs to the route, not to a URL.
        failNow = it->tries++ < it->reply.failFirst;
        return it->reply;
    }
    Reply notFound;
    notFound.status = 404;
    notFound.body = "not found";
    return notFound;
}

TransferResult FakeTransport::answer(const TransferRequest& request, const Reply& reply, bool failNow) const {
    TransferResult result;
    if (failNow || reply.fault == Fault::NetworkError) {
        // The status stays 0, as when no response was read.
        result.error = reply.errorText.empty() ? "Couldn't connect to server" : reply.errorText;
        return result;
    }
    result.status = reply.status;
    result.headers = reply.headers;
    std::string body = reply.body;
    if (request.method == HttpMethod::Head) body.clear();
    if (reply.fault == Fault::Close) {
        // A 5-byte body delivers 2 bytes and reports 3 remaining. The status and headers are kept
        // beside the error.
        const size_t sent = body.size() / 2;
        result.error = "transfer closed with " + std::to_string(body.size() - sent) + " bytes remaining to read";
        body.resize(sent);
    }
    result.received = body.size();
    // Error replies stay in memory even when a download file was named.
    if (!request.downloadFile.empty() && reply.status < 400) {
        std::ofstream out(request.downloadFile, std::ios::binary | std::ios::trunc);
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
        if (!out && result.error.empty()) result.error = "cannot write the download file: " + request.downloadFile;
    } else {
        result.body.assign(body.begin(), body.end());
    }
    return result;
}

// Reposts itself until the count runs out: framesLeft of 2 means three posts, the last of which
// delivers.
void FakeTransport::schedule(Id id, int framesLeft) {
    MainThreadQueue::instance().post([this, alive = std::weak_ptr<bool>(alive_), id, framesLeft] {
        // Must come before any member is touched, because the transport may be gone by now.
        if (alive.expired()) return;
        if (framesLeft > 0) return schedule(id, framesLeft - 1);
        Waiting w;
        {
            std::lock_guard lock(mutex_);
            auto it = waiting_.find(id);
            if (it == waiting_.end()) return;  // aborted
            // Moved out under the lock, then answered after it is released, so callbacks run
            // without this closure holding the mutex.
            w = std::move(it->second);
            waiting_.erase(it);
        }
        TransferResult result = answer(w.request, w.reply, w.networkFailure);
        if (result.status != 0 && w.callbacks.progress) {
            // For a dropped connection the total is the full body: 10 bytes give received 5 and
            // total 10.
            auto total = static_cast<std::int64_t>(w.reply.fault == Fault::Close ? w.reply.body.size() : result.received);
            w.callbacks.progress(TransferProgress{result.received, total});
        }
        if (w.callbacks.complete) w.callbacks.complete(std::move(result));
    });
}

WebTransport::Id FakeTransport::start(TransferRequest request, Callbacks callbacks) {
    std::lock_guard lock(mutex_);
    // Logged before the request is moved into the waiting entry below.
    log_.push_back({request.method, request.url, request.headers, request.body, request.range, request.downloadFile});
    const Id id = nextId_++;
    bool failNow = false;
    Reply reply = resolve(request, failNow);
    Waiting& w = waiting_[id];
    w.request = std::move(request);
    w.callbacks = std::move(callbacks);
    w.reply = reply;
    w.networkFailure = failNow;
    // An injected failure wins over the route's fault and hold, and ignores its delay.
    if (failNow) {
        schedule(id, 0);
    } else if (reply.fault == Fault::NeverAnswer) {
        // stays pending until aborted
    } else if (reply.hold) {
        w.held = true;
    } else {
        schedule(id, reply.delayFrames);
    }
    return id;
}

void FakeTransport::abort(Id id) {
    std::lock_guard lock(mutex_);
    // A closure already queued for this id will find no entry and stop.
    waiting_.erase(id);
}

TransferResult FakeTransport::perform(const TransferRequest& request) {
    std::lock_guard lock(mutex_);
    LoggedRequest logged{request.method, request.url, request.headers, request.body, request.range, request.downloadFile};
    // Records the file's contents as the body, so a test can inspect what was uploaded.
    if (!request.uploadFile.empty()) logged.body = readFile(request.uploadFile);
    log_.push_back(std::move(logged));
    bool failNow = false;
    Reply reply = resolve(request, failNow);
    // A blocking call cannot wait for a release, so these replies come back as a timeout. The
    // route's delay plays no part here.
    if (!failNow && (reply.fault == Fault::NeverAnswer || reply.hold)) {
        TransferResult timedOut;
        timedOut.error = "Operation timed out";
        return timedOut;
    }
    return answer(request, reply, failNow);
}

}  // namespace engine
