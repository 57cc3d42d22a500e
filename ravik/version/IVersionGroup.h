#pragma once
// The local manifest of one platform's files in one storage root.
#include <cstdint>
#include <string>

#include "ravik/runtime/Global.h"

namespace ravik {

struct VersionDetail {
    bool found = false;
    Global::FileType fileType = Global::FileType::DEFAULT;
    std::string destName;
    std::string path;
    std::string md5;
    int32_t size = 0;
    int64_t lastUseTime = 0;  // seconds
    bool encrypt = false;
};

class IVersionGroup {
public:
    virtual ~IVersionGroup() = default;
    virtual bool GetDetail(int64_t platform, const std::string& name, VersionDetail& detail) = 0;
    virtual bool Add(int64_t platform, const std::string& name, const std::string& dest, const std::string& md5,
                     int32_t size, Global::Encrypt encrypt, Global::RemoteStorage remoteStorage,
                     int32_t remoteStorageParam) = 0;
    virtual void QuitSave() = 0;
    virtual void CheckAndRecoverSpaceSize(bool force, int32_t forceSize) = 0;
};

}  // namespace ravik
