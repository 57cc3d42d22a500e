#pragma once
// A readable file that serves slices of itself; pack files read their index and entries through it.
#include <cstdint>

namespace ravik {

class IResourceFileStream {
public:
    static constexpr int32_t NotOpen = -1000;
    virtual ~IResourceFileStream() = default;
    // Reads up to count bytes from byte position offset of the file into dest; the bytes read, or NotOpen.
    virtual int32_t Read(uint8_t* dest, int64_t offset, int32_t count) = 0;
    virtual void Close() = 0;
    // The file's length in bytes (0 when not open); pack files bound their index and entries by it.
    virtual int64_t Length() = 0;
};

}  // namespace ravik
