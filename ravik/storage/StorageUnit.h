#pragma once
// One unit directory of the storage tree: at most 1024 files are given to it; its count never decreases.
#include <cstdint>
#include <mutex>
#include <string>

#include "ravik/runtime/ByteBuffer.h"

namespace ravik {

class StorageUnit {
public:
    static constexpr uint16_t kMaxFiles = 1024;
    explicit StorageUnit(std::string name, uint16_t count = 0) : name_(std::move(name)), count_(count) {}
    const std::string& GetName() const { return name_; }
    bool IsFull();
    void AddCount();
    uint16_t Count();
    void Serialize(ByteBuffer& buffer);

private:
    std::string name_;
    uint16_t count_;
    std::mutex countLock_;
};

}  // namespace ravik
