#include "engine/objstore/ObjectStoreClient.h"

#include <mutex>

#include "engine/objstore/HttpObjectStoreClient.h"

namespace engine {
namespace {

std::mutex& factoryMutex() {
    static std::mutex m;
    return m;
}

ObjectStoreClient::Factory& factorySlot() {
    static ObjectStoreClient::Factory factory;
    return factory;
}

}  // namespace

std::unique_ptr<ObjectStoreClient> ObjectStoreClient::create(const std::string& endpoint,
                                                             const ObjectStoreCredentials& credentials) {
    Factory factory;
    {
        std::lock_guard lock(factoryMutex());
        factory = factorySlot();
    }
    if (factory) return factory(endpoint, credentials);
    return std::make_unique<HttpObjectStoreClient>(endpoint, credentials);
}

ObjectStoreClient::Factory ObjectStoreClient::installFactory(Factory factory) {
    std::lock_guard lock(factoryMutex());
    return std::exchange(factorySlot(), std::move(factory));
}

}  // namespace engine
