/*
 * Opens a separate DefaultAssetFileStream for each request and either drains it through the base
 * class's ReadAll or, for LoadFile, passes the open stream and its ownership to the caller. A file
 * that cannot be opened is logged and yields none.
 */
#include "ravik/resource/DefaultResourceLoader.h"

#include "ravik/resource/DefaultAssetFileStream.h"
#include "ravik/runtime/Config.h"
#include "ravik/runtime/DateTimer.h"
#include "ravik/runtime/Debugger.h"
#include "ravik/runtime/Global.h"
#include "ravik/runtime/ThreadTask.h"
#include "ravik/runtime/Timer.h"

namespace ravik {

MaybeBytes DefaultResourceLoader::SyncReadBytes(const std::string& path) {
    DefaultAssetFileStream stream;
    if (!stream.Open(path)) {
        Debugger::LogError("sync read bytes exception->cannot open {0}", path);
        return std::nullopt;
    }
    return ReadAll(stream, "sync read bytes exception->", path);
}

void DefaultResourceLoader::AsyncReadBytes(const std::string& path, ReadCall call) {
    // The path and callback are captured by value, because the task may run after the caller's
    // arguments are gone.
    ThreadTask::RunAsync([path, call = std::move(call)] {
        DefaultAssetFileStream stream;
        MaybeBytes bytes;
        if (!stream.Open(path))
            Debugger::LogError("async read bytes exception->cannot open {0}", path);
        else
            bytes = ReadAll(stream, "async read data failed->", path);
        // The descriptor is released before the callback runs, however long that takes. A failed
        // open or read still reaches the callback, as none.
        stream.Close();
        if (call) call(std::move(bytes));
    }, nullptr);
}

std::unique_ptr<IResourceFileStream> DefaultResourceLoader::LoadFile(const std::string& path) {
    auto stream = std::make_unique<DefaultAssetFileStream>();
    if (!stream->Open(path)) {
        Debugger::LogError("load file exception->cannot open {0}", path);
        return nullptr;
    }
    return stream;
}

}  // namespace ravik
