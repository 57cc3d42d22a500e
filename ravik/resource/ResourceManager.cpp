/*
 * Keeps one registered manager and routes static requests through its platform loader. A request
 * by name first goes to VersionManager, whose callback receives a Detail; the path and file type
 * in it then lead to a pack read, a plain file read, a stream or a queued bundle creation.
 * Asynchronous byte reads that get past the lookup end in DoReadBytes, which decides whether
 * endRead runs and on which thread. Static code finds the loader through the atomic instance
 * pointer, so Awake has to run before requests can be served.
 */
#include "ravik/resource/ResourceManager.h"

#include "ravik/resource/AndroidResourceLoader.h"
#include "ravik/resource/CombineFileManager.h"
#include "ravik/resource/DefaultResourceLoader.h"
#include "ravik/version/VersionManager.h"

namespace ravik {

std::atomic<ResourceManager*> ResourceManager::instance_{nullptr};
// Consulted in Awake when the loader is chosen, so it has to be set before the manager is created;
// a later change does not replace an existing loader.
std::atomic<bool> ResourceManager::androidPlatform_{false};

// A manager destroyed without its OnDestroy hook still gives up the single instance.
ResourceManager::~ResourceManager() { ResourceManager::OnDestroy(); }

// Clears the instance only if it is this manager, so destroying an unregistered second manager
// leaves the first in place. That also makes the repeated call from the destructor harmless. The
// local copy is needed because a failed exchange writes the current instance into its first
// argument.
void ResourceManager::OnDestroy() {
    ResourceManager* self = this;
    instance_.compare_exchange_strong(self, nullptr);
}

void ResourceManager::Awake() {
    ResourceManager* none = nullptr;
    // The exchange succeeds only while no manager is registered. A later manager returns here
    // without a loader, which is why Update tests loader_ before using it.
    if (!instance_.compare_exchange_strong(none, this)) return;
    if (androidPlatform_)
        loader_ = std::make_unique<AndroidResourceLoader>();
    else
        loader_ = std::make_unique<DefaultResourceLoader>();
}

void ResourceManager::Update() {
    if (loader_) loader_->AssetCache().Update();
}

ResourceManager* ResourceManager::Instance() { return instance_.load(); }

namespace {
// Gives null both when no manager is registered and when the registered one has no loader yet. The
// pointer is borrowed: the manager keeps ownership, so callers fetch it again for each step
// instead of storing it.
ResourceLoader* readyLoader() {
    ResourceManager* manager = ResourceManager::Instance();
    return manager ? manager->Loader() : nullptr;
}
}  // namespace

// Shares its whole path with LoadByNameDirectly; the final flag is passed on to the version lookup
// and also decides how a missing name is logged.
void ResourceManager::LoadByName(int64_t platform, const std::string& name, Global::RemoteStorage remoteStorage,
                                 LoadAssetOver endLoad, Param obj, bool assetBundle, ErrorCall) {
    LoadBundleByName(platform, name, remoteStorage, std::move(endLoad), std::move(obj), assetBundle, false);
}

void ResourceManager::LoadByNameDirectly(int64_t platform, const std::string& name,
                                         Global::RemoteStorage remoteStorage, LoadAssetOver endLoad, Param obj,
                                         bool assetBundle, ErrorCall) {
    LoadBundleByName(platform, name, remoteStorage, std::move(endLoad), std::move(obj), assetBundle, true);
}

void ResourceManager::LoadBundleByName(int64_t platform, const std::string& name,
                                       Global::RemoteStorage remoteStorage, LoadAssetOver endLoad, Param obj,
                                       bool assetBundle, bool directly) {
    // Every request is answered, on the main thread: an unready manager or an unknown name gives none.
    auto answerNone = [](LoadAssetOver endLoad, Param obj) {
        // The answer is queued with its own copies of the callback and parameter, so it does not
        // depend on the failed request's arguments.
        if (!endLoad) return;
        ThreadTask::QueueOnMainThreadIfRunImmediately([endLoad, obj] { endLoad(nullptr, obj); });
    };
    ResourceManager* manager = Instance();
    if (!manager || !manager->loader_) {
        Debugger::LogError("resource manager is not inited->{0}", manager == nullptr);
        answerNone(std::move(endLoad), std::move(obj));
        return;
    }
    // The callback owns copies of the names, endLoad and obj, so it stays valid if the lookup
    // answers after this method has returned. A usable detail needs both found and a non-empty
    // path; found with an empty path is treated as an unknown name.
    VersionManager::GetDetailsDirectly(
        platform, name,
        [=, endLoad = std::move(endLoad), obj = std::move(obj)](const VersionManager::Detail& detail) {
            if (detail.found && !detail.path.empty()) {
                LoadByPath(platform, name, detail.destName, detail.path, detail.fileType, endLoad, obj, assetBundle);
                return;
            }
            // A direct request warns about a missing name unconditionally, an ordinary one only
            // when detailed debug logging is on. The requester gets none in both cases.
            if (directly)
                Debugger::LogWarning("load name is not exist in version->{0}^{1}", platform, name);
            else if (Config::Detail_Debug_Log())
                Debugger::LogWarning("load name is not exist in version->{0}, {1}", platform, name);
            answerNone(endLoad, obj);
        },
        remoteStorage, 0, directly);
}

// Skips the version lookup, so the path must already be resolved. The loader is fetched afresh
// because the manager may have gone between the lookup and its answer.
void ResourceManager::LoadByPath(int64_t platform, const std::string& originName, const std::string& destName,
                                 const std::string& path, Global::FileType fileType, LoadAssetOver endLoad, Param obj,
                                 bool assetBundle) {
    ResourceLoader* loader = readyLoader();
    if (!loader) return;
    loader->LoadBundle(platform, originName, destName, path, fileType, std::move(endLoad), std::move(obj), assetBundle);
}

void ResourceManager::AsyncReadBytesByName(int64_t platform, const std::string& name,
                                           Global::RemoteStorage remoteStorage, int32_t remoteStorageParam,
                                           EndReadBytes endRead, Param obj, bool cb_whatever) {
    if (!readyLoader()) return;
    // Moves the lookup to the main thread, or runs it at once when already there. The lambda is
    // mutable so that the captured callback and parameter can be moved onward instead of copied.
    ThreadTask::QueueOnMainThreadIfRunImmediately(
        [=, endRead = std::move(endRead), obj = std::move(obj)]() mutable {
            ReadBytesByName(platform, name, remoteStorage, remoteStorageParam, std::move(endRead), std::move(obj),
                            cb_whatever, false);
        });
}

// Unlike AsyncReadBytesByName, this starts the lookup on the calling thread and passes the direct
// flag to it.
void ResourceManager::AsyncReadBytesByNameDirectly(int64_t platform, const std::string& name,
                                                   Global::RemoteStorage remoteStorage, int32_t remoteStorageParam,
                                                   EndReadBytes endRead, Param obj, bool cb_whatever) {
    if (!readyLoader()) return;
    ReadBytesByName(platform, name, remoteStorage, remoteStorageParam, std::move(endRead), std::move(obj),
                    cb_whatever, true);
}

void ResourceManager::ReadBytesByName(int64_t platform, const std::string& name, Global::RemoteStorage remoteStorage,
                                      int32_t remoteStorageParam, EndReadBytes endRead, Param obj, bool cb_whatever,
                                      bool directly) {
    if (name.empty()) return;
    // The name is captured along with the callback because a pack read needs it later as the entry
    // name, while a plain file read uses just the path.
    auto detailCall = [name, endRead = std::move(endRead), obj = std::move(obj), cb_whatever](
                          const VersionManager::Detail& detail) {
        if (detail.found && !detail.path.empty()) {
            // The detail's encrypt flag travels on as needRemoveImpurity, which DoReadBytes uses
            // to choose the delivery thread.
            _AsyncReadBytesByPath(name, detail.fileType, detail.path, endRead, obj, cb_whatever, detail.encrypt);
            return;
        }
        // An unknown name is reported only to callers that set cb_whatever; otherwise endRead is
        // not called for it.
        if (cb_whatever && endRead) {
            // A standard exception thrown by endRead is logged here, so it does not travel back
            // into the version lookup that invoked this callback.
            try {
                endRead(std::nullopt, obj);
            } catch (const std::exception& e) {
                Debugger::LogError("res mgr async read bytes by name execute end read error->{0}", e.what());
            }
        }
    };
    VersionManager::GetDetails(platform, name, std::move(detailCall), remoteStorage, remoteStorageParam, directly);
}

void ResourceManager::_AsyncReadBytesByPath(const std::string& name, Global::FileType fileType,
                                            const std::string& path, EndReadBytes endRead, Param endReadParam,
                                            bool cb_whatever, bool needRemoveImpurity) {
    ResourceLoader* loader = readyLoader();
    if (!loader) return;
    // For a pack, path names the pack file and name the entry inside it. The entry is read on the
    // calling thread before this method returns, whereas a plain file goes through the loader's
    // asynchronous read below.
    if (fileType == Global::FileType::COMBINE_FILE) {
        auto pack = CombineFileManager::GetInstance().GetCombineFileByPath(path);
        MaybeBytes bytes = pack ? pack->Read(name) : std::nullopt;
        DoReadBytes(std::move(bytes), needRemoveImpurity, endRead, endReadParam, cb_whatever);
        return;
    }
    loader->AsyncReadBytes(path, [=, endRead = std::move(endRead), endReadParam = std::move(endReadParam)](
                                     MaybeBytes bytes) {
        DoReadBytes(std::move(bytes), needRemoveImpurity, endRead, endReadParam, cb_whatever);
    });
}

void ResourceManager::AsyncReadBytesByPath(const std::string& path, EndReadBytes endRead, Param endReadParam,
                                           bool cb_whatever, bool needRemoveImpurity) {
    _AsyncReadBytesByPath(std::string(), Global::FileType::DEFAULT, path, std::move(endRead), std::move(endReadParam),
                          cb_whatever, needRemoveImpurity);
}

// Settles how a read ends. Bytes with needRemoveImpurity set are delivered through
// ThreadTask::RunAsync, other bytes on the current thread, and a failed read calls endRead with
// none only if cb_whatever is set. An empty but present byte array counts as a success.
void ResourceManager::DoReadBytes(MaybeBytes bytes, bool needRemoveImpurity, const EndReadBytes& endRead,
                                  const Param& endReadParam, bool cb_whatever) {
    if (bytes && needRemoveImpurity) {
        // Shared ownership keeps the task copyable, as std::function requires, without duplicating
        // the byte array; the buffer is then moved into endRead.
        auto shared = std::make_shared<Bytes>(std::move(*bytes));
        ThreadTask::RunAsync([shared, endRead, endReadParam] {
            if (endRead) endRead(std::move(*shared), endReadParam);
        }, nullptr);
        return;
    }
    if (bytes) {
        if (endRead) endRead(std::move(bytes), endReadParam);
        return;
    }
    if (endRead && cb_whatever) endRead(std::nullopt, endReadParam);
}

// Blocking counterpart of _AsyncReadBytesByPath with the same split between packs and plain files.
// It returns the bytes as read and has no needRemoveImpurity parameter.
MaybeBytes ResourceManager::_SyncReadBytesByPath(const std::string& name, Global::FileType fileType,
                                                 const std::string& path) {
    ResourceLoader* loader = readyLoader();
    if (!loader) return std::nullopt;
    if (fileType == Global::FileType::COMBINE_FILE) {
        auto pack = CombineFileManager::GetInstance().GetCombineFileByPath(path);
        return pack ? pack->Read(name) : std::nullopt;
    }
    return loader->SyncReadBytes(path);
}

MaybeBytes ResourceManager::SyncReadBytesByPath(const std::string& path) {
    // The entry name can stay empty, because DEFAULT takes the plain-file branch, where name is
    // not used.
    return _SyncReadBytesByPath(std::string(), Global::FileType::DEFAULT, path);
}

std::unique_ptr<IResourceFileStream> ResourceManager::LoadFileStreamByPath(const std::string& path) {
    ResourceLoader* loader = readyLoader();
    return loader ? loader->LoadFile(path) : nullptr;
}

void ResourceManager::LoadFileStreamByName(int64_t platform, const std::string& name,
                                           Global::RemoteStorage remoteStorage, int32_t remoteStorageParam,
                                           StreamCall call) {
    if (!readyLoader() || !call) return;
    VersionManager::GetDetails(
        platform, name,
        [call = std::move(call)](const VersionManager::Detail& detail) {
            // The stream's ownership passes to call. Null stands for an unknown name, an empty
            // path or a file that could not be opened, so call has to test for it.
            if (detail.found && !detail.path.empty())
                call(LoadFileStreamByPath(detail.path));
            else
                call(nullptr);
        },
        remoteStorage, remoteStorageParam, false);
}

void ResourceManager::RemoveImpurity(const Bytes& bytes, const Decoder& decoder) {
    if (decoder) decoder(bytes);
}

}  // namespace ravik
