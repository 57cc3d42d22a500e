#pragma once
// The resource server's manifest "version" and the local record "localversion" of the bundles stored on the
// device: one entry per bundle name, with its content version, its stored file name and its dependencies.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Record.h"

namespace avm {

struct FileVersionData {
    std::string m_fileName;               // bundle name as the loaders form it, e.g. "clothes_x.r"
    std::string hashcode;                 // content version, compared as exact text
    std::string md5;                      // stored name on the server and on disk
    std::vector<std::string> m_depends;   // bundles to open before this one (the bundle itself among them)
};
AVM_RECORD(FileVersionData, m_fileName, hashcode, md5, m_depends)

class versionInfoData {
public:
    int32_t m_version = 0;
    std::map<std::string, FileVersionData> m_files;   // lookup, rebuilt from m_fileslist by genFileDic
    std::vector<FileVersionData> m_fileslist;         // entries in file order

    // The stored-name rule: the middle eight bytes (4..11) of the MD5 of the name's UTF-8 bytes, as 16
    // lower-case hex digits.
    static std::string str2MD5(std::string_view ConvertString);
    // True for a stored name the pool may use as a local file name: 16 lower-case hex digits, as the rule makes.
    static bool validStoredName(std::string_view md5);

    // Reads a manifest or local record text (with or without a byte-order mark); the lookup is rebuilt from
    // the list, whatever "m_files" holds. None when the text is not such a record.
    static std::optional<versionInfoData> parse(std::string_view text);

    // Rebuilds m_files from m_fileslist; the first entry of a repeated name wins.
    void genFileDic();

    bool hasFile(const std::string& filename) const;
    const FileVersionData* getFile(const std::string& filename) const;
    const std::vector<std::string>* getDepends(const std::string& filename) const;
    std::string fileHashCode(const std::string& filename) const;
    std::string fileMd5(const std::string& filename) const;

    // Appends a copy of the entry with its stored name recomputed; false (and logged) when the name is present.
    bool addFile(const FileVersionData& fileversion);
    // The same from loose values; returns the new stored name, or "" when the name is present.
    std::string addFile(const std::string& filename, const std::string& hashcode,
                        const std::vector<std::string>* depends = nullptr);
    // Replaces the entry of that name (list and lookup), or appends it when absent.
    void modifyFile(const FileVersionData& fileversion);

private:
    static FileVersionData recomputed(const FileVersionData& entry);
};
AVM_RECORD(versionInfoData, m_version, m_files, m_fileslist)

}  // namespace avm
