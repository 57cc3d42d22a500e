#pragma once
// Front end of the resource system: given a resource name it asks the version lookup where the current copy
// lies and reads its bytes, opens a stream on it, or has its asset bundle loaded; given a path it does the
// same without the lookup. Until a manager has registered, every operation does nothing or yields none.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "ravik/resource/Bytes.h"
#include "ravik/resource/IResourceFileStream.h"
#include "engine/core/Behaviour.h"
#include "ravik/resource/ResourceLoader.h"
#include "ravik/runtime/Config.h"
#include "ravik/runtime/DateTimer.h"
#include "ravik/runtime/Debugger.h"
#include "ravik/runtime/Global.h"
#include "ravik/runtime/ThreadTask.h"
#include "ravik/runtime/Timer.h"

namespace ravik {

class ResourceManager : public engine::Behaviour {
public:
    using EndReadBytes = std::function<void(MaybeBytes bytes, const Param& param)>;
    using StreamCall = std::function<void(std::unique_ptr<IResourceFileStream>)>;
    using Decoder = std::function<void(const Bytes&)>;

    ResourceManager() = default;
    ~ResourceManager() override;

    // Registration when the component is created: the first manager registers and chooses the platform loader;
    // a second one stays unregistered. A destroyed manager counts as none.
    void Awake() override;
    void OnDestroy() override;
    // Per-frame step: advances the loaded bundles.
    void Update() override;

    static ResourceManager* Instance();
    // The platform the engine reports: on Android the manager reads package paths through the native reader.
    static void SetAndroidPlatform(bool android) { androidPlatform_ = android; }
    ResourceLoader* Loader() const { return loader_.get(); }

    using LoadAssetOver = ResourceLoader::LoadAssetOver;
    using ErrorCall = std::function<void(const std::string&)>;

    // Loads the asset bundle of a resource name; endLoad (a new handle, or none when the lookup does not know
    // the name) follows on the main thread. The error callback is accepted and never called.
    static void LoadByName(int64_t platform, const std::string& name, Global::RemoteStorage remoteStorage,
                           LoadAssetOver endLoad, Param obj, bool assetBundle, ErrorCall error);
    static void LoadByNameDirectly(int64_t platform, const std::string& name, Global::RemoteStorage remoteStorage,
                                   LoadAssetOver endLoad, Param obj, bool assetBundle, ErrorCall error);
    // Queues the creation of the bundle of a resolved file.
    static void LoadByPath(int64_t platform, const std::string& originName, const std::string& destName,
                           const std::string& path, Global::FileType fileType, LoadAssetOver endLoad, Param obj,
                           bool assetBundle);

    // Reads by name, through the version lookup; endRead follows on whatever thread finished the work.
    static void AsyncReadBytesByName(int64_t platform, const std::string& name, Global::RemoteStorage remoteStorage,
                                     int32_t remoteStorageParam, EndReadBytes endRead, Param obj, bool cb_whatever);
    static void AsyncReadBytesByNameDirectly(int64_t platform, const std::string& name,
                                             Global::RemoteStorage remoteStorage, int32_t remoteStorageParam,
                                             EndReadBytes endRead, Param obj, bool cb_whatever);

    // Reads by path; name is the entry's name inside a pack (COMBINE_FILE).
    static void _AsyncReadBytesByPath(const std::string& name, Global::FileType fileType, const std::string& path,
                                      EndReadBytes endRead, Param endReadParam, bool cb_whatever,
                                      bool needRemoveImpurity);
    static void AsyncReadBytesByPath(const std::string& path, EndReadBytes endRead, Param endReadParam,
                                     bool cb_whatever, bool needRemoveImpurity);
    static MaybeBytes _SyncReadBytesByPath(const std::string& name, Global::FileType fileType,
                                           const std::string& path);
    static MaybeBytes SyncReadBytesByPath(const std::string& path);

    static std::unique_ptr<IResourceFileStream> LoadFileStreamByPath(const std::string& path);
    static void LoadFileStreamByName(int64_t platform, const std::string& name, Global::RemoteStorage remoteStorage,
                                     int32_t remoteStorageParam, StreamCall call);

    // Hands the bytes to the decoder when one is given; never changes them.
    static void RemoveImpurity(const Bytes& bytes, const Decoder& decoder);

private:
    static void ReadBytesByName(int64_t platform, const std::string& name, Global::RemoteStorage remoteStorage,
                                int32_t remoteStorageParam, EndReadBytes endRead, Param obj, bool cb_whatever,
                                bool directly);
    static void LoadBundleByName(int64_t platform, const std::string& name, Global::RemoteStorage remoteStorage,
                                 LoadAssetOver endLoad, Param obj, bool assetBundle, bool directly);
    static void DoReadBytes(MaybeBytes bytes, bool needRemoveImpurity, const EndReadBytes& endRead,
                            const Param& endReadParam, bool cb_whatever);

    static std::atomic<ResourceManager*> instance_;
    static std::atomic<bool> androidPlatform_;
    std::unique_ptr<ResourceLoader> loader_;
};

}  // namespace ravik
