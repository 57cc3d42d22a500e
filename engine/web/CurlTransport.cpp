/*
 * Moves HTTP transfers with libcurl, either on one worker thread that drives a multi handle or
 * directly on the caller's thread. An asynchronous request becomes a command in a locked queue;
 * the worker configures an easy handle for it, and curl's callbacks fill the Transfer. Progress
 * and completion go back through MainThreadQueue, where the shared Delivery decides whether a
 * callback still runs. Both routes share the same setup, callbacks and final step, so results look
 * alike. The mutex guards only the command queue and the stop flag; the other state belongs to one
 * thread, is atomic, or is handed over.
 */
#include "engine/web/CurlTransport.h"

#include <curl/curl.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>

#include "engine/time/MainThreadQueue.h"

namespace engine {

// Shared by the main thread and the worker, and kept alive by queued closures after the Transfer
// is gone. The atomics are the fields both threads touch while a transfer runs.
struct CurlTransport::Delivery {
    Callbacks callbacks;
    bool aborted = false;  // main thread only
    // Progress is coalesced: the worker stores the latest figures, and at most one report waits in the
    // main-thread queue; it delivers whatever is latest when it runs.
    std::atomic<std::uint64_t> received{0};
    std::atomic<std::int64_t> total{-1};
    std::atomic<bool> progressQueued{false};
    std::uint64_t delivered = 0;  // main thread only

    void deliverProgress() {
        // Cleared before the figures are read. If the worker stores new figures after this, it
        // either queues another report or they are seen by the loads below; clearing it last could
        // lose the final update.
        progressQueued = false;
        const TransferProgress p{received.load(), total.load()};
        // Several updates may collapse into one report, so a report whose byte count was already
        // delivered is dropped.
        if (aborted || p.received == delivered || !callbacks.progress) return;
        delivered = p.received;
        callbacks.progress(p);
    }
};

// One easy handle and everything its callbacks write into. Owned by the worker (or by perform's frame).
struct CurlTransport::Transfer {
    Id id = 0;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    TransferRequest request;
    TransferResult result;
    std::FILE* download = nullptr;
    std::FILE* upload = nullptr;
    size_t uploadOffset = 0;
    bool fileFailed = false;
    // curl writes into this buffer through a raw pointer, so it lives beside the handle and must
    // stay at the same address while the handle exists.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::shared_ptr<Delivery> delivery;  // null for blocking exchanges
    std::uint64_t lastReported = 0;

    // The handle goes first because it still refers to the header list and the error buffer.
    // Destroying an aborted Transfer is also what closes its partial file.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
        closeFiles();
    }
    void closeFiles() {
        if (download) std::fclose(download);
        if (upload) std::fclose(upload);
        // Nulling the pointers makes a second call harmless: complete() closes the files and the
        // destructor calls this again.
        download = upload = nullptr;
    }
    // Gives 0 until a response code has been read.
    long status() const {
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        return code;
    }
    bool toFile() const { return !request.downloadFile.empty(); }
};

namespace {

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

void ensureCurlGlobal() {
    // A function-local static is initialised once, even if several threads arrive here together.
    static CurlGlobal global;
}

size_t onWrite(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<CurlTransport::Transfer*>(user);
    const size_t n = size * count;
    const long status = t.status();
    // An error page never goes into the destination file: it is kept in memory for the caller to read.
    if (t.toFile() && status < 400) {
        // Opened on the first successful body bytes, so a transfer that fails earlier leaves an
        // existing file untouched.
        if (!t.download) t.download = std::fopen(t.request.downloadFile.c_str(), "wb");
        if (!t.download || std::fwrite(data, 1, n, t.download) != n) {
            // Lets complete() name the file in place of curl's general write error.
            t.fileFailed = true;
            return 0;  // stops the transfer with a write error
        }
    } else {
        t.result.body.insert(t.result.body.end(), data, data + n);
    }
    t.result.received += n;
    return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<CurlTransport::Transfer*>(user);
    const size_t n = size * count;
    std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
        // The result therefore ends up with the headers of the last response only.
        t.result.headers.clear();  // a new response after a redirect or 100-continue
        return n;
    }
    auto colon = line.find(':');
    // Skips lines that are not fields, such as the blank line ending the header block.
    if (colon == std::string_view::npos) return n;
    auto trim = [](std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.remove_suffix(1);
        return s;
    };
    t.result.headers.emplace_back(std::string(trim(line.substr(0, colon))), std::string(trim(line.substr(colon + 1))));
    return n;
}

// Feeds a PUT body to curl from the open file if there is one, otherwise from memory. Returning 0
// tells curl that the body has ended.
size_t onRead(char* buffer, size_t size, size_t count, void* user) {
    auto& t = *static_cast<CurlTransport::Transfer*>(user);
    const size_t room = size * count;
    if (t.upload) return std::fread(buffer, 1, room, t.upload);
    const auto& body = *t.request.body;
    // With a 10-byte body, offset 8 and room for 64, this copies 2 bytes; the next call copies 0.
    const size_t n = std::min(room, body.size() - t.uploadOffset);
    std::memcpy(buffer, body.data() + t.uploadOffset, n);
    t.uploadOffset += n;
    return n;
}

// Publishes the latest figures and queues a report unless one is waiting already.
void reportProgress(CurlTransport::Transfer& t) {
    // Blocking exchanges have no delivery, and an unchanged byte count needs no report. curl calls
    // the progress function even when nothing has moved.
    if (!t.delivery || t.result.received == t.lastReported) return;
    t.lastReported = t.result.received;
    curl_off_t total = -1;
    curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    t.delivery->total = total < 0 ? -1 : static_cast<std::int64_t>(total);
    t.delivery->received = t.result.received;
    // If the flag was already set, the waiting report will pick up the figures just stored, so the
    // queue does not grow with each chunk.
    if (t.delivery->progressQueued.exchange(true)) return;
    MainThreadQueue::instance().post([delivery = t.delivery] { delivery->deliverProgress(); });
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    reportProgress(*static_cast<CurlTransport::Transfer*>(user));
    // Any other value could make curl abort the transfer.
    return 0;
}

// Sets the easy handle up for the request; false when the request cannot be expressed.
bool configure(CurlTransport::Transfer& t, std::string& error) {
    const auto& r = t.request;
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    // Keeps curl from using signals for timeouts, which is unsuitable in a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    // Lets run() get from a finished easy handle back to its Transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onWrite);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, t.delivery ? 0L : 1L);
    if (r.timeouts.connect.count() > 0)
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.timeouts.connect.count()));
    // Both values must be positive; with either at zero, no low-speed limit is set.
    if (r.timeouts.lowSpeedBytesPerSecond > 0 && r.timeouts.lowSpeedTime.count() > 0) {
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, r.timeouts.lowSpeedBytesPerSecond);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(r.timeouts.lowSpeedTime.count()));
    }
    if (r.range) {
        // Bounds 0 and 99 give "0-99", which asks for 100 bytes. curl copies the string, so the
        // local may go out of scope.
        std::string range = std::to_string(r.range->first) + "-" + std::to_string(r.range->last);
        curl_easy_setopt(e, CURLOPT_RANGE, range.c_str());
    }

    bool hasContentType = false;
    for (const auto& [name, value] : r.headers) {
        std::string line = name + (value.empty() ? ";" : ": " + value);  // "Name;" sends an empty value
        t.headerList = curl_slist_append(t.headerList, line.c_str());
        if (strcasecmp(name.c_str(), "Content-Type") == 0) hasContentType = true;
    }
    // A name with nothing after the colon removes a header curl would add itself. Here it prevents
    // the wait for a "100 Continue" before a body is sent.
    t.headerList = curl_slist_append(t.headerList, "Expect:");
    // Without this, curl would label a POST body as form data when the caller gave no type.
    if (!hasContentType) t.headerList = curl_slist_append(t.headerList, "Content-Type:");

    switch (r.method) {
        case HttpMethod::Get: break;
        case HttpMethod::Head: curl_easy_setopt(e, CURLOPT_NOBODY, 1L); break;
        case HttpMethod::Post:
            if (r.body) {
                curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body->size()));
                // curl does not copy these bytes; they stay valid because the request is held in
                // the Transfer.
                curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body->data());
            } else {
                // No body: still "Content-Length: 0", as a POST should carry; a server may otherwise wait for a
                // body until the connection closes.
                curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
                curl_easy_setopt(e, CURLOPT_POSTFIELDS, "");
            }
            break;
        case HttpMethod::Put: {
            curl_off_t size = 0;
            // The upload file takes precedence over an in-memory body.
            if (!r.uploadFile.empty()) {
                t.upload = std::fopen(r.uploadFile.c_str(), "rb");
                if (!t.upload) {
                    error = "cannot read the file to upload: " + r.uploadFile;
                    return false;
                }
                std::fseek(t.upload, 0, SEEK_END);
                size = std::ftell(t.upload);
                std::fseek(t.upload, 0, SEEK_SET);
            } else if (r.body) {
                size = static_cast<curl_off_t>(r.body->size());
            } else {
                // onRead dereferences the body, so a PUT without one gets an empty vector and a
                // size of 0.
                t.request.body.emplace();
            }
            curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
            curl_easy_setopt(e, CURLOPT_READFUNCTION, onRead);
            curl_easy_setopt(e, CURLOPT_READDATA, &t);
            curl_easy_setopt(e, CURLOPT_INFILESIZE_LARGE, size);
            break;
        }
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
    return true;
}

// Fills status and error once the easy handle has finished with `code`.
void complete(CurlTransport::Transfer& t, CURLcode code) {
    t.result.status = t.status();
    // HTTP error statuses are not transport errors: a 404 arrives with CURLE_OK, its status set
    // and the error empty.
    if (code != CURLE_OK) {
        std::string text = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
        if (t.fileFailed) text = "cannot write the download file: " + t.request.downloadFile;
        t.result.error = text.empty() ? "transfer failed" : text;
    } else if (t.toFile() && t.result.status < 400 && !t.download) {
        t.download = std::fopen(t.request.downloadFile.c_str(), "wb");  // an empty body is still a file
        if (!t.download) t.result.error = "cannot write the download file: " + t.request.downloadFile;
    }
    // Flushing brings out write errors still hidden in the stdio buffer, such as a full disk,
    // while they can still be reported.
    if (t.download && std::fflush(t.download) != 0 && t.result.error.empty())
        t.result.error = "cannot write the download file: " + t.request.downloadFile;
    // Closed before the result is handed over, so the receiver can open a complete file.
    t.closeFiles();
}

}  // namespace

CurlTransport::CurlTransport() {
    ensureCurlGlobal();
    multi_ = curl_multi_init();
    // A few reused connections per host serve a burst of transfers faster than one connection each, and
    // spare the server; the rest wait their turn inside curl.
    curl_multi_setopt(static_cast<CURLM*>(multi_), CURLMOPT_MAX_HOST_CONNECTIONS, 8L);
    // Started last, because run() uses multi_ at once.
    worker_ = std::thread([this] { run(); });
}

CurlTransport::~CurlTransport() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    // After the join no other thread touches running_, so the remaining handles can be detached
    // here. They leave the multi handle before they are destroyed, and the multi handle goes last.
    worker_.join();
    for (auto& [id, transfer] : running_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer->easy);
    running_.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

WebTransport::Id CurlTransport::start(TransferRequest request, Callbacks callbacks) {
    const Id id = nextId_++;
    auto delivery = std::make_shared<Delivery>();
    delivery->callbacks = std::move(callbacks);
    (*deliveries_)[id] = delivery;

    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->request = std::move(request);
    transfer->delivery = delivery;
    post(Command{id, std::move(transfer), nullptr});
    return id;
}

// Blocks until the worker has let go of the transfer. An id that is unknown or already completed
// returns at once.
void CurlTransport::abort(Id id) {
    auto it = deliveries_->find(id);
    if (it == deliveries_->end()) return;
    it->second->aborted = true;  // completions already queued are dropped on arrival
    deliveries_->erase(it);
    auto done = std::make_shared<std::promise<void>>();
    auto acknowledged = done->get_future();
    post(Command{id, nullptr, done});
    acknowledged.wait();  // the worker has removed the handle and closed the file
}

void CurlTransport::post(Command command) {
    {
        std::lock_guard lock(mutex_);
        commands_.push_back(std::move(command));
    }
    // A wakeup sent while the worker is not polling makes its next poll return immediately, so the
    // command is not left waiting for the timeout.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void CurlTransport::run() {
    auto* multi = static_cast<CURLM*>(multi_);
    for (;;) {
        std::deque<Command> batch;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            // Taking the whole queue keeps the lock short. Commands run in order, so a start is
            // handled before an abort of the same id.
            batch.swap(commands_);
        }
        for (auto& command : batch) {
            if (command.add) {
                auto& t = *command.add;
                t.easy = curl_easy_init();
                std::string error;
                if (!configure(t, error)) {
                    t.result.error = error;
                    // The transfer never reached the multi handle, so it is finished directly and
                    // destroyed with the batch.
                    finish(t);
                    continue;
                }
                curl_multi_add_handle(multi, t.easy);
                // Only the owning pointer moves; the Transfer keeps the address curl was given.
                running_[command.id] = std::move(command.add);
            } else {
                if (auto it = running_.find(command.id); it != running_.end()) {
                    curl_multi_remove_handle(multi, it->second->easy);
                    running_.erase(it);  // closes the partial file
                }
                command.done->set_value();
            }
        }
        int active = 0;
        curl_multi_perform(multi, &active);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* found = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &found);
            // Read before the handle is removed, as removal invalidates the message.
            CURLcode code = msg->data.result;
            curl_multi_remove_handle(multi, msg->easy_handle);
            if (!found) continue;
            if (code == CURLE_OK) reportProgress(*found);  // the last figures arrive before the completion
            complete(*found, code);
            // Ownership leaves the map first, so the Transfer outlives the erase and finish() can
            // still use it.
            auto owned = std::move(running_[found->id]);
            running_.erase(found->id);
            finish(*owned);
        }
        // Sleeps until there is socket activity, a wakeup, or one second has passed.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Wake anyone waiting for an abort acknowledgement.
    std::lock_guard lock(mutex_);
    for (auto& command : commands_)
        if (command.done) command.done->set_value();
    commands_.clear();
}

// Moves the result into a closure for the main thread. It captures shared pointers and not `this`,
// so it can run after the transport is destroyed.
void CurlTransport::finish(Transfer& transfer) {
    MainThreadQueue::instance().post(
        [deliveries = deliveries_, delivery = transfer.delivery, id = transfer.id,
         result = std::move(transfer.result)]() mutable {
            if (delivery->aborted) return;
            // Erased before the callback, so an abort of this id from inside it does nothing.
            deliveries->erase(id);
            if (delivery->callbacks.complete) delivery->callbacks.complete(std::move(result));
        });
}

// Leaves the delivery null, which turns progress reports off, and touches neither the worker nor
// its queue.
TransferResult CurlTransport::perform(const TransferRequest& request) {
    Transfer t;
    t.request = request;
    t.easy = curl_easy_init();
    std::string error;
    if (!configure(t, error)) {
        t.result.error = error;
        return std::move(t.result);
    }
    complete(t, curl_easy_perform(t.easy));
    return std::move(t.result);
}

}  // namespace engine
