#include "ravik/storage/StorageGroup.h"

#include "ravik/runtime/Debugger.h"

namespace ravik {

void StorageGroup::AddUnit(std::unique_ptr<StorageUnit> unit) {
    unitMap_[unit->GetName()] = unit.get();
    units_.push_back(std::move(unit));
}

StorageUnit* StorageGroup::SelectStorageUnit() {
    for (auto& unit : units_)
        if (!unit->IsFull()) return unit.get();
    for (;;) {
        auto name = nameGenerator_.GenerateToString();
        if (!name) return nullptr;
        auto it = unitMap_.find(*name);
        if (it == unitMap_.end()) {
            AddUnit(std::make_unique<StorageUnit>(*name));
            return units_.back().get();
        }
        Debugger::LogError("storage group select unit failed: new name unit has exist->{0}", *name);
        if (!it->second->IsFull()) return it->second;
    }
}

bool StorageGroup::IsFull() {
    if (!nameGenerator_.IsFull()) return false;
    for (auto& unit : units_)
        if (!unit->IsFull()) return false;
    return true;
}

void StorageGroup::Serialize(ByteBuffer& buffer) {
    nameGenerator_.Serialize(buffer);
    buffer.WriteString(name_).WriteInt(int32_t(units_.size()));
    for (auto& unit : units_) unit->Serialize(buffer);
}

}  // namespace ravik
