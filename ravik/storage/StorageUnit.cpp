#include "ravik/storage/StorageUnit.h"

#include "ravik/runtime/Config.h"
#include "ravik/runtime/Debugger.h"

namespace ravik {

bool StorageUnit::IsFull() {
    uint16_t count = Count();
    if (Config::Detail_Debug_Log() && count >= kMaxFiles) Debugger::Log("is full->{0}^{1}", count, kMaxFiles);
    return count >= kMaxFiles;
}

void StorageUnit::AddCount() {
    std::lock_guard lock(countLock_);
    ++count_;
}

uint16_t StorageUnit::Count() {
    std::lock_guard lock(countLock_);
    return count_;
}

void StorageUnit::Serialize(ByteBuffer& buffer) { buffer.WriteString(name_).WriteUshort(Count()); }

}  // namespace ravik
