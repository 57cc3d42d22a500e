#include "ravik/version/RemoteCheckFD.h"

#include <vector>

#include "engine/text/StringUtil.h"
#include "ravik/download/DownloadPool.h"
#include "ravik/runtime/Config.h"
#include "ravik/runtime/DateTimer.h"
#include "ravik/runtime/Debugger.h"
#include "ravik/runtime/Global.h"
#include "ravik/runtime/ThreadTask.h"
#include "ravik/runtime/Timer.h"
#include "ravik/version/ResourceDescription.h"

namespace ravik {

std::string RemoteCheckFD::Key(const std::string& prefix, int64_t platform, const std::string& name) {
    return prefix + std::to_string(platform) + "_" + name;
}

bool RemoteCheckFD::Add(const std::optional<std::string>& domain, int64_t platform, const std::string& originName,
                        const std::optional<std::string>& md5, CheckCallBack call, Param param,
                        Global::Priority priority, int32_t cacheInterval) {
    if (Config::Detail_Debug_Log())
        Debugger::LogWarning("remote check add->{0}^{1}^{2}^{3}", platform, originName, domain.value_or(""),
                             cacheInterval);
    std::string key = Key(Config::GetInfoFilePrefix_Json(), platform, originName);
    std::lock_guard lock(addLock_);
    auto& table = pending_[platform];
    if (table.count(key)) return false;
    table.emplace(key, CheckNode{domain, md5, std::move(call), std::move(param), priority, cacheInterval});
    return true;
}

bool RemoteCheckFD::BeginCheck() {
    {
        std::lock_guard lock(addLock_);
        if (pending_.empty() || isChecking_) return false;
        isChecking_ = true;
        underCheck_ = std::move(pending_);
        pending_ = Table();
    }
    StartBatch();
    return true;
}

void RemoteCheckFD::StartBatch() {
    struct Request {
        int64_t platform;
        std::string key;
        CheckNode node;
    };
    std::vector<Request> requests;
    {
        std::lock_guard lock(addLock_);
        for (auto& [platform, table] : underCheck_)
            for (auto& [key, node] : table) requests.push_back({platform, key, node});
    }
    {
        std::lock_guard lock(countLock_);
        totalCount_ = int32_t(requests.size());
        finishedCount_ = 0;
    }
    std::weak_ptr<RemoteCheckFD> weak = weak_from_this();
    for (auto& r : requests) {
        if (Config::Detail_Debug_Log())
            Debugger::LogWarning("begin remote check 1->{0}^{1}^{2}", r.platform, r.key, r.node.domain.value_or(""));
        ParamInfo info{r.platform, r.key, true, r.node.call, r.node.param, true};
        DownloadPool::Add_Data_Ex(
            r.node.domain.value_or(""), r.platform, r.key, std::string(), 0,
            [weak](const std::string& url, int64_t platform, const std::string& name, MaybeBytes data,
                   const Param& request) {
                if (auto self = weak.lock()) self->OnCheckData(url, platform, name, std::move(data), request);
            },
            info, r.node.priority, r.node.cacheInterval);
    }
}

void RemoteCheckFD::OnCheckData(const std::string&, int64_t platform, const std::string& name, MaybeBytes data,
                                const Param& request) {
    const auto* info = std::any_cast<ParamInfo>(&request);
    if (Config::Detail_Debug_Log())
        Debugger::LogWarning("end remote check 1->{0}^{1}^{2}^{3}^{4}^{5}", platform, name,
                             info ? info->originName : std::string(), !data, info && info->doo, info && info->json);
    if (info) {
        if (data) {
            CheckJson(name, *data, *info);
        } else {
            try {
                if (info->call)
                    info->call(CheckResult::NOTEXIST, info->callParam, -1, std::string(), std::string(),
                               std::string(), 0, Global::Encrypt::NONE, PB::VersionFile::DEFAULT);
            } catch (const std::exception& e) {
                Debugger::LogError("remote check end check execute call error 1->{0}", e.what());
            }
        }
    }
    bool over = false;
    {
        std::lock_guard countLock(countLock_);
        ++finishedCount_;
        if (finishedCount_ >= totalCount_) {
            over = true;
            if (Config::Detail_Debug_Log())
                Debugger::LogWarning("remote check over check->{0}^{1}", finishedCount_, totalCount_);
            std::lock_guard addLock(addLock_);
            isChecking_ = false;
        }
    }
    if (over) {
        std::weak_ptr<RemoteCheckFD> weak = weak_from_this();
        ThreadTask::QueueOnAssistThread([weak] {
            if (auto self = weak.lock()) self->BeginCheck();
        });
    }
}

void RemoteCheckFD::CheckJson(const std::string& name, const Bytes& data, const ParamInfo& request) {
    auto description = ResourceDescription::Parse(data);
    if (Config::Detail_Debug_Log()) {
        Debugger::LogWarning("remote check check json result 1->{0}", false);
        Debugger::LogWarning("remote check check json result 21->{0}", data.size());
        Debugger::LogError("remote check check json result 2->{0}", std::string(data.begin(), data.end()));
        if (description)
            Debugger::LogWarning("remote check check json result 3->{0}^{1}", description->platform,
                                 description->srcName);
    }
    // The answer is matched by the request's own platform and key, and every request is answered: a reply
    // that is not a descriptor, or names another file, counts as no descriptor.
    std::optional<CheckNode> node;
    {
        std::lock_guard lock(addLock_);
        auto table = underCheck_.find(request.platform);
        if (table != underCheck_.end()) {
            auto it = table->second.find(name);
            if (it != table->second.end()) node = it->second;
        }
    }
    if (!description) Debugger::LogError("remote check descriptor is not readable->{0}", name);
    if (!node) Debugger::LogError("remote check checking dic does not contains originName key->{0}^{1}", name,
                                  description ? description->srcName : std::string());
    if (!description || !node) {
        try {
            if (request.call)
                request.call(CheckResult::NOTEXIST, request.callParam, -1, std::string(), std::string(),
                             std::string(), 0, Global::Encrypt::NONE, PB::VersionFile::DEFAULT);
        } catch (const std::exception& e) {
            Debugger::LogError("remote check end check execute call error 1->{0}", e.what());
        }
        return;
    }
    // Digests are hex text: servers write them in either case, and a direct download registers its own.
    CheckResult result = (!node->md5 || !engine::text::iequals(*node->md5, description->md5)) ? CheckResult::NEED
                                                                                               : CheckResult::NONE;
    if (Config::Detail_Debug_Log()) Debugger::Log("remote check check json result 4->{0}^{1}", int(result), name);
    try {
        if (node->call)
            node->call(result, node->param, request.platform, description->srcName, description->destName,
                       description->md5, description->size, description->encryptType, description->type);
    } catch (const std::exception& e) {
        Debugger::LogError("remote check check result execute call error->{0}", e.what());
    }
    if (Config::Detail_Debug_Log()) Debugger::Log("remote check check json result 5");
}

bool RemoteCheckFD::Contains(int64_t platform, const std::string& key) {
    std::lock_guard lock(addLock_);
    auto p = pending_.find(platform);
    if (p != pending_.end() && p->second.count(key)) return true;
    if (!isChecking_) return false;
    auto u = underCheck_.find(platform);
    return u != underCheck_.end() && u->second.count(key);
}

bool RemoteCheckFD::Exist(int64_t platform, const std::string& name) {
    if (Contains(platform, Key(Config::GetInfoFilePrefix_Json(), platform, name))) return true;
    return Contains(platform, Key(Config::GetInfoFilePrefix(), platform, name));
}

}  // namespace ravik
