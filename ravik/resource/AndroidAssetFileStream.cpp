/*
 * Reads a packaged asset through a native handle, where 0 means closed. Each public method holds
 * the mutex throughout, so a close cannot fall between a seek and its reads; CloseLocked expects
 * its caller to hold it.
 */
#include "ravik/resource/AndroidAssetFileStream.h"

#include <limits>

#include "engine/pkgreader/AndroidUtil.h"

namespace ravik {

using namespace engine;

AndroidAssetFileStream::~AndroidAssetFileStream() { Close(); }

bool AndroidAssetFileStream::Open(const std::string& path) {
    std::lock_guard lock(mutex_);
    // Reopening first releases the previous handle, even if the new open then fails.
    CloseLocked();
    handle_ = android_asset_open(path.c_str(), 1);
    return handle_ != 0;
}

int32_t AndroidAssetFileStream::Read(uint8_t* dest, int64_t offset, int32_t count) {
    std::lock_guard lock(mutex_);
    if (handle_ == 0) return NotOpen;
    if (!dest || count <= 0 || offset < 0 || offset > std::numeric_limits<int32_t>::max()) return 0;
    android_asset_seek(handle_, static_cast<int32_t>(offset), 0);
    int32_t done = 0;
    // The reader may return less than asked, so reading goes on until count is reached or nothing
    // more comes.
    while (done < count) {
        int32_t n = android_asset_read(handle_, dest + done, count - done);
        if (n <= 0) break;
        done += n;
    }
    return done;
}

void AndroidAssetFileStream::Close() {
    std::lock_guard lock(mutex_);
    CloseLocked();
}

void AndroidAssetFileStream::CloseLocked() {
    if (handle_ != 0) android_asset_close(handle_);
    handle_ = 0;
}

int64_t AndroidAssetFileStream::Length() {
    std::lock_guard lock(mutex_);
    return handle_ == 0 ? 0 : android_asset_length(handle_);
}

}  // namespace ravik
