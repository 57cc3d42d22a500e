/*
 * Holds what the platform loaders share: two routes to an asset bundle, one straight into this
 * loader's asset cache and one through the bundle-creation pool, and the whole-file read that
 * subclasses call on a stream they have opened.
 */
#include "ravik/resource/ResourceLoader.h"

#include <limits>

#include "ravik/runtime/Config.h"
#include "ravik/runtime/DateTimer.h"
#include "ravik/runtime/Debugger.h"
#include "ravik/runtime/Global.h"
#include "ravik/runtime/ThreadTask.h"
#include "ravik/runtime/Timer.h"

#include "ravik/asset/CreateBundlePool.h"

namespace ravik {

void ResourceLoader::DirectlyLoadBundle(int64_t platform, const std::string& originName, const std::string& destName,
                                        const std::string& path, Global::FileType fileType, LoadAssetOver endLoad,
                                        Param obj, bool assetBundle) {
    assetCache_.LoadAsset(platform, originName, destName, path, fileType, assetBundle, std::move(endLoad), std::move(obj));
}

void ResourceLoader::LoadBundle(int64_t platform, const std::string& originName, const std::string& destName,
                                const std::string& path, Global::FileType fileType, LoadAssetOver endLoad, Param obj,
                                bool assetBundle) {
    CreateBundlePool::AsyncCreateBundle(this, platform, originName, destName, path, fileType, std::move(endLoad),
                                        std::move(obj), assetBundle);
}

MaybeBytes ResourceLoader::ReadAll(IResourceFileStream& stream, const char* errorText, const std::string& path) {
    int64_t length = stream.Length();
    // An empty file gives none without a log entry, just like a stream that reports length 0
    // because it is not open.
    if (length <= 0) return std::nullopt;
    // Read takes an int32_t count, so 2147483647 bytes is the most that one call can ask for.
    if (length > std::numeric_limits<int32_t>::max()) {
        Debugger::LogError("{0}file too large^{1}", errorText, path);
        return std::nullopt;
    }
    Bytes bytes(static_cast<size_t>(length));
    int32_t read = stream.Read(bytes.data(), 0, static_cast<int32_t>(length));
    // A partial result is discarded: 100 bytes expected and 60 read gives none. NotOpen (-1000)
    // fails the same test, since length is positive here.
    if (read != length) {
        Debugger::LogError("{0}{1}^{2}", errorText, length, read);
        return std::nullopt;
    }
    return bytes;
}

}  // namespace ravik
