#pragma once
// The consumer of the non-blocking work pool: worker threads take the download pool's items in queue order and
// fetch them over HTTP. A file is fetched from url + "/" + its server name into localPath + ".temp", checked
// against the expected MD5 and size when they are known, and moved to localPath; every item ends with exactly
// one call of its overCall, success or not. No retries: a failed file is fetched again by a later request.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "ravik/download/DownloadItem.h"
#include "ravik/runtime/NonBlockingWorkPool.h"

namespace ravik {

class DownloadTransport {
public:
    struct Options {
        int threads = 4;
        long connectTimeoutSeconds = 15;
        // A transfer slower than 1 byte/s for this long is abandoned, so no item waits for ever.
        long stallSeconds = 60;
    };
    explicit DownloadTransport(const Options& options);
    DownloadTransport() : DownloadTransport(Options{}) {}
    ~DownloadTransport();
    DownloadTransport(const DownloadTransport&) = delete;
    DownloadTransport& operator=(const DownloadTransport&) = delete;

    // Creates the process-wide non-blocking pool with this transport as its consumer.
    void Install();
    // Queues one item for the worker threads.
    void Start(std::shared_ptr<NonBlockingWorkItem> item);

    // MD5 of a file as 32 lower-case hex digits, or none when it cannot be read.
    static std::optional<std::string> FileMd5(const std::string& path);

private:
    void Loop();
    void Run(DownloadItem& item);
    void RunData(DownloadItem_Data_Ex& item);
    template <class FileItem>
    void RunFile(FileItem& item, const std::string& serverName, const std::string& md5, int32_t size);

    Options options_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::shared_ptr<NonBlockingWorkItem>> queue_;
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

}  // namespace ravik
