/*
 * Keeps one process-wide transport behind a mutex.
 */
#include "engine/web/WebTransport.h"

#include <mutex>

#include "engine/web/CurlTransport.h"

namespace engine {
namespace {

std::mutex& transportMutex() {
    static std::mutex m;
    return m;
}

// Callers hold transportMutex() for as long as they use the reference.
std::shared_ptr<WebTransport>& slot() {
    static std::shared_ptr<WebTransport> transport;
    return transport;
}

}  // namespace

std::shared_ptr<WebTransport> WebTransport::current() {
    std::lock_guard lock(transportMutex());
    if (!slot()) slot() = std::make_shared<CurlTransport>();
    return slot();
}

std::shared_ptr<WebTransport> WebTransport::install(std::shared_ptr<WebTransport> transport) {
    std::lock_guard lock(transportMutex());
    // Installing null empties the slot, so the next current() makes a new CurlTransport.
    return std::exchange(slot(), std::move(transport));
}

}  // namespace engine
