#pragma once
// The storage tree of one writable category: files are spread over root/GG/UU/ directories with at most 1024
// files per unit directory. The tree's index "storage.d" is saved a few seconds after a change and at quit,
// and read back when the root is made, so a restarted root goes on where it stopped.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ravik/storage/NameGenerate.h"
#include "ravik/storage/StorageGroup.h"

namespace ravik {

class StorageRoot : public std::enable_shared_from_this<StorageRoot> {
public:
    explicit StorageRoot(std::string rootPath);
    const std::string& RootPath() const { return rootPath_; }

    // Reserves one file slot: rootPath + "/" + group + "/" + unit + "/", or none when the tree is full.
    std::optional<std::string> GeneratePath();
    void QuitSave();
    bool IsDirty() const;
    // Reads "storage.d" back; a missing file leaves the tree empty, a damaged one too (logged).
    void Load();
    // The index as saved (format 1).
    std::vector<uint8_t> SerializeToBytes();

private:
    StorageGroup* SelectGroup();
    std::optional<std::string> ReservePath();
    void ScheduleSave();
    void OnSaveTimer();
    void Save();
    void Serialize(ByteBuffer& buffer);

    std::string rootPath_;
    std::map<std::string, StorageGroup*> groupMap_;
    std::vector<std::unique_ptr<StorageGroup>> groups_;
    NameGenerate nameGenerator_;
    std::string pathBuilder_;
    bool savePending_ = false;
    bool dirty_ = false;
    mutable std::mutex lock_;
};

}  // namespace ravik
