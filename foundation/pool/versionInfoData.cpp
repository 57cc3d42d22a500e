/*
 * Reads a manifest or local record and keeps its entries in two forms, a list in file order and a
 * map for lookup by bundle name. parse fills the list and derives the map from it; addFile and
 * modifyFile then change both together, and the getters read the map alone. Code that edits
 * m_fileslist directly must call genFileDic afterwards, since the map holds copies.
 */
#include "foundation/pool/versionInfoData.h"

#include "engine/base/Crypto.h"
#include "engine/base/Log.h"
#include "engine/fs/File.h"
#include "foundation/common/JsonTool.h"

namespace avm {
namespace {

void logDuplicate(const std::string& name) {
    engine::Log::info("versionInfoData error file has exits!  file:" + name);
}

// The record as it is read: "m_files" is rebuilt from the list, so it is not read at all.
struct VersionText {
    std::int32_t m_version = 0;
    std::vector<FileVersionData> m_fileslist;
};
AVM_RECORD(VersionText, m_version, m_fileslist)

}  // namespace

// Stored names are taken as the text gives them, not recomputed as in addFile and modifyFile, so
// validStoredName still has a purpose for parsed entries.
std::optional<versionInfoData> versionInfoData::parse(std::string_view text) {
    text = engine::File::stripBom(text);
    try {
        auto read = JsonTool::Deserialize<VersionText>(text);
        if (!read) return std::nullopt;
        versionInfoData out;
        out.m_version = read->m_version;
        out.m_fileslist = std::move(read->m_fileslist);
        out.genFileDic();
        return out;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The end offset 12 is exclusive, which leaves 8 bytes or 16 digits: "abc" has the MD5
// 900150983cd24fb0d6963f7d28e17f72 and yields "3cd24fb0d6963f7d".
std::string versionInfoData::str2MD5(std::string_view ConvertString) {
    const engine::Bytes digest = engine::md5Raw(ConvertString);
    return engine::toHex(engine::Bytes(digest.begin() + 4, digest.begin() + 12));
}

// Upper-case digits are refused as well. The fixed alphabet leaves no room for a slash or a dot.
bool versionInfoData::validStoredName(std::string_view md5) {
    if (md5.size() != 16) return false;
    for (char c : md5) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

void versionInfoData::genFileDic() {
    m_files.clear();
    for (const auto& entry : m_fileslist) {
        // emplace does not overwrite, so a later entry of the same name is logged and left out of
        // the map, though it stays in the list.
        if (!m_files.emplace(entry.m_fileName, entry).second) logDuplicate(entry.m_fileName);
    }
}

bool versionInfoData::hasFile(const std::string& filename) const { return m_files.count(filename) != 0; }

// The pointer refers into m_files: adding entries leaves it valid, modifyFile changes what it
// points to, and genFileDic invalidates it.
const FileVersionData* versionInfoData::getFile(const std::string& filename) const {
    auto it = m_files.find(filename);
    return it == m_files.end() ? nullptr : &it->second;
}

const std::vector<std::string>* versionInfoData::getDepends(const std::string& filename) const {
    const auto* entry = getFile(filename);
    return entry ? &entry->m_depends : nullptr;
}

std::string versionInfoData::fileHashCode(const std::string& filename) const {
    const auto* entry = getFile(filename);
    return entry ? entry->hashcode : std::string();
}

std::string versionInfoData::fileMd5(const std::string& filename) const {
    const auto* entry = getFile(filename);
    return entry ? entry->md5 : std::string();
}

FileVersionData versionInfoData::recomputed(const FileVersionData& entry) {
    FileVersionData copy = entry;
    copy.md5 = str2MD5(entry.m_fileName);
    return copy;
}

bool versionInfoData::addFile(const FileVersionData& fileversion) {
    if (hasFile(fileversion.m_fileName)) {
        logDuplicate(fileversion.m_fileName);
        return false;
    }
    FileVersionData entry = recomputed(fileversion);
    // The map takes its copy first, because the next line moves the entry away.
    m_files.emplace(entry.m_fileName, entry);
    m_fileslist.push_back(std::move(entry));
    return true;
}

std::string versionInfoData::addFile(const std::string& filename, const std::string& hashcode,
                                     const std::vector<std::string>* depends) {
    FileVersionData entry{filename, hashcode, {}, depends ? *depends : std::vector<std::string>{}};
    if (!addFile(entry)) return {};
    return m_fileslist.back().md5;
}

void versionInfoData::modifyFile(const FileVersionData& fileversion) {
    FileVersionData entry = recomputed(fileversion);
    auto it = m_files.find(entry.m_fileName);
    if (it == m_files.end()) {
        m_files.emplace(entry.m_fileName, entry);
        m_fileslist.push_back(std::move(entry));
        return;
    }
    it->second = entry;
    for (auto& listed : m_fileslist) {
        if (listed.m_fileName == entry.m_fileName) {
            // The loop must end here, as entry is moved from and its name can no longer be
            // compared. Changing the first match agrees with genFileDic, where the first entry of
            // a name wins.
            listed = std::move(entry);
            break;
        }
    }
}

}  // namespace avm
