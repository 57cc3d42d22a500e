#pragma once
// One pack file: a four-byte index length L, a protobuf index (combinefiles) and a data area. The index is read
// once, on first use; entries are found by file name and, among entries sharing a name, by the directory that
// best matches the requested path. The file stays open after the index load so that entry reads cost one pread.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ravik/resource/Bytes.h"
#include "ravik/resource/IResourceFileStream.h"

namespace ravik {

class CombineFile {
public:
    struct Entry {
        int32_t dir = 0;
        int32_t start = 0;
        int32_t size = 0;
        bool encrypt = false;
    };

    explicit CombineFile(std::string path);
    ~CombineFile();
    CombineFile(const CombineFile&) = delete;
    CombineFile& operator=(const CombineFile&) = delete;

    const std::string& Path() const { return path_; }

    // Absolute offset in the pack (dataStart + start), size and flag of the entry for name; -1, 0, false without.
    void GetFileDetail(const std::string& name, int32_t& offset, int32_t& size, bool& encrypt);
    // The entry's bytes, or none (no entry, size 0, an unreadable pack, a short read).
    MaybeBytes Read(const std::string& name);
    int32_t GetEntryOffset(const Entry& entry) const { return dataStart_ + entry.start; }

    // Directory part of a path: the text before the last '/' or '\'; empty when there is none or it is first.
    static std::optional<std::string> GetDirectory(const std::optional<std::string>& path);
    // Whether entry directory a matches requested directory b, with its score.
    static bool MatchPath(const std::optional<std::string>& a, const std::optional<std::string>& b, float& score);

private:
    void LoadIndex();
    const Entry* FindEntry(const std::string& name);
    bool ParseIndex(const Bytes& index, int64_t dataLength);

    std::string path_;
    std::once_flag loaded_;
    std::vector<std::string> dirs_;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // The entries of one file name; the first is kept inline, so the common single entry costs one lookup.
    struct Group {
        Entry first;
        std::vector<Entry> more;
        size_t Size() const { return 1 + more.size(); }
        const Entry& At(size_t i) const { return i == 0 ? first : more[i - 1]; }
    };
    std::unordered_map<std::string, Group, NameHash, std::equal_to<>> groupsByName_;
    bool usable_ = false;
    int32_t dataStart_ = -1;
    std::unique_ptr<IResourceFileStream> stream_;
};

}  // namespace ravik
