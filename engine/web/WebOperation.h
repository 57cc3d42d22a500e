#pragma once
// A web request on its way: an AsyncOperation, so routines await it (co_await op) and code may poll it.
// Progress and completion are delivered on the main thread; abort() stops the transfer and guarantees that
// nothing is delivered afterwards. Dropping the last reference aborts too, so a reply never reaches an owner
// that is gone.
//
//   auto op = WebRequest::get(url).toTexture().send();
//   op->onCompleted([](WebOperation& done) { if (done.result().succeeded()) show(done.result().texture); });
#include <functional>
#include <memory>
#include <vector>

#include "engine/time/AsyncOperation.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebResult.h"
#include "engine/web/WebTransport.h"

namespace engine {

class WebOperation : public AsyncOperation {
public:
    explicit WebOperation(WebRequest request);
    ~WebOperation() override;

    const WebRequest& request() const { return request_; }
    // 0..1: received / announced length while it runs (0 when unknown), 1 once done.
    float progress() const override;
    const WebResult& result() const { return result_; }
    WebResult& result() { return result_; }

    void abort();
    bool aborted() const { return aborted_; }

    // Called on the main thread for every progress report.
    void onProgress(std::function<void(const TransferProgress&)> listener);
    // Called once on the main thread when the operation is done; at once when it already is.
    void onCompleted(std::function<void(WebOperation&)> listener);

    // Starts the exchange (WebRequest::send calls it).
    void start();
    // Turns a transport result into the request's result (also used by the blocking form). Pictures and
    // sounds become assets of the current engine.
    static WebResult makeResult(const WebRequest& request, TransferResult&& transfer);

private:
    void progressed(const TransferProgress& progress);
    void completed(TransferResult&& transfer);

    WebRequest request_;
    WebResult result_;
    std::shared_ptr<WebTransport> transport_;
    WebTransport::Id transferId_ = 0;
    bool started_ = false;
    bool aborted_ = false;
    std::vector<std::function<void(const TransferProgress&)>> progressListeners_;
    std::shared_ptr<void> activity_;  // counts this request as in flight for the engine's idle check
};

}  // namespace engine
