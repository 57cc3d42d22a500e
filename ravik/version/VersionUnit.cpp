/*
 * Builds an entry's file path, tracks its use and update checks, deletes its file and reads or
 * writes its manifest record. Use time is calendar time because it is stored; the check time is
 * monotonic and lives only in memory.
 */
#include "ravik/version/VersionUnit.h"

#include <filesystem>

#include "ravik/runtime/Config.h"
#include "ravik/runtime/DateTimer.h"
#include "ravik/runtime/Debugger.h"
#include "ravik/runtime/LibraryClock.h"
#include "ravik/storage/SafeName.h"

namespace ravik {

std::string VersionUnit::GetPath() const {
    std::string path = rootPath_ + storagePath + std::to_string(platform_) + "_" + originName;
    if (Config::Detail_Debug_Log())
        Debugger::Log("---------------------------------------------verison unit get path->{0}", path);
    return path;
}

// Whole minutes, compared strictly: with a limit of 10, 10 min 59 s is not yet due and 11 min is.
bool VersionUnit::NeedUpdate() const {
    if (!lastCheckMs_) return true;
    const int64_t minutes = (LibraryClock::Current().MonotonicMilliseconds() - *lastCheckMs_) / 60000;
    return minutes > Config::GetFileCheckUpdateDeltaTime();
}
void VersionUnit::UpdateUseTime() { lastUseTime = int32_t(DateTimer::TotalMinutes()); }
void VersionUnit::BeginCheckUpdate() { lastCheckMs_ = LibraryClock::Current().MonotonicMilliseconds(); }

void VersionUnit::Destroy() {
    if (destroyed_ || originName.empty()) return;
    // Set before the checks, so a refused deletion is not tried again.
    destroyed_ = true;
    if (storagePath.empty() || !IsSafeFileComponent(originName)) return;
    const std::string path = GetPath();
    // The storage path comes from a stored manifest: "/../" in it must not reach outside the root.
    const auto relative = std::filesystem::path(path).lexically_normal().lexically_relative(
        std::filesystem::path(rootPath_).lexically_normal());
    // With root "/data/r", a storage path "/../b/" gives "../b/..." here and is refused.
    if (relative.empty() || *relative.begin() == "..") {
        Debugger::LogError("version unit delete refused->{0}", path);
        return;
    }
    if (Config::Detail_Debug_Log()) Debugger::Log("----------------version unit delete->{0}", path);
    std::error_code ec;
    // A file that is already gone is not an error.
    std::filesystem::remove(path, ec);
    if (ec) Debugger::LogError("version unit delete exception->{0}", ec.message());
}

// Field order and widths must match Deserialize. Format 1 has no storage path, so units read from
// it into a fresh object delete no file.
void VersionUnit::Serialize(uint32_t format, ByteBuffer& buffer) const {
    if (format > 1) buffer.WriteString(storagePath);
    buffer.WriteString(originName).WriteString(md5).WriteInt(size).WriteInt(lastUseTime);
    buffer.WriteByte(uint8_t(encrypt)).WriteByte(uint8_t(remoteStorage)).WriteInt(remoteStorageParam);
}

void VersionUnit::Deserialize(uint32_t format, ByteBuffer& buffer) {
    if (format > 1) storagePath = buffer.ReadString().value_or("");
    originName = buffer.ReadString().value_or("");
    md5 = buffer.ReadString().value_or("");
    size = buffer.ReadInt();
    lastUseTime = buffer.ReadInt();
    encrypt = Global::Encrypt(buffer.ReadByte());
    remoteStorage = Global::RemoteStorage(buffer.ReadByte());
    remoteStorageParam = buffer.ReadInt();
}

}  // namespace ravik
