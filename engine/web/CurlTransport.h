#pragma once
// The real transport: one worker thread runs libcurl's multi interface for every asynchronous transfer;
// blocking exchanges run on the caller's thread. Redirects are followed (http and https only) and TLS
// peers are verified.
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/web/WebTransport.h"

namespace engine {

class CurlTransport : public WebTransport {
public:
    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    Id start(TransferRequest request, Callbacks callbacks) override;
    void abort(Id id) override;
    TransferResult perform(const TransferRequest& request) override;

    struct Delivery;  // the main-thread side of one transfer
    struct Transfer;  // the worker side

private:
    struct Command {
        Id id = 0;
        std::unique_ptr<Transfer> add;  // null: remove the transfer `id`
        std::shared_ptr<std::promise<void>> done;
    };
    void run();
    void post(Command command);
    void finish(Transfer& transfer);

    std::mutex mutex_;
    std::deque<Command> commands_;
    bool stopping_ = false;
    void* multi_ = nullptr;
    std::unordered_map<Id, std::unique_ptr<Transfer>> running_;  // worker thread only
    // Main thread only; shared with queued completions, which may outlive the transport.
    using Deliveries = std::unordered_map<Id, std::shared_ptr<Delivery>>;
    std::shared_ptr<Deliveries> deliveries_ = std::make_shared<Deliveries>();
    Id nextId_ = 1;
    std::thread worker_;
};

}  // namespace engine
