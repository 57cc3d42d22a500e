#pragma once
// Compares local files' MD5 with the descriptors the server publishes next to them. Checks are queued one per
// (platform, file name) and fetched in batches through the download pool; every queued check is answered
// exactly once. Checks queued while a batch runs go out in the next batch, which starts by itself.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "ravik/proto/VersionInfo.pb.h"
#include "ravik/resource/Bytes.h"
#include "ravik/runtime/Global.h"

namespace ravik {

class RemoteCheckFD : public std::enable_shared_from_this<RemoteCheckFD> {
public:
    enum class CheckResult : int32_t { NONE = 0, NOTEXIST = 1, NEED = 2 };
    using CheckCallBack = std::function<void(CheckResult result, const Param& param, int64_t platform,
                                             const std::string& srcName, const std::string& destName,
                                             const std::string& md5, int32_t size, Global::Encrypt encryptType,
                                             PB::VersionFile::Type type)>;

    static std::shared_ptr<RemoteCheckFD> Create() { return std::shared_ptr<RemoteCheckFD>(new RemoteCheckFD()); }

    // Queues a check for the next batch; false when one with the same key is already queued.
    bool Add(const std::optional<std::string>& domain, int64_t platform, const std::string& originName,
             const std::optional<std::string>& md5, CheckCallBack call, Param param, Global::Priority priority,
             int32_t cacheInterval);
    // Starts a batch; false when nothing is queued or a batch runs.
    bool BeginCheck();
    // Whether a check for the file is queued or under way.
    bool Exist(int64_t platform, const std::string& name);

    static std::string Key(const std::string& prefix, int64_t platform, const std::string& name);

private:
    struct CheckNode {
        std::optional<std::string> domain;
        std::optional<std::string> md5;
        CheckCallBack call;
        Param param;
        Global::Priority priority;
        int32_t cacheInterval;
    };
    struct ParamInfo {
        int64_t platform;
        std::string originName;
        bool doo = true;
        CheckCallBack call;
        Param callParam;
        bool json = true;
    };
    using Table = std::map<int64_t, std::map<std::string, CheckNode>>;

    RemoteCheckFD() = default;
    bool Contains(int64_t platform, const std::string& key);
    void StartBatch();
    void OnCheckData(const std::string& url, int64_t platform, const std::string& name, MaybeBytes data,
                     const Param& request);
    void CheckJson(const std::string& name, const Bytes& data, const ParamInfo& request);

    Table pending_;
    Table underCheck_;
    bool isChecking_ = false;
    int32_t finishedCount_ = 0;
    int32_t totalCount_ = 0;
    std::mutex addLock_;
    std::mutex countLock_;
};

}  // namespace ravik
