#pragma once
// A web request on its way. Progress and completion are delivered on the main thread; abort() stops the
// transfer and guarantees that nothing is delivered afterwards. Dropping the last reference aborts too,
// so a reply never reaches an owner that is gone.
#include <functional>
#include <memory>
#include <vector>

#include "engine/web/WebRequest.h"
#include "engine/web/WebResult.h"
#include "engine/web/WebTransport.h"

namespace engine {

class WebOperation : public std::enable_shared_from_this<WebOperation> {
public:
    explicit WebOperation(WebRequest request);
    ~WebOperation();
    WebOperation(const WebOperation&) = delete;
    WebOperation& operator=(const WebOperation&) = delete;

    const WebRequest& request() const { return request_; }
    bool isDone() const { return result_.done; }
    // 0..1: received / announced length while it runs (0 when unknown), 1 once done.
    float progress() const;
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
    // Turns a transport result into the request's result (also used by the blocking form).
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
    std::vector<std::function<void(WebOperation&)>> completionListeners_;
};

}  // namespace engine
