#pragma once
// One group directory of the storage tree, holding unit directories named by its own generator.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ravik/storage/NameGenerate.h"
#include "ravik/storage/StorageUnit.h"

namespace ravik {

class StorageGroup {
public:
    explicit StorageGroup(std::string name) : name_(std::move(name)) {}
    const std::string& GetName() const { return name_; }
    // The first unit that is not full, or a new one; none when the group's names are exhausted.
    StorageUnit* SelectStorageUnit();
    bool IsFull();
    void Serialize(ByteBuffer& buffer);
    // Restoring a saved tree.
    NameGenerate& Generator() { return nameGenerator_; }
    void AddUnit(std::unique_ptr<StorageUnit> unit);

private:
    std::string name_;
    std::map<std::string, StorageUnit*> unitMap_;
    std::vector<std::unique_ptr<StorageUnit>> units_;
    NameGenerate nameGenerator_;
};

}  // namespace ravik
