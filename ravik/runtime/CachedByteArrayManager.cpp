/*
 * Lends reusable byte arrays from one pool per length and encodes in the returned handle where
 * each came from. Lend marks the first free entry as in use, or appends one, and Recycle decodes
 * the handle to clear that mark. Pools and marks are touched only under mutex_. A borrower must
 * stop using its span before recycling the handle, as the next Lend may hand out the same bytes.
 */
#include "ravik/runtime/CachedByteArrayManager.h"

#include "ravik/runtime/Config.h"
#include "ravik/runtime/Debugger.h"

namespace ravik {

size_t CachedByteArrayManager::LengthOf(int32_t sizeClass) {
    static constexpr size_t lengths[] = {0,         1024,      16384,     32768,     65536,      262144,  524288,
                                         1048576,   2097152,   3145728,   5242880,   10485760,   20971520};
    if (sizeClass < 1 || sizeClass > 12) return 0;
    return lengths[sizeClass];
}

int32_t CachedByteArrayManager::Lend(int32_t sizeClass, std::span<uint8_t>& array) {
    array = {};
    size_t length = LengthOf(sizeClass);
    if (length == 0) return -1;
    std::lock_guard lock(mutex_);
    auto& pool = arrays_.try_emplace(length, length).first->second;
    auto& entries = pool.Entries();
    size_t index = 0;
    while (index < entries.size() && entries[index].isUsing) ++index;
    if (index == entries.size()) {
        // Appending to a deque leaves its existing elements in place, so spans already lent stay
        // valid.
        entries.push_back({std::vector<uint8_t>(length), false});
        if (Config::Detail_Debug_Log())
            Debugger::LogError("----------------------------------------cached bytebuffer size->{0}", entries.size());
    }
    entries[index].isUsing = true;
    array = entries[index].data;
    // Entry 3 of class 2 gives 134217728 + 3 = 134217731; Recycle gets the 2 back by shifting and
    // the 3 by masking.
    return static_cast<int32_t>(index) + (sizeClass << kClassShift);
}

void CachedByteArrayManager::Recycle(int32_t handle) {
    if (handle < 0) return;
    std::lock_guard lock(mutex_);
    // Handles below 67108864 carry class 0, which Lend never gives out.
    if (((handle >> kClassShift) & 0x1F) == 0) {
        Debugger::LogError("recycle byte array index is invalid->{0}^{1}", handle, 0);
        return;
    }
    int32_t sizeClass = handle >> kClassShift;
    size_t length = LengthOf(sizeClass);
    if (length == 0) return;
    auto it = arrays_.find(length);
    if (it == arrays_.end()) {
        Debugger::LogError("byte array size not register->{0}", length);
        return;
    }
    auto& entries = it->second.Entries();
    int32_t index = handle & kIndexMask;
    if (index >= 0 && static_cast<size_t>(index) < entries.size()) {
        entries[static_cast<size_t>(index)].isUsing = false;
    } else {
        Debugger::LogError("recycle bytebuffer error->{0}^{1}", index, entries.size());
    }
}

CachedByteArrayManager& CachedByteArrayManager::Instance() {
    static CachedByteArrayManager manager;
    return manager;
}

}  // namespace ravik
