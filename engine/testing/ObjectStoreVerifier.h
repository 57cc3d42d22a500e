#pragma once
// The test store's side of a signed put: recomputes the signature with the credentials it handed out, checks
// the security token, the Date window and Content-MD5, and keeps the stored objects. The loopback server and
// the sample server answer PUTs with it.
#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/objstore/ObjectStoreSignature.h"

namespace httplib {
struct Request;
}

namespace engine::testing {

class ObjectStoreVerifier {
public:
    struct Request {
        std::string method;
        std::string host;  // "<bucket>.<endpoint host>[:port]"
        std::string path;  // "/" + key
        HttpHeaders headers;
        std::string body;

        // The store's view of a request a loopback HTTP server received.
        static Request from(const httplib::Request& http);
    };
    struct Verdict {
        int status = 200;
        HttpHeaders headers;  // x-oss-request-id on every answer
        std::string body;     // XML with Code and Message on failure
        std::string code;     // the XML Code, empty on success
    };

    explicit ObjectStoreVerifier(ObjectStoreCredentials credentials);

    Verdict handle(const Request& request);

    // The stored bytes of bucket/key.
    std::optional<std::string> object(const std::string& bucket, const std::string& key) const;
    size_t objectCount() const;
    // UTC seconds the Date window is measured from (the system clock by default).
    void setClock(std::function<std::time_t()> clock);
    // How far a request's Date may be from the store's clock.
    static constexpr std::chrono::minutes kDateWindow{15};

private:
    Verdict fail(int status, const std::string& code, const std::string& message);
    std::string nextRequestId();

    ObjectStoreCredentials credentials_;
    std::function<std::time_t()> clock_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> objects_;  // "bucket/key" → bytes
    unsigned counter_ = 0;
};

}  // namespace engine::testing
