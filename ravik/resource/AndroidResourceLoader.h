#pragma once
// Reads package paths (those beginning "jar", at least 4 characters) through the native asset reader and
// every other path as an ordinary file.
#include "ravik/resource/DefaultResourceLoader.h"

namespace ravik {

class AndroidResourceLoader : public DefaultResourceLoader {
public:
    static bool IsPackagePath(const std::string& path);

    MaybeBytes SyncReadBytes(const std::string& path) override;
    void AsyncReadBytes(const std::string& path, ReadCall call) override;
    std::unique_ptr<IResourceFileStream> LoadFile(const std::string& path) override;

private:
    static MaybeBytes ReadPackage(const std::string& path);
};

}  // namespace ravik
