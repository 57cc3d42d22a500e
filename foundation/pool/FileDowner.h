#pragma once
// The resource pool's downloader: whole files to a local path and short texts into memory, one transfer per
// address at a time (later requests for a running address wait for its outcome), each retried at once up to
// four times before its failure is reported. Completions and progress arrive on the main thread; an error
// text is empty on success and never empty on failure.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/web/HttpTypes.h"

namespace engine {
class WebOperation;
}

namespace avm {

using FileComplete = std::function<void(const std::string& url, const std::string& path, const std::string& error)>;
using FileProcess = std::function<void(const std::string& url, float received, float total)>;
using StringComplete = std::function<void(const std::string& url, const std::string& text, const std::string& error)>;

// One request's state, handed along its tries.
struct DownParam {
    std::string url;
    std::int32_t m_retryCount = 0;
    std::string downPath;  // destination; empty for texts
};
struct DownFileParam : DownParam {
    std::vector<FileComplete> complete;   // every waiter of the address
    std::vector<FileProcess> process;
};
struct DownStringParam : DownParam {
    std::vector<StringComplete> complete;
};
struct DownDataParam : DownParam {
    std::int64_t fileLen = 0;
};

class FileDowner {
public:
    static constexpr std::int64_t FILE_SIZE_STEP = 1048576;
    static constexpr int kMaxRetries = 4;

    FileDowner();
    ~FileDowner();
    FileDowner(const FileDowner&) = delete;
    FileDowner& operator=(const FileDowner&) = delete;

    // Fetches the whole file at `url` into `dest`; `complete` reports the path actually written.
    void downFile(const std::string& url, const std::string& dest, FileComplete complete, FileProcess process = {});
    // Fetches the text at `url`.
    void downString(const std::string& url, StringComplete com);
    // Fetches `url` into `dest` in FILE_SIZE_STEP pieces, resuming a partial file whose length sidecar
    // (dest + ".tmp") holds the server's current length. Reports to nobody.
    void downData2File(const std::string& url, const std::string& dest);
    // The length the server announces for `uri` (-1 when none); blocks the calling thread.
    static std::int64_t GetLength(const std::string& uri);
    // Stops every whole-file transfer, retries included, deletes their partial files and forgets them:
    // nothing of them is reported any more, and each address can be requested again at once. Texts and
    // ranged transfers go on.
    void ClearDownLoadPool();

    bool isDownloading(const std::string& url) const { return m_DownLoadPool.count(url) != 0; }
    // Stall and connect limits of every transfer (a stalled transfer fails and is retried).
    void setTimeouts(engine::WebTimeouts limits) { timeouts_ = limits; }

private:
    struct Transfer {
        std::variant<DownFileParam, DownStringParam, DownDataParam> param;
        std::shared_ptr<engine::WebOperation> client;
    };

    void startFile(const std::shared_ptr<Transfer>& transfer);
    void startString(const std::shared_ptr<Transfer>& transfer);
    void startPiece(const std::shared_ptr<Transfer>& transfer);
    void fileDone(const std::shared_ptr<Transfer>& transfer);
    void stringDone(const std::shared_ptr<Transfer>& transfer);
    void pieceDone(const std::shared_ptr<Transfer>& transfer);
    // True while the transfer is the one registered for its address (not cleared meanwhile).
    bool current(const std::shared_ptr<Transfer>& transfer, const std::string& url) const;

    // Address -> its transfer in progress.
    std::map<std::string, std::shared_ptr<Transfer>> m_DownLoadPool;
    engine::WebTimeouts timeouts_{std::chrono::seconds(15), 1, std::chrono::seconds(30)};
};

}  // namespace avm
