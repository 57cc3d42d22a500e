/*
 * Looks up and reads entries of a pack file. The first lookup loads the index once through
 * LoadIndex and ParseIndex, which fill the directory list and the table by file name; after that
 * they are only read. FindEntry picks an entry by name and, if several share it, by the MatchPath
 * score of their directories. GetFileDetail and Read both build on it, Read using the stream kept
 * open by the load.
 */
#include "ravik/resource/CombineFile.h"

#include "ravik/proto/combine.pb.h"
#include "ravik/resource/ResourceManager.h"

namespace ravik {

namespace {
bool isSeparator(char c) { return c == '/' || c == '\\'; }
}  // namespace

CombineFile::CombineFile(std::string path) : path_(std::move(path)) {}
CombineFile::~CombineFile() {
    if (stream_) stream_->Close();
}

void CombineFile::LoadIndex() {
    auto stream = ResourceManager::LoadFileStreamByPath(path_);
    if (!stream) {
        if (Config::Debug_Log()) Debugger::LogError("ERROR: ivnalid combine file path->{0}", path_);
        return;
    }
    // The header and every entry are bounded by the file: a damaged pack yields no entries rather than
    // reads past its end or entries made of missing bytes.
    const int64_t length = stream->Length();
    uint8_t header[4] = {};
    if (length < 4 || stream->Read(header, 0, 4) != 4) {
        Debugger::LogError("combine file index damaged->{0}^{1}", path_, "short header");
        return;
    }
    // The length is little-endian: bytes 10 01 00 00 (hex) give 272, so the data area starts at
    // 276.
    const int32_t indexLength = static_cast<int32_t>(uint32_t(header[0]) | uint32_t(header[1]) << 8 |
                                                     uint32_t(header[2]) << 16 | uint32_t(header[3]) << 24);
    // Checked before the allocation below, so a damaged length cannot ask for a huge buffer. A set
    // top bit shows up as a negative value.
    if (indexLength < 0 || indexLength > length - 4) {
        Debugger::LogError("combine file index damaged->{0}^{1}", path_, indexLength);
        return;
    }
    Bytes index(static_cast<size_t>(indexLength));
    if (indexLength > 0 && stream->Read(index.data(), 4, indexLength) != indexLength) {
        Debugger::LogError("combine file index damaged->{0}^{1}", path_, "short index");
        return;
    }
    dataStart_ = indexLength + 4;
    if (!ParseIndex(index, length - dataStart_)) return;
    // The stream is kept and usable_ set only after the whole index has passed; on any earlier
    // return lookups find nothing.
    stream_ = std::move(stream);
    usable_ = true;
}

bool CombineFile::ParseIndex(const Bytes& bytes, int64_t dataLength) {
    combinefiles index;
    // files and groups are parallel lists, name i belonging to group i, so their counts must
    // agree.
    if (!index.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())) ||
        index.files_size() != index.groups_size()) {
        Debugger::LogError("combine file index damaged->{0}^{1}", path_, "bad index");
        return false;
    }
    dirs_.reserve(static_cast<size_t>(index.dirs_size()));
    for (const auto& dir : index.dirs()) dirs_.push_back(dir.value());
    groupsByName_.reserve(static_cast<size_t>(index.files_size()));
    for (int i = 0; i < index.files_size(); ++i) {
        std::vector<Entry> entries;
        entries.reserve(static_cast<size_t>(index.groups(i).infos_size()));
        for (const auto& info : index.groups(i).infos()) {
            // The sum is made in 64 bits, since two large int32 values would overflow. One entry
            // outside the data area rejects the whole pack.
            if (info.start() < 0 || info.size() < 0 || int64_t(info.start()) + info.size() > dataLength) {
                Debugger::LogError("combine file index damaged->{0}^{1}", path_, index.files(i).value());
                groupsByName_.clear();
                dirs_.clear();
                return false;
            }
            entries.push_back({info.dir(), info.start(), info.size(), info.encrypt()});
        }
        const std::string& name = index.files(i).value();
        if (entries.empty()) continue;
        Group group{entries.front(), std::vector<Entry>(entries.begin() + 1, entries.end())};
        // The first group of a repeated name stays; the later one is logged and dropped.
        if (!groupsByName_.emplace(name, std::move(group)).second)
            Debugger::LogError("combine file duplicate name->{0}^{1}", path_, name);
    }
    return true;
}

// "ui/icons/a.png" gives "ui/icons", while "a.png" and "/a.png" give an empty string.
std::optional<std::string> CombineFile::GetDirectory(const std::optional<std::string>& path) {
    if (!path) return std::nullopt;
    size_t pos = path->find_last_of("/\\");
    if (pos == std::string::npos || pos == 0) return std::string();
    return path->substr(0, pos);
}

// Compares the two texts from their ends, so one must be a tail of the other, apart from leading
// dots and separators of the shorter. Two empty directories match with score 0; an empty one never
// matches a non-empty one.
bool CombineFile::MatchPath(const std::optional<std::string>& a, const std::optional<std::string>& b, float& score) {
    score = 0;
    if (!a || !b) return false;
    if (a->empty() && b->empty()) return true;
    if (a->empty() || b->empty()) return false;
    const std::string& shortText = a->size() <= b->size() ? *a : *b;
    const std::string& longText = a->size() <= b->size() ? *b : *a;
    size_t skip = 0;
    while (skip < shortText.size() && (shortText[skip] == '.' || isSeparator(shortText[skip]))) ++skip;
    // A text made only of dots and separators is compared as it is; otherwise nothing would be
    // left to compare and it would match everything.
    if (skip == shortText.size()) skip = 0;
    int count = 0;
    size_t j = longText.size();
    for (size_t i = shortText.size(); i-- > skip;) {
        char s = shortText[i];
        char l = longText[--j];
        // '/' and '\' match each other but add nothing to the count, so the same separator scores
        // slightly higher.
        if (s == l)
            ++count;
        else if (!(isSeparator(s) && isSeparator(l)))
            return false;
    }
    // The length ratio dominates, so the longer match wins: for the request "data/res/ui",
    // "res/ui" scores 6/11 + 600/11, about 55.1, and "ui" only about 18.4.
    score = float(count) / float(b->size()) + 100.0f * float(shortText.size()) / float(longText.size());
    return true;
}

const CombineFile::Entry* CombineFile::FindEntry(const std::string& name) {
    // Runs once even with several threads calling. A load that returns with an error is not tried
    // again for this object.
    std::call_once(loaded_, [this] { LoadIndex(); });
    if (!usable_) return nullptr;
    size_t sep = name.find_last_of("/\\");
    std::string_view fileName = sep == std::string::npos ? std::string_view(name) : std::string_view(name).substr(sep + 1);
    auto it = groupsByName_.find(fileName);
    if (it == groupsByName_.end()) return nullptr;
    const auto& group = it->second;
    // A unique name is accepted whatever directory was requested; directories only decide between
    // entries sharing a name.
    if (group.Size() == 1) return &group.first;

    const auto requestDir = GetDirectory(name);
    const Entry* best = nullptr;
    // Below the lowest score, so a match scoring 0 can still be chosen.
    float bestScore = -1;
    for (size_t e = 0; e < group.Size(); ++e) {
        const Entry& entry = group.At(e);
        // The directory index comes from the file and is not checked during parsing, so it is
        // bounded here before use.
        if (entry.dir < 0 || entry.dir >= int32_t(dirs_.size())) continue;
        float score = 0;
        if (!MatchPath(dirs_[size_t(entry.dir)], requestDir, score)) continue;
        if (score > bestScore) {
            best = &entry;
            bestScore = score;
        } else if (bestScore != 0 && score == bestScore) {
            Debugger::LogError("asset error: check is simplar path has same simlar value->{0}^{1}^{2}^{3}^{4}",
                               dirs_[size_t(best->dir)], dirs_[size_t(entry.dir)], *requestDir, fileName, name);
            Debugger::LogError("------simlar path count->{0}", group.Size());
            for (size_t k = 0; k < group.Size(); ++k)
                if (group.At(k).dir >= 0 && group.At(k).dir < int32_t(dirs_.size()))
                    Debugger::LogError("------simlar path->{0}^{1}", k, dirs_[size_t(group.At(k).dir)]);
        }
    }
    return best;
}

// The flag matters to callers that read the pack themselves: the offset leads to the stored bytes,
// without the RemoveImpurity step that Read applies.
void CombineFile::GetFileDetail(const std::string& name, int32_t& offset, int32_t& size, bool& encrypt) {
    const Entry* entry = FindEntry(name);
    offset = entry ? GetEntryOffset(*entry) : -1;
    size = entry ? entry->size : 0;
    encrypt = entry ? entry->encrypt : false;
}

MaybeBytes CombineFile::Read(const std::string& name) {
    const Entry* entry = FindEntry(name);
    if (!entry || entry->size <= 0 || !stream_) return std::nullopt;
    Bytes bytes(static_cast<size_t>(entry->size));
    if (stream_->Read(bytes.data(), GetEntryOffset(*entry), entry->size) != entry->size) {
        Debugger::LogError("combine file read entry failed->{0}^{1}", path_, name);
        return std::nullopt;
    }
    if (entry->encrypt) ResourceManager::RemoveImpurity(bytes, nullptr);
    return bytes;
}

}  // namespace ravik
