#pragma once
// The manifest of one platform's files in one storage root, kept in rootPath + "/pversion/pversion-<platform>"
// (format 3), saved a few seconds after a change and at quit. Each looked-up file is checked against the
// server's descriptor; a file whose MD5 changed is forgotten and deleted, so the next lookup fetches it again.
// When the recorded sizes pass the limit, the entries added longest ago are deleted.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "ravik/version/IVersionGroup.h"
#include "ravik/version/RemoteCheckFD.h"
#include "ravik/version/VersionUnit.h"

namespace ravik {

class VersionGroup : public IVersionGroup, public std::enable_shared_from_this<VersionGroup> {
public:
    static constexpr uint32_t kFormat = 3;
    // Made through Create: loads the manifest.
    static std::shared_ptr<VersionGroup> Create(std::string rootPath, int64_t platform, int32_t spaceLimitMB);
    // The group of the files shipped in the application package: found like any others, but the package is
    // never written, so nothing is added, deleted, recovered or saved there (a changed file is only forgotten).
    static std::shared_ptr<VersionGroup> CreateReadOnly(std::string rootPath, int64_t platform);

    bool GetDetail(int64_t platform, const std::string& name, VersionDetail& detail) override;
    bool Add(int64_t platform, const std::string& name, const std::string& dest, const std::string& md5,
             int32_t size, Global::Encrypt encrypt, Global::RemoteStorage remoteStorage,
             int32_t remoteStorageParam) override;
    void QuitSave() override;
    void CheckAndRecoverSpaceSize(bool force, int32_t forceSize) override;

    bool Delete(const std::string& name);
    bool DeleteAll();
    int64_t GetAllSize();
    const std::string& GetPath() const { return rootPath_; }
    int64_t GetPlatform() const { return platform_; }
    std::string ManifestPath() const;
    size_t Count();

    // The seven-character "/GG/UU/" window of a stored path, or none.
    static std::optional<std::string> FindStoragePath(const std::string& path);

private:
    VersionGroup(std::string rootPath, int64_t platform, int32_t spaceLimitMB, bool readOnly);
    static std::shared_ptr<VersionGroup> Make(std::string rootPath, int64_t platform, int32_t spaceLimitMB,
                                              bool readOnly);
    // Deletes the entry's file, unless the group is read-only.
    void Discard(const std::shared_ptr<VersionUnit>& unit) const;
    void LoadManifest();
    bool Load(std::vector<uint8_t> bytes);
    void CheckUpdate(int64_t platform, const std::string& name, const std::shared_ptr<VersionUnit>& entry);
    void OnCheckResult(RemoteCheckFD::CheckResult result, const std::string& name,
                       const std::shared_ptr<VersionUnit>& entry);
    void ScheduleSave();
    void Save();
    // The manifest bytes; none when it does not fit the largest pooled array.
    std::optional<std::vector<uint8_t>> Serialize();

    std::map<std::string, std::shared_ptr<VersionUnit>> units_;
    std::mutex unitsLock_;
    std::shared_ptr<RemoteCheckFD> remoteCheck_;
    std::mutex checkLock_;
    bool checkPending_ = false;
    std::string rootPath_;
    int64_t platform_;
    std::mutex saveLock_;
    bool savePending_ = false;
    int32_t spaceLimitMB_;
    bool readOnly_;
    uint32_t format_ = 0;
    std::atomic<bool> dirty_{false};
    int32_t serial_;
};

}  // namespace ravik
