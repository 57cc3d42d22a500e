#pragma once
// One pack object per pack path (the exact string), made on first request and kept until the resource system
// shuts down. A pack keeps its file open for its reads; a caller's handle keeps a pack alive (and open) through
// a read that overlaps the shutdown.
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
    std::shared_ptr<CombineFile> GetCombineFileByPath(const std::optional<std::string>& path);
    // Forgets every pack; each closes its file once the last handle on it is gone.
    void CloseAll();

private:
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<CombineFile>> files_;
};

}  // namespace ravik
