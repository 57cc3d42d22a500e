#pragma once
// The layer below web requests: moves bytes for them. The app uses CurlTransport; unit tests install a
// FakeTransport with engine::WebTransport::Scope.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/web/HttpTypes.h"

namespace engine {

class WebTransport {
public:
    using Id = std::uint64_t;
    struct Callbacks {
        std::function<void(const TransferProgress&)> progress;
        std::function<void(TransferResult&&)> complete;
    };

    virtual ~WebTransport() = default;

    // Starts an asynchronous transfer. Its callbacks run on the main thread (through MainThreadQueue),
    // progress any number of times, then complete exactly once unless the transfer is aborted.
    virtual Id start(TransferRequest request, Callbacks callbacks) = 0;
    // Stops the transfer. Once abort returns, no callback of it runs and its download file is closed.
    virtual void abort(Id id) = 0;
    // A blocking exchange on the calling thread.
    virtual TransferResult perform(const TransferRequest& request) = 0;

    // The transport web requests use; a CurlTransport is made on first use unless one was installed.
    static std::shared_ptr<WebTransport> current();
    static std::shared_ptr<WebTransport> install(std::shared_ptr<WebTransport> transport);

    // Installs a transport for a scope (a test) and puts the previous one back after it.
    class Scope {
    public:
        explicit Scope(std::shared_ptr<WebTransport> transport) : previous_(install(std::move(transport))) {}
        ~Scope() { install(std::move(previous_)); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    private:
        std::shared_ptr<WebTransport> previous_;
    };
};

}  // namespace engine
