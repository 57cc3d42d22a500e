#include "ravik/resource/CombineFileManager.h"

namespace ravik {

CombineFileManager& CombineFileManager::GetInstance() {
    static CombineFileManager manager;
    return manager;
}

CombineFile* CombineFileManager::GetCombineFileByPath(const std::optional<std::string>& path) {
    if (!path) return nullptr;
    std::lock_guard lock(mutex_);
    auto& file = files_[*path];
    if (!file) file = std::make_unique<CombineFile>(*path);
    return file.get();
}

}  // namespace ravik
