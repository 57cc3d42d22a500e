#pragma once
// A stand-in object store for unit tests: while it lives, ObjectStoreClient::create makes clients that record
// every put (bucket, key, the file's bytes, the client's endpoint and credentials) and can be told to fail.
#include <memory>
#include <string>
#include <vector>

#include "engine/objstore/ObjectStoreClient.h"

namespace engine {

class FakeObjectStore {
public:
    struct Put {
        std::string endpoint;
        ObjectStoreCredentials credentials;
        std::string bucket;
        std::string key;
        std::string bytes;
    };

    FakeObjectStore();   // installs its factory
    ~FakeObjectStore();  // puts the previous factory back
    FakeObjectStore(const FakeObjectStore&) = delete;
    FakeObjectStore& operator=(const FakeObjectStore&) = delete;

    // The next `count` puts throw ObjectStoreError(message); negative: every put.
    void failNext(int count, std::string message);
    const std::vector<Put>& puts() const;
    int clientsMade() const;

    struct State;

private:
    std::shared_ptr<State> state_;
    ObjectStoreClient::Factory previous_;
};

}  // namespace engine
