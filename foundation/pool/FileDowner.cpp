#include "foundation/pool/FileDowner.h"

#include "engine/base/Log.h"
#include "engine/fs/File.h"
#include "engine/web/WebOperation.h"
#include "engine/web/WebRequest.h"

namespace avm {
namespace {

using engine::File;

}  // namespace

FileDowner::FileDowner() = default;

FileDowner::~FileDowner() {
    // Dropping the operations aborts them; nothing is reported after the downloader is gone.
    m_DownLoadPool.clear();
}

bool FileDowner::current(const std::shared_ptr<Transfer>& transfer, const std::string& url) const {
    auto it = m_DownLoadPool.find(url);
    return it != m_DownLoadPool.end() && it->second == transfer;
}

void FileDowner::downFile(const std::string& url, const std::string& dest, FileComplete complete, FileProcess process) {
    if (auto it = m_DownLoadPool.find(url); it != m_DownLoadPool.end()) {
        // One transfer per address: a second request waits for the running one's outcome.
        if (auto* running = std::get_if<DownFileParam>(&it->second->param)) {
            if (complete) running->complete.push_back(std::move(complete));
            if (process) running->process.push_back(std::move(process));
        }
        return;
    }
    DownFileParam param;
    param.url = url;
    param.downPath = dest;
    // Something at the destination that cannot be deleted (here: a folder) leaves it to a ".temp" name.
    if (File::directoryExists(dest) || (File::exists(dest) && !File::deleteFile(dest))) param.downPath = dest + ".temp";
    if (complete) param.complete.push_back(std::move(complete));
    if (process) param.process.push_back(std::move(process));
    auto transfer = std::make_shared<Transfer>(Transfer{std::move(param), nullptr});
    m_DownLoadPool.emplace(url, transfer);
    startFile(transfer);
}

void FileDowner::startFile(const std::shared_ptr<Transfer>& transfer) {
    auto& param = std::get<DownFileParam>(transfer->param);
    File::deleteFile(param.downPath);  // a failed try may have left bytes behind
    transfer->client = engine::WebRequest::get(param.url).timeouts(timeouts_).toFile(param.downPath).send();
    std::weak_ptr<Transfer> weak = transfer;
    transfer->client->onProgress([weak](const engine::TransferProgress& progress) {
        auto t = weak.lock();
        if (!t) return;
        auto& p = std::get<DownFileParam>(t->param);
        const auto processes = p.process;  // a listener may join another waiter meanwhile
        for (const auto& fn : processes)
            fn(p.url, static_cast<float>(progress.received), static_cast<float>(progress.total));
    });
    transfer->client->onCompleted([this, weak](engine::WebOperation& op) {
        auto keep = op.shared_from_this();
        auto t = weak.lock();
        if (t && t->client == keep) fileDone(t);
    });
}

void FileDowner::fileDone(const std::shared_ptr<Transfer>& transfer) {
    auto& param = std::get<DownFileParam>(transfer->param);
    if (!current(transfer, param.url)) return;
    const engine::WebResult& result = transfer->client->result();
    if (!result.succeeded()) {
        if (param.m_retryCount < kMaxRetries) {
            ++param.m_retryCount;
            engine::Log::warning("downFileComplete fail  retry ---->" + param.url);
            startFile(transfer);
            return;
        }
        File::deleteFile(param.downPath);
        m_DownLoadPool.erase(param.url);
        const std::string error = result.error;
        for (const auto& fn : param.complete) fn(param.url, param.downPath, error);
        engine::Log::info("downFileComplete fail --->" + param.url);
        return;
    }
    m_DownLoadPool.erase(param.url);
    for (const auto& fn : param.complete) fn(param.url, param.downPath, std::string());
}

void FileDowner::downString(const std::string& url, StringComplete com) {
    if (auto it = m_DownLoadPool.find(url); it != m_DownLoadPool.end()) {
        if (auto* running = std::get_if<DownStringParam>(&it->second->param)) {
            if (com) running->complete.push_back(std::move(com));
        }
        return;
    }
    DownStringParam param;
    param.url = url;
    if (com) param.complete.push_back(std::move(com));
    auto transfer = std::make_shared<Transfer>(Transfer{std::move(param), nullptr});
    m_DownLoadPool.emplace(url, transfer);
    startString(transfer);
}

void FileDowner::startString(const std::shared_ptr<Transfer>& transfer) {
    auto& param = std::get<DownStringParam>(transfer->param);
    transfer->client = engine::WebRequest::get(param.url).timeouts(timeouts_).send();
    std::weak_ptr<Transfer> weak = transfer;
    transfer->client->onCompleted([this, weak](engine::WebOperation& op) {
        auto keep = op.shared_from_this();
        auto t = weak.lock();
        if (t && t->client == keep) stringDone(t);
    });
}

void FileDowner::stringDone(const std::shared_ptr<Transfer>& transfer) {
    auto& param = std::get<DownStringParam>(transfer->param);
    if (!current(transfer, param.url)) return;
    const engine::WebResult& result = transfer->client->result();
    if (!result.succeeded()) {
        if (param.m_retryCount < kMaxRetries) {
            ++param.m_retryCount;
            engine::Log::warning("downStringcompelete fail  retry ---->" + param.url);
            startString(transfer);
            return;
        }
        m_DownLoadPool.erase(param.url);
        const std::string error = result.error;
        for (const auto& fn : param.complete) fn(param.url, std::string(), error);
        engine::Log::info("downStringcompelete fail --->" + param.url);
        return;
    }
    m_DownLoadPool.erase(param.url);
    const std::string text = result.text();
    for (const auto& fn : param.complete) fn(param.url, text, std::string());
}

void FileDowner::downData2File(const std::string& url, const std::string& dest) {
    if (m_DownLoadPool.count(url)) return;
    DownDataParam param;
    param.url = url;
    param.downPath = dest;
    auto transfer = std::make_shared<Transfer>(Transfer{std::move(param), nullptr});
    m_DownLoadPool.emplace(url, transfer);
    startPiece(transfer);
}

void FileDowner::startPiece(const std::shared_ptr<Transfer>& transfer) {
    auto& param = std::get<DownDataParam>(transfer->param);
    param.fileLen = GetLength(param.url);
    const std::string sidecar = param.downPath + ".tmp";
    std::int64_t first = 0;
    const auto stored = File::readInt64(sidecar);
    if (File::exists(param.downPath) && stored && *stored == param.fileLen) {
        first = File::length(param.downPath);
    } else {
        if (File::exists(param.downPath)) File::writeAllBytes(param.downPath, {});
        File::writeInt64(sidecar, param.fileLen);
    }
    engine::Log::error("downFile_v2=====>" + param.downPath);
    transfer->client =
        engine::WebRequest::get(param.url).timeouts(timeouts_).range(first, first + FILE_SIZE_STEP - 1).send();
    std::weak_ptr<Transfer> weak = transfer;
    transfer->client->onCompleted([this, weak](engine::WebOperation& op) {
        auto keep = op.shared_from_this();
        auto t = weak.lock();
        if (t && t->client == keep) pieceDone(t);
    });
}

void FileDowner::pieceDone(const std::shared_ptr<Transfer>& transfer) {
    auto& param = std::get<DownDataParam>(transfer->param);
    if (!current(transfer, param.url)) return;
    const engine::WebResult& result = transfer->client->result();
    if (!result.succeeded()) {
        if (param.m_retryCount >= kMaxRetries) {
            m_DownLoadPool.erase(param.url);
            engine::Log::info("downDataCompelete fail --->" + param.url);
            return;
        }
        engine::Log::warning("downDataCompelete fail  retry ---->" + param.url);
        ++param.m_retryCount;
        startPiece(transfer);
        return;
    }
    File::appendBytes(param.downPath, std::string_view(reinterpret_cast<const char*>(result.body.data()),
                                                       result.body.size()));
    if (File::length(param.downPath) == param.fileLen) {
        m_DownLoadPool.erase(param.url);
        return;
    }
    param.m_retryCount = 0;
    startPiece(transfer);
}

std::int64_t FileDowner::GetLength(const std::string& uri) { return engine::webContentLength(uri); }

void FileDowner::ClearDownLoadPool() {
    // Texts write no file and ranged pieces resume from their partial file: only whole-file transfers go.
    for (auto it = m_DownLoadPool.begin(); it != m_DownLoadPool.end();) {
        auto* file = std::get_if<DownFileParam>(&it->second->param);
        if (!file) {
            ++it;
            continue;
        }
        if (it->second->client) it->second->client->abort();
        File::deleteFile(file->downPath);
        it = m_DownLoadPool.erase(it);
    }
}

}  // namespace avm
