#pragma once
// The JSON descriptor the resource server publishes next to a file ("hv_<platform>_<name>").
#include <cstdint>
#include <optional>
#include <string>

#include "ravik/proto/VersionInfo.pb.h"
#include "ravik/resource/Bytes.h"
#include "ravik/runtime/Global.h"

namespace ravik {

struct ResourceDescription {
    std::string srcName;
    std::string destName;
    std::string md5;
    int32_t size = 0;
    int64_t platform = 0;
    Global::Encrypt encryptType = Global::Encrypt::NONE;
    PB::VersionFile::Type type = PB::VersionFile::DEFAULT;

    // None when the bytes are not a JSON object of this shape (enumerations as numbers or value names).
    static std::optional<ResourceDescription> Parse(const Bytes& bytes);
};

}  // namespace ravik
