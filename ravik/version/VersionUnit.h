#pragma once
// One entry of a version group: where a file lies in the storage tree and what it is.
#include <cstdint>
#include <optional>
#include <string>

#include "ravik/runtime/ByteBuffer.h"
#include "ravik/runtime/Global.h"

namespace ravik {

class VersionUnit {
public:
    VersionUnit(std::string rootPath, int64_t platform) : rootPath_(std::move(rootPath)), platform_(platform) {}

    std::string storagePath;  // "/GG/UU/" as found in the stored path
    std::string originName;
    std::string md5;
    int32_t size = 0;
    int32_t lastUseTime = 0;    // minutes since 1970 (library clock)
    Global::Encrypt encrypt = Global::Encrypt::NONE;
    Global::RemoteStorage remoteStorage = Global::RemoteStorage::DATA;
    int32_t remoteStorageParam = 0;

    // rootPath + storagePath + platform + "_" + originName.
    std::string GetPath() const;
    int64_t GetLastUseTime() const { return int64_t(lastUseTime) * 60; }
    bool NeedUpdate() const;
    void UpdateUseTime();
    void BeginCheckUpdate();
    // Deletes the entry's file; only a path inside the root is ever deleted (an entry without a storage path
    // is dropped without touching any file).
    void Destroy();
    void Serialize(uint32_t format, ByteBuffer& buffer) const;
    void Deserialize(uint32_t format, ByteBuffer& buffer);

private:
    std::string rootPath_;
    int64_t platform_;
    bool destroyed_ = false;
    // When the copy was last checked against the server (monotonic milliseconds; none for entries read from a
    // manifest): a wait, so clock and zone changes must not move it.
    std::optional<int64_t> lastCheckMs_;
};

}  // namespace ravik
