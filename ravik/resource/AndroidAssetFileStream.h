#pragma once
// A stream over a file inside the application package, through the platform's native asset reader.
#include <cstdint>
#include <mutex>
#include <string>

#include "ravik/resource/IResourceFileStream.h"

namespace ravik {

class AndroidAssetFileStream : public IResourceFileStream {
public:
    AndroidAssetFileStream() = default;
    ~AndroidAssetFileStream() override;
    AndroidAssetFileStream(const AndroidAssetFileStream&) = delete;
    AndroidAssetFileStream& operator=(const AndroidAssetFileStream&) = delete;

    // Always positions at offset first and reads exactly count bytes at most. Safe from several threads: the
    // reader has one position, so a seek and its reads hold the stream.
    int32_t Read(uint8_t* dest, int64_t offset, int32_t count) override;
    void Close() override;
    int64_t Length() override;
    bool Open(const std::string& path);

private:
    void CloseLocked();

    std::mutex mutex_;
    int64_t handle_ = 0;
};

}  // namespace ravik
