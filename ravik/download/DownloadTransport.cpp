/*
 * Runs HTTP transfers with libcurl on a fixed set of worker threads fed by one locked queue. Start
 * appends an item and wakes a worker; Loop takes it off, and Run picks by dynamic type between a
 * fetch into memory and a fetch to disk. Both use a curl handle of their own and share perform,
 * which returns error text that is empty on success. An item's final status is set before its
 * callbacks, which run on the worker thread. The mutex guards the queue, while transfers poll the
 * atomic stop_ without it.
 */
#include "ravik/download/DownloadTransport.h"

#include <curl/curl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/thread/JavaVm.h"

namespace ravik {

namespace {

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};
// The function-local static runs the init once, even when transports are built on several threads.
// The constructor calls this before starting workers, so no handle is created earlier.
void ensureCurl() { static CurlGlobal global; }

// Slashes are escaped too, so "a/b" becomes "a%2Fb" and stays one path segment. A failed escape
// gives an empty name.
std::string escapeName(CURL* curl, const std::string& name) {
    char* escaped = curl_easy_escape(curl, name.c_str(), int(name.size()));
    std::string out = escaped ? escaped : "";
    curl_free(escaped);
    return out;
}

std::string joinUrl(const std::string& base, const std::string& escapedName) {
    if (!base.empty() && base.back() == '/') return base + escapedName;
    return base + "/" + escapedName;
}

// curl hands over the body in pieces, so each call appends. Returning anything but the full byte
// count would make curl abort.
size_t appendBytes(char* data, size_t size, size_t count, void* user) {
    auto* bytes = static_cast<Bytes*>(user);
    bytes->insert(bytes->end(), reinterpret_cast<uint8_t*>(data), reinterpret_cast<uint8_t*>(data) + size * count);
    return size * count;
}

// fwrite counts elements, so its result is multiplied back to bytes. A short write, as on a full
// disk, returns less and ends the transfer with an error.
size_t writeFile(char* data, size_t size, size_t count, void* user) {
    return std::fwrite(data, size, count, static_cast<std::FILE*>(user)) * size;
}

constexpr long kMaxRedirects = 5;

struct Progress {
    const std::atomic<bool>* stop = nullptr;  // set when the transport shuts down: the transfer ends
    std::function<void(int32_t, int32_t, int32_t)> report;
    // Starts below any real count, so the first call reports even at 0 bytes.
    curl_off_t last = -1;
};
// curl also calls this while no bytes move, so an unchanged count is not reported again. A
// non-zero return aborts the transfer.
int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* p = static_cast<Progress*>(user);
    if (p->stop && p->stop->load()) return 1;
    if (p->report && now != p->last) {
        p->last = now;
        // The total is 0 while the length is unknown; percent then stays 0 instead of dividing by
        // zero. 512 of 2048 bytes gives 25.
        int32_t percent = total > 0 ? int32_t(now * 100 / total) : 0;
        p->report(int32_t(now), int32_t(total), percent);
    }
    return 0;
}

// Runs one GET; the outcome text is empty on success (2xx).
std::string perform(CURL* curl, const std::string& url, long connectTimeout, long stall, Progress& progress) {
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    // Without this curl leaves progress off and never calls onProgress, so shutdown could not
    // interrupt a transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progress);
    // Keeps curl from using signals for its timeouts, which does not work in a process with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectTimeout);
    // There is no limit on the total time: a large file may take as long as it needs while bytes
    // keep coming.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, stall);
    CURLcode code = curl_easy_perform(curl);
    if (code != CURLE_OK) return std::string("network error: ") + curl_easy_strerror(code);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // curl counts a 404 reply as a completed transfer, so the status is checked here. Its body has
    // already gone to the write callback, and callers must discard it.
    if (status < 200 || status >= 300) return "http error " + std::to_string(status);
    return std::string();
}

// Ignores case, since the expected text may be in upper case while FileMd5 writes lower case.
bool sameHex(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace

DownloadTransport::DownloadTransport(const Options& options) : options_(options) {
    ensureCurl();
    for (int i = 0; i < options_.threads; ++i) threads_.emplace_back([this] { Loop(); });
}

DownloadTransport::~DownloadTransport() {
    {
        // Queued transfers are cancelled, not run, and those under way end at their next progress report.
        std::lock_guard lock(mutex_);
        // Set under the mutex, so a worker that has just tested the wait condition cannot miss the
        // notification.
        stop_ = true;
        for (auto& item : queue_) item->SetStatus(NonBlockingWorkItem::Status::ERROR);
        queue_.clear();
    }
    cv_.notify_all();
    // Waits for running transfers and their callbacks, so the transport must not be destroyed from
    // one of its own callbacks.
    for (auto& t : threads_) t.join();
}

void DownloadTransport::Install() {
    // The consumer holds a plain pointer to this transport, which must outlive the pool's use of
    // it.
    NonBlockingWorkPool::Create([this](NonBlockingWorkPool::Item item) { Start(std::move(item)); });
}

void DownloadTransport::Start(std::shared_ptr<NonBlockingWorkItem> item) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(item));
    }
    cv_.notify_one();
}

void DownloadTransport::Loop() {
    engine::JavaVm::attachCurrentThread();
    for (;;) {
        std::shared_ptr<NonBlockingWorkItem> item;
        {
            std::unique_lock lock(mutex_);
            cv_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            // The wait ends with an item or with stop_, so an empty queue means shutdown. Leaving
            // by break lets the detach below run.
            if (queue_.empty()) break;
            item = std::move(queue_.front());
            queue_.pop_front();
        }
        // The lock is already released, so other workers can take items meanwhile; the local
        // shared_ptr keeps this one alive.
        if (auto* download = dynamic_cast<DownloadItem*>(item.get())) Run(*download);
    }
    engine::JavaVm::detachCurrentThread();
}

void DownloadTransport::Run(DownloadItem& item) {
    item.SetStatus(NonBlockingWorkItem::Status::WORKING);
    if (auto* data = dynamic_cast<DownloadItem_Data_Ex*>(&item)) {
        RunData(*data);
    } else if (auto* file = dynamic_cast<DownloadItem_File_Ex*>(&item)) {
        RunFile(*file, file->destName.empty() ? file->name : file->destName, file->md5, file->size);
    } else if (auto* direct = dynamic_cast<DirectlyDownloadItem_File_Ex*>(&item)) {
        // These items carry no expected values: the empty MD5 and the size 1 turn off both checks
        // in RunFile.
        RunFile(*direct, direct->name, std::string(), 1);
    }
}

void DownloadTransport::RunData(DownloadItem_Data_Ex& item) {
    CURL* curl = curl_easy_init();
    Bytes body;
    // Stands unless perform replaces it, so a missing handle ends as an error.
    std::string error = "no http client";
    if (curl) {
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBytes);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        Progress progress{&stop_, {}, -1};
        error = perform(curl, joinUrl(item.url, escapeName(curl, item.name)), options_.connectTimeoutSeconds,
                        options_.stallSeconds, progress);
        curl_easy_cleanup(curl);
    }
    ++item.transportCount;
    item.SetStatus(error.empty() ? NonBlockingWorkItem::Status::OVER : NonBlockingWorkItem::Status::ERROR);
    if (item.overCall) {
        MaybeBytes data;
        // Partial bytes of a failed transfer are dropped and the caller gets none. A 2xx reply
        // without a body gives an empty array instead.
        if (error.empty()) data = std::move(body);
        item.overCall(item.url, item.platform, item.name, std::move(data), item.overParam);
    }
}

template <class FileItem>
void DownloadTransport::RunFile(FileItem& item, const std::string& serverName, const std::string& md5, int32_t size) {
    // The temporary file sits beside the target, so the rename stays within one directory and
    // readers of localPath never see a half-written file.
    const std::string temp = item.localPath + ".temp";
    std::string error;
    std::string gotMd5;
    int32_t gotSize = 0;
    CURL* curl = curl_easy_init();
    std::FILE* out = curl ? std::fopen(temp.c_str(), "wb") : nullptr;
    if (!curl) {
        error = "no http client";
    } else if (!out) {
        error = "cannot write " + temp;
    } else {
        Progress progress{&stop_, {}, -1};
        if (item.progress)
            progress.report = [&item](int32_t a, int32_t b, int32_t c) { item.progress(a, b, c, item.progressParam); };
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeFile);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, out);
        error = perform(curl, joinUrl(item.url, escapeName(curl, serverName)), options_.connectTimeoutSeconds,
                        options_.stallSeconds, progress);
        // The bytes reach the disk before the rename, so a recorded file never holds bytes a power cut lost.
        if (error.empty() && (std::fflush(out) != 0 || ::fsync(::fileno(out)) != 0)) error = "cannot flush " + temp;
        // Closed on failure too, and before the file is hashed and renamed by name.
        if (std::fclose(out) != 0 && error.empty()) error = "cannot write " + temp;
        out = nullptr;
    }
    if (curl) curl_easy_cleanup(curl);
    // The first failing check gives the error, and the rename is tried only after all pass. An
    // expected size of 0 or 1 skips the size check; 2048 expected and 2000 received gives "size
    // mismatch 2000^2048".
    if (error.empty()) {
        std::error_code ec;
        auto length = std::filesystem::file_size(temp, ec);
        auto digest = FileMd5(temp);
        gotSize = ec ? 0 : int32_t(length);
        gotMd5 = digest.value_or("");
        if (!digest)
            error = "cannot read " + temp;
        else if (!md5.empty() && !sameHex(gotMd5, md5))
            error = "md5 mismatch " + gotMd5 + "^" + md5;
        else if (size > 1 && gotSize != size)
            error = "size mismatch " + std::to_string(gotSize) + "^" + std::to_string(size);
        else if (std::rename(temp.c_str(), item.localPath.c_str()) != 0)
            error = "cannot move " + temp;
        // The registered MD5 is the server's text, so that later checks compare like with like.
        if (!md5.empty()) gotMd5 = md5;
    }
    // Covers a failed transfer, check or rename; after a successful rename no temporary file
    // remains.
    if (!error.empty()) std::remove(temp.c_str());
    ++item.transportCount;
    item.SetStatus(error.empty() ? NonBlockingWorkItem::Status::OVER : NonBlockingWorkItem::Status::ERROR);
    // The error callback comes before overCall, which still follows. After a failed transfer
    // overCall gets an empty MD5 and size 0.
    if (!error.empty() && item.error) item.error(item.platform, item.name, error, item.errorParam);
    if (item.overCall)
        item.overCall(error.empty(), item.url, item.platform, item.name, item.localPath, gotMd5, gotSize,
                      item.overParam);
}

std::optional<std::string> DownloadTransport::FileMd5(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) return std::nullopt;
    char buffer[65536];
    // The last read usually fails at the end of the file yet still delivers a tail, so gcount
    // decides what is hashed: 70000 bytes arrive as 65536 and then 4464.
    while (in) {
        in.read(buffer, sizeof buffer);
        if (in.gcount() > 0) EVP_DigestUpdate(ctx.get(), buffer, size_t(in.gcount()));
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) return std::nullopt;
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0xA7 becomes "a7".
        text.push_back(hex[digest[i] >> 4]);
        text.push_back(hex[digest[i] & 15]);
    }
    return text;
}

}  // namespace ravik
