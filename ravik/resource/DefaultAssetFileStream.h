#pragma once
// A stream over an ordinary file; reads are positioned (pread), so one stream serves several threads.
#include <string>

#include "ravik/resource/IResourceFileStream.h"

namespace ravik {

class DefaultAssetFileStream : public IResourceFileStream {
public:
    DefaultAssetFileStream() = default;
    ~DefaultAssetFileStream() override;
    DefaultAssetFileStream(const DefaultAssetFileStream&) = delete;
    DefaultAssetFileStream& operator=(const DefaultAssetFileStream&) = delete;

    int32_t Read(uint8_t* dest, int64_t offset, int32_t count) override;
    void Close() override;
    int64_t Length() override;
    // Opens the file for reading; false when it cannot be opened (a missing file, a folder).
    bool Open(const std::string& path);

private:
    int fd_ = -1;
};

}  // namespace ravik
