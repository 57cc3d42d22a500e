#pragma once
// In-memory transport for unit tests: routes by method and URL pattern, failure injection, holding and
// releasing in any order, and a log of every request. Deliveries go through MainThreadQueue like the real
// transport's, so a reply arrives in a later frame (one frame, plus the route's delay).
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/web/WebTransport.h"

namespace engine {

class FakeTransport : public WebTransport {
public:
    enum class Fault {
        None,
        NetworkError,  // no response at all
        Close,         // the connection drops halfway through the body
        NeverAnswer,   // the transfer stays pending until aborted
    };
    struct Reply {
        long status = 200;
        std::string body;
        HttpHeaders headers;
        int delayFrames = 0;  // extra frames before the reply arrives
        Fault fault = Fault::None;
        int failFirst = 0;    // the first k tries end in a network error
        bool hold = false;    // wait for release()
        std::string errorText = "Couldn't connect to server";

        static Reply ok(std::string body = {}) { return withStatus(200, std::move(body)); }
        static Reply withStatus(long code, std::string body = {}) {
            Reply r;
            r.status = code;
            r.body = std::move(body);
            return r;
        }
        static Reply failing(Fault fault, std::string body = {}) {
            Reply r;
            r.fault = fault;
            r.body = std::move(body);
            return r;
        }
        Reply& header(std::string name, std::string value) {
            headers.emplace_back(std::move(name), std::move(value));
            return *this;
        }
        Reply& delay(int frames) {
            delayFrames = frames;
            return *this;
        }
        Reply& failingFirst(int tries) {
            failFirst = tries;
            return *this;
        }
        Reply& held() {
            hold = true;
            return *this;
        }
    };
    struct LoggedRequest {
        HttpMethod method;
        std::string url;
        HttpHeaders headers;
        std::optional<std::vector<std::uint8_t>> body;
        std::optional<ByteRange> range;
        std::string downloadFile;
        std::string bodyText() const { return body ? std::string(body->begin(), body->end()) : std::string(); }
    };

    // A pattern is a full URL, or a prefix followed by '*' (made address-safe like request URLs). The
    // latest matching route wins; an unrouted request gets 404.
    void route(HttpMethod method, std::string pattern, Reply reply);
    void route(std::string pattern, Reply reply) { route(HttpMethod::Get, std::move(pattern), std::move(reply)); }

    std::vector<LoggedRequest> requests() const;
    size_t count(std::string_view pattern) const;  // requests whose URL matches
    void clearLog();

    // Transfers that wait for release (hold) or never answer, oldest first.
    std::vector<Id> pending() const;
    std::vector<Id> held() const;
    // Lets a held transfer answer; by id, or all whose URL matches.
    void release(Id id);
    void releaseMatching(std::string_view pattern);
    std::string urlOf(Id id) const;

    Id start(TransferRequest request, Callbacks callbacks) override;
    void abort(Id id) override;
    TransferResult perform(const TransferRequest& request) override;

private:
    struct Route {
        HttpMethod method;
        std::string pattern;
        Reply reply;
        int tries = 0;
    };
    struct Waiting {
        TransferRequest request;
        Callbacks callbacks;
        Reply reply;
        bool networkFailure = false;
        bool held = false;
    };
    static bool matches(std::string_view pattern, std::string_view url);
    // The reply for a request, counting the try; `failNow` tells a failFirst try.
    Reply resolve(const TransferRequest& request, bool& failNow);
    TransferResult answer(const TransferRequest& request, const Reply& reply, bool failNow) const;
    void schedule(Id id, int framesLeft);

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // queued deliveries check it
    mutable std::recursive_mutex mutex_;
    std::vector<Route> routes_;
    std::vector<LoggedRequest> log_;
    std::map<Id, Waiting> waiting_;
    Id nextId_ = 1;
};

}  // namespace engine
