#pragma once
// Puts local files into a bucket of the cloud object store. Clients are made from an endpoint and temporary
// credentials through create(), so tests can install a factory that makes fakes (FakeObjectStore).
//
//   auto client = engine::ObjectStoreClient::create(endpoint, {id, secret, token});
//   std::string requestId = client->putObject(bucket, "videos/20240129/7_1706500000.mp4", path);  // blocking
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/objstore/ObjectStoreSignature.h"

namespace engine {

// A failed put; what() is a readable message (the service's or the transport's), never a credential.
class ObjectStoreError : public std::runtime_error {
public:
    explicit ObjectStoreError(const std::string& message) : std::runtime_error(message) {}
};

class ObjectStoreClient {
public:
    virtual ~ObjectStoreClient() = default;
    // One blocking upload of the file under `key`; returns the service's request id or throws ObjectStoreError.
    virtual std::string putObject(const std::string& bucket, const std::string& key, const std::string& localFile) = 0;

    using Factory = std::function<std::unique_ptr<ObjectStoreClient>(const std::string& endpoint,
                                                                    const ObjectStoreCredentials& credentials)>;
    // A client of the installed factory (by default an HttpObjectStoreClient).
    static std::unique_ptr<ObjectStoreClient> create(const std::string& endpoint, const ObjectStoreCredentials& credentials);
    // Returns the previous factory; an empty factory restores the default.
    static Factory installFactory(Factory factory);
};

}  // namespace engine
