/*
 * Hands out shared pack objects from one mutex-guarded map keyed by path.
 */
#include "ravik/resource/CombineFileManager.h"

namespace ravik {

CombineFileManager& CombineFileManager::GetInstance() {
    static CombineFileManager manager;
    return manager;
}

std::shared_ptr<CombineFile> CombineFileManager::GetCombineFileByPath(const std::optional<std::string>& path) {
    if (!path) return nullptr;
    std::lock_guard lock(mutex_);
    auto& file = files_[*path];
    // The lookup inserts a null entry for a new path, and it is filled here under the same lock,
    // so concurrent first requests share one pack.
    if (!file) file = std::make_shared<CombineFile>(*path);
    return file;
}

void CombineFileManager::CloseAll() {
    // Declared outside the locked block, so the dropped packs are destroyed after the mutex is
    // released.
    std::map<std::string, std::shared_ptr<CombineFile>> files;
    {
        std::lock_guard lock(mutex_);
        files.swap(files_);
    }
}

}  // namespace ravik
