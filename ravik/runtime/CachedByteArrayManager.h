#pragma once
// Lends byte arrays of twelve fixed sizes and takes them back by a numeric handle: bits 0-25 hold the entry's index
// in its size pool, bits 26-31 the size class; -1 means nothing was lent. Arrays are reused, never freed, and keep
// the bytes they held when given back. One lock guards the pools; the process has one manager.
#include <cstdint>
#include <map>
#include <mutex>
#include <span>

#include "ravik/runtime/CachedByteArray.h"

namespace ravik {

class CachedByteArrayManager {
public:
    enum class SIZE : int32_t {
        NONE = 0, SZ_1KB, SZ_16KB, SZ_32KB, SZ_64KB, SZ_256KB, SZ_512KB, SZ_1M, SZ_2M, SZ_3M, SZ_5M, SZ_10M, SZ_20M
    };
    static constexpr int kClassShift = 26;
    static constexpr int32_t kIndexMask = (1 << kClassShift) - 1;

    // Array length of a size class; 0 for NONE or a value outside 1..12.
    static size_t LengthOf(int32_t sizeClass);

    // Lends an array of the class; -1 and an empty span for a class outside 1..12.
    int32_t Lend(int32_t sizeClass, std::span<uint8_t>& array);
    void Recycle(int32_t handle);

    // The process's manager.
    static CachedByteArrayManager& Instance();
    static int32_t GetByteArray(SIZE size, std::span<uint8_t>& array) {
        return Instance().Lend(static_cast<int32_t>(size), array);
    }
    static void RecycleByteArray(int32_t handle) { Instance().Recycle(handle); }

private:
    std::mutex mutex_;
    std::map<size_t, CachedByteArray> arrays_;
};

}  // namespace ravik
