/*
 * Declares the loader that the resource manager picks when the platform is not Android, built on
 * descriptor-based file streams.
 */
#pragma once
// Reads ordinary files only.
#include "ravik/resource/ResourceLoader.h"

namespace ravik {

class DefaultResourceLoader : public ResourceLoader {
public:
    MaybeBytes SyncReadBytes(const std::string& path) override;
    void AsyncReadBytes(const std::string& path, ReadCall call) override;
    std::unique_ptr<IResourceFileStream> LoadFile(const std::string& path) override;
};

}  // namespace ravik
