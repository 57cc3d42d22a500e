#include "engine/web/WebOperation.h"

#include <cassert>
#include <fstream>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/image/ImageCodec.h"
#include "engine/resources/AssetStore.h"
#include "engine/time/MainThreadQueue.h"
#include "engine/web/WebActivity.h"
#include "engine/web/WebAudioDecoder.h"

namespace engine {
namespace {

constexpr std::string_view kFileScheme = "file://";

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%20" → " " in a local path; malformed escapes stay as written.
std::string percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            int hi = hexValue(text[i + 1]), lo = hexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// makeResult passes only codes of 400 or more. Unlisted ones fall back by range: 418 gives "Client
// Error", 505 "Server Error".
const char* reasonPhrase(long code) {
    switch (code) {
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 409: return "Conflict";
        case 413: return "Payload Too Large";
        case 416: return "Range Not Satisfiable";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        default: return code < 500 ? "Client Error" : "Server Error";
    }
}

// Reads a "file://" address through the same result shape as a transfer.
TransferResult readLocal(const TransferRequest& request) {
    // Only the address and the download file matter here; method, headers and range play no part.
    TransferResult result;
    const std::string path = percentDecode(std::string_view(request.url).substr(kFileScheme.size()));
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = "Couldn't open file " + path;
        return result;
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Lets makeResult take its success path. A write failure below still wins, because makeResult
    // looks at the error before the status.
    result.status = 200;
    result.received = bytes.size();
    if (request.downloadFile.empty()) {
        result.body = std::move(bytes);
    } else {
        std::ofstream out(request.downloadFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) result.error = "cannot write the download file: " + request.downloadFile;
    }
    return result;
}

bool isLocal(const TransferRequest& request) { return std::string_view(request.url).starts_with(kFileScheme); }

}  // namespace

WebOperation::WebOperation(WebRequest request) : request_(std::move(request)) {}

WebOperation::~WebOperation() {
    if (!isDone()) abort();
}

float WebOperation::progress() const {
    if (isDone()) return 1.0f;
    // An unknown length is -1 and must not reach the division. With 50 of 200 bytes the result is
    // 0.25; the cap covers a reply longer than announced.
    if (result_.total <= 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(result_.received) / static_cast<float>(result_.total));
}

// The operation must already be held by a shared_ptr, since shared_from_this() needs one. started_
// is not cleared again, so an operation runs at most one exchange.
void WebOperation::start() {
    assert(isMainThread() && "web requests are sent from the main thread");
    if (started_) return;
    started_ = true;
    if (Engine::hasCurrent()) activity_ = Engine::current().service<WebActivity>().begin();
    // Weak, so that a pending callback does not keep the operation alive; aborting on the last
    // dropped reference depends on this.
    std::weak_ptr<WebOperation> self = std::static_pointer_cast<WebOperation>(shared_from_this());
    if (isLocal(request_.transfer_)) {
        // Left to the main thread's queue, so that the caller can add listeners before the file
        // completes the operation.
        MainThreadQueue::instance().post([self] {
            if (auto op = self.lock(); op && !op->aborted_) op->completed(readLocal(op->request_.transfer_));
        });
        return;
    }
    // Kept for abort(): transferId_ belongs to the transport that issued it, and another one may
    // be installed in the meantime.
    transport_ = WebTransport::current();
    WebTransport::Callbacks callbacks;
    callbacks.progress = [self](const TransferProgress& progress) {
        if (auto op = self.lock()) op->progressed(progress);
    };
    callbacks.complete = [self](TransferResult&& transfer) {
        if (auto op = self.lock()) op->completed(std::move(transfer));
    };
    transferId_ = transport_->start(request_.transfer_, std::move(callbacks));
}

void WebOperation::abort() {
    if (aborted_ || isDone()) return;
    // Set first, so that a callback arriving during the steps below is ignored. complete() is not
    // called on this path.
    aborted_ = true;
    activity_.reset();
    // Null for a local file; there the posted task checks aborted_ itself.
    if (transport_) transport_->abort(transferId_);
    progressListeners_.clear();
}

void WebOperation::onProgress(std::function<void(const TransferProgress&)> listener) {
    progressListeners_.push_back(std::move(listener));
}

void WebOperation::onCompleted(std::function<void(WebOperation&)> listener) {
    AsyncOperation::onCompleted([listener = std::move(listener)](AsyncOperation& op) {
        listener(static_cast<WebOperation&>(op));
    });
}

void WebOperation::progressed(const TransferProgress& progress) {
    if (aborted_ || isDone()) return;
    // Stored before the listeners run, so that progress() already agrees with the report they get.
    result_.received = progress.received;
    result_.total = progress.total;
    auto listeners = progressListeners_;  // a listener may add another
    for (auto& listener : listeners) listener(progress);
}

void WebOperation::completed(TransferResult&& transfer) {
    if (aborted_ || isDone()) return;
    // makeResult builds a fresh result that knows only Content-Length. The length from the
    // progress reports is saved to fill in when that header is absent or unreadable.
    const auto total = result_.total;
    result_ = makeResult(request_, std::move(transfer));
    if (result_.total < 0) result_.total = total;
    auto keep = shared_from_this();  // a listener may drop the last outside reference
    // Released before complete(), so listeners no longer find this request counted as in flight.
    activity_.reset();
    complete();
}

WebResult WebOperation::makeResult(const WebRequest& request, TransferResult&& transfer) {
    WebResult r;
    r.done = true;
    r.responseCode = transfer.status;
    r.headers = std::move(transfer.headers);
    r.body = std::move(transfer.body);
    r.received = transfer.received;
    if (auto length = findHeader(r.headers, "Content-Length")) {
        // stoll throws on text that is no number or is out of range; total then stays -1.
        try {
            r.total = std::stoll(*length);
        } catch (...) {
        }
    }
    // Tested before the status, so a transfer that broke off after a 200 or 404 still counts as a
    // network error.
    if (!transfer.error.empty()) {
        r.outcome = WebOutcome::NetworkError;
        r.error = std::move(transfer.error);
        return r;
    }
    if (transfer.status >= 400) {
        r.outcome = WebOutcome::HttpError;
        // The protocol version is fixed text: a 404 reads "HTTP/1.1 404 Not Found" whatever the
        // exchange used.
        r.error = "HTTP/1.1 " + std::to_string(transfer.status) + " " + reasonPhrase(transfer.status);
        return r;
    }
    r.outcome = WebOutcome::Success;
    switch (request.target_) {
        case DownloadTarget::Memory:
        case DownloadTarget::File: break;
        case DownloadTarget::Texture: {
            auto texture = decodeImage(r.body);
            if (!texture) {
                r.outcome = WebOutcome::DataError;
                r.error = "the picture could not be decoded";
                break;
            }
            if (!request.readableTexture_) texture->apply(true);
            // Needs a current engine, which the memory and file targets do not.
            r.texture = Engine::current().assets().add(std::move(texture));
            break;
        }
        case DownloadTarget::Audio: {
            // A type set on the request wins over the address's extension.
            r.audioType = request.audioType_ != AudioType::Unknown ? request.audioType_ : audioTypeOf(request.url());
            auto decoder = webAudioDecoder();
            // A missing decoder and one that returns null both end as DataError; only the message
            // tells them apart.
            std::unique_ptr<Asset> clip = decoder ? decoder(r.body, r.audioType, std::string()) : nullptr;
            if (!clip) {
                r.outcome = WebOutcome::DataError;
                r.error = decoder ? "the sound could not be decoded" : "no audio decoder is registered";
                break;
            }
            r.audio = Engine::current().assets().add(std::move(clip));
            break;
        }
    }
    return r;
}

// Takes no WebActivity token, so blocking requests are not counted as in flight.
WebResult WebRequest::perform() const {
    // A copy, so that the default limits do not stick to the request.
    TransferRequest transfer = transfer_;
    if (!timeoutsSet_) transfer.timeouts = kBlockingTimeouts;
    TransferResult result = isLocal(transfer) ? readLocal(transfer) : WebTransport::current()->perform(transfer);
    return WebOperation::makeResult(*this, std::move(result));
}

}  // namespace engine
