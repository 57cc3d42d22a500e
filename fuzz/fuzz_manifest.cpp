// The manifest "version" and the local record "localversion" over any text: no crash; what reads back has a
// lookup that agrees with its list, and writes and reads back to the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/Log.h"
#include "foundation/common/JsonTool.h"
#include "foundation/pool/versionInfoData.h"
#include "foundation/safeFileComponent.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::setStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto manifest = avm::versionInfoData::parse(text);
    if (!manifest) return 0;
    for (const auto& entry : manifest->m_fileslist) {
        const auto* found = manifest->getFile(entry.m_fileName);
        if (!found) std::abort();  // every listed name is in the lookup (the first of a repeated name)
        // A stored name the pool would use as a file name is always a single safe component.
        if (avm::versionInfoData::validStoredName(found->md5) && !avm::safeFileComponent(found->md5)) std::abort();
    }
    // As the local record does: recomputed stored names, written and read back.
    avm::versionInfoData local;
    for (const auto& entry : manifest->m_fileslist) local.modifyFile(entry);
    auto back = avm::versionInfoData::parse(avm::JsonTool::Serialize(local));
    if (!back || back->m_fileslist.size() != local.m_fileslist.size()) std::abort();
    for (size_t i = 0; i < local.m_fileslist.size(); ++i) {
        const auto& a = local.m_fileslist[i];
        const auto& b = back->m_fileslist[i];
        if (a.m_fileName != b.m_fileName || a.hashcode != b.hashcode || a.md5 != b.md5 || a.m_depends != b.m_depends)
            std::abort();
        if (!avm::versionInfoData::validStoredName(b.md5)) std::abort();
    }
    return 0;
}
