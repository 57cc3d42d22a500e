#pragma once
// The pool of byte arrays of one length (see CachedByteArrayManager): entries are added at the end and never
// removed, so an entry's index never changes. Guarded by the manager's lock.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace ravik {

class CachedByteArray {
public:
    struct CachedData {
        std::vector<uint8_t> data;
        bool isUsing = false;
    };
    explicit CachedByteArray(size_t length) : length_(length) {}
    size_t Length() const { return length_; }
    std::deque<CachedData>& Entries() { return entries_; }  // added at the end, never removed

private:
    size_t length_;
    std::deque<CachedData> entries_;
};

}  // namespace ravik
