#pragma once
// The platform loader: reads whole files and opens streams. Made once, when the resource manager registers.
#include <functional>
#include <memory>
#include <string>

#include "ravik/asset/BundleAssetCache.h"
#include "ravik/resource/Bytes.h"
#include "ravik/resource/IResourceFileStream.h"

namespace ravik {

class ResourceLoader {
public:
    using ReadCall = std::function<void(MaybeBytes)>;
    using LoadAssetOver = asset::bundle::ObjectAsset::LoadAssetOver;
    virtual ~ResourceLoader() = default;

    // Creates or shares the bundle of a resolved file at once (main thread).
    void DirectlyLoadBundle(int64_t platform, const std::string& originName, const std::string& destName,
                            const std::string& path, Global::FileType fileType, LoadAssetOver endLoad, Param obj,
                            bool assetBundle);
    // Queues the creation in the bundle-creation pool.
    void LoadBundle(int64_t platform, const std::string& originName, const std::string& destName,
                    const std::string& path, Global::FileType fileType, LoadAssetOver endLoad, Param obj,
                    bool assetBundle);
    BundleAssetCache& AssetCache() { return assetCache_; }

    // The whole file, or none (missing, empty, unreadable, or read short).
    virtual MaybeBytes SyncReadBytes(const std::string& path) = 0;
    // The whole file handed to call on a worker thread (or at once off the main thread).
    virtual void AsyncReadBytes(const std::string& path, ReadCall call) = 0;
    // An open stream, or none.
    virtual std::unique_ptr<IResourceFileStream> LoadFile(const std::string& path) = 0;

private:
    BundleAssetCache assetCache_;

protected:
    // Reads a whole open stream: bytes only when exactly its length was read.
    static MaybeBytes ReadAll(IResourceFileStream& stream, const char* errorText, const std::string& path);
};

}  // namespace ravik
