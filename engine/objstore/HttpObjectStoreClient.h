#pragma once
// The real client: a signed PUT per file, blocking on the calling thread through the web transport.
#include <ctime>
#include <functional>

#include "engine/objstore/ObjectStoreClient.h"
#include "engine/web/HttpTypes.h"

namespace engine {

class HttpObjectStoreClient : public ObjectStoreClient {
public:
    struct Settings {
        bool useTls = true;  // tests talk plain HTTP to their loopback store
        // A stalled network must not freeze the caller: give up on a slow connect or a crawling transfer.
        WebTimeouts timeouts{std::chrono::seconds(15), 1024, std::chrono::seconds(30)};
        std::function<std::time_t()> clock;  // UTC seconds for the Date header; the system clock when empty
    };

    // The endpoint may come with or without "http://" or "https://"; only its host (and port) is used.
    HttpObjectStoreClient(const std::string& endpoint, ObjectStoreCredentials credentials);
    HttpObjectStoreClient(const std::string& endpoint, ObjectStoreCredentials credentials, Settings settings);

    std::string putObject(const std::string& bucket, const std::string& key, const std::string& localFile) override;
    // The address a put of `key` goes to.
    std::string objectUrl(const std::string& bucket, const std::string& key) const;

private:
    std::string host_;
    ObjectStoreCredentials credentials_;
    Settings settings_;
};

}  // namespace engine
