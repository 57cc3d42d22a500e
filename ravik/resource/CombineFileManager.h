#pragma once
// One pack object per pack path (the exact string), made on first request and kept for the process.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "ravik/resource/CombineFile.h"

namespace ravik {

class CombineFileManager {
public:
    static CombineFileManager& GetInstance();
    // None for a null path; the file is not touched until the first lookup.
    CombineFile* GetCombineFileByPath(const std::optional<std::string>& path);

private:
    std::mutex mutex_;
    std::map<std::string, std::unique_ptr<CombineFile>> files_;
};

}  // namespace ravik
