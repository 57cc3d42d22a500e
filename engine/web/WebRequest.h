#pragma once
// A web request: what to send and where the reply goes. send() starts it asynchronously and returns the
// operation to await or poll; perform() is the blocking form for the calling thread.
//
//   auto op = engine::WebRequest::get(url).header("kp-token", token).send();
//   co_await op;                                     // inside a routine (or op->onCompleted(...))
//   if (op->result().outcome == engine::WebOutcome::Success) use(op->result().text());
//
// The address is made address-safe (blanks, control bytes and non-ASCII escaped) and otherwise sent as
// written; use engine::text::escapeQueryValue for outside text in a query. "file://" addresses read local files.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/web/HttpTypes.h"
#include "engine/web/WebResult.h"

namespace engine {

class WebOperation;  // engine/web/WebOperation.h

enum class DownloadTarget { Memory, File, Texture, Audio };

// Blocking exchanges get these limits unless the request sets its own; asynchronous ones have none.
inline const WebTimeouts kBlockingTimeouts{std::chrono::seconds(30), 1, std::chrono::seconds(60)};

class WebRequest {
public:
    static WebRequest get(std::string_view url) { return WebRequest(HttpMethod::Get, url); }
    static WebRequest post(std::string_view url) { return WebRequest(HttpMethod::Post, url); }
    static WebRequest put(std::string_view url) { return WebRequest(HttpMethod::Put, url); }
    static WebRequest head(std::string_view url) { return WebRequest(HttpMethod::Head, url); }
    WebRequest(HttpMethod method, std::string_view url);

    WebRequest& header(std::string name, std::string value);
    // A body of these bytes (possibly empty). Without a call the request carries no body at all.
    WebRequest& body(std::vector<std::uint8_t> bytes);
    WebRequest& body(std::string_view text);
    WebRequest& range(std::int64_t first, std::int64_t last);  // inclusive bounds
    WebRequest& timeouts(WebTimeouts limits);  // connect and low-speed limits for this request
    // Where a success body goes (Memory by default). A file is written as it arrives; after a failure the
    // partial file is left for the caller to delete.
    WebRequest& toFile(std::string path);
    WebRequest& toTexture(bool readable = true);
    WebRequest& toAudio(AudioType type = AudioType::Unknown);  // Unknown: by the address's extension

    HttpMethod method() const { return transfer_.method; }
    const std::string& url() const { return transfer_.url; }
    const TransferRequest& transfer() const { return transfer_; }
    DownloadTarget target() const { return target_; }

    // Starts the exchange; main thread only. The caller keeps the operation: dropping the last reference
    // aborts it.
    [[nodiscard]] std::shared_ptr<WebOperation> send() const;
    // The exchange on the calling thread, any thread for text, bytes and files (pictures and sounds become
    // engine assets, which belong to the main thread).
    WebResult perform() const;

private:
    friend class WebOperation;
    TransferRequest transfer_;
    bool timeoutsSet_ = false;
    DownloadTarget target_ = DownloadTarget::Memory;
    bool readableTexture_ = true;
    AudioType audioType_ = AudioType::Unknown;
};

}  // namespace engine

namespace engine {

// Blocking helpers on the calling thread, with kBlockingTimeouts unless given others.
// The length a server announces for the address (a HEAD request), or -1 when it announces none or fails.
std::int64_t webContentLength(std::string_view url, const WebTimeouts& limits = kBlockingTimeouts);
// Streams the body into `path` as it arrives.
WebResult webDownloadToFile(std::string_view url, const std::string& path, const WebTimeouts& limits = kBlockingTimeouts);

}  // namespace engine
