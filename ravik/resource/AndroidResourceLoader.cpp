/*
 * Routes each read by its path: package paths go through an AndroidAssetFileStream, the rest to
 * the base class. The synchronous, asynchronous and stream entry points share the IsPackagePath
 * test, so they agree on where a path lives.
 */
#include "ravik/resource/AndroidResourceLoader.h"

#include "ravik/resource/AndroidAssetFileStream.h"
#include "ravik/runtime/Config.h"
#include "ravik/runtime/DateTimer.h"
#include "ravik/runtime/Debugger.h"
#include "ravik/runtime/Global.h"
#include "ravik/runtime/ThreadTask.h"
#include "ravik/runtime/Timer.h"

namespace ravik {

// The prefix alone is too short: "jar" is an ordinary path, "jar:x" a package path.
bool AndroidResourceLoader::IsPackagePath(const std::string& path) {
    return path.size() >= 4 && path.compare(0, 3, "jar") == 0;
}

MaybeBytes AndroidResourceLoader::ReadPackage(const std::string& path) {
    AndroidAssetFileStream stream;
    if (!stream.Open(path)) return std::nullopt;
    return ReadAll(stream, "android resource loader sync read bytes failed 1->", path);
}

MaybeBytes AndroidResourceLoader::SyncReadBytes(const std::string& path) {
    if (IsPackagePath(path)) return ReadPackage(path);
    return DefaultResourceLoader::SyncReadBytes(path);
}

void AndroidResourceLoader::AsyncReadBytes(const std::string& path, ReadCall call) {
    if (!call) return;
    bool package = IsPackagePath(path);
    if (Config::Detail_Debug_Log())
        Debugger::LogWarning("android loader async read bytes 100->{0}^{1}", package, path);
    if (!package) {
        DefaultResourceLoader::AsyncReadBytes(path, std::move(call));
        return;
    }
    // Path and callback are captured by value because the task may run after this call has
    // returned. The callback is also called when the read gives none.
    ThreadTask::RunAsync([path, call = std::move(call)] { call(ReadPackage(path)); }, nullptr);
}

std::unique_ptr<IResourceFileStream> AndroidResourceLoader::LoadFile(const std::string& path) {
    if (!IsPackagePath(path)) return DefaultResourceLoader::LoadFile(path);
    auto stream = std::make_unique<AndroidAssetFileStream>();
    // An asset that cannot be opened gives a null stream, so callers must test the result.
    if (!stream->Open(path)) return nullptr;
    return stream;
}

}  // namespace ravik
