#pragma once
// The resource pool: the one process-wide keeper of downloadable resources, a component on the kept object
// "PoolManager". It learns where the resource server is, keeps the server's manifest and the local record of
// stored bundles, downloads, opens and reference-counts bundles with their dependencies, loads icons and
// profile bundles, and shows download progress. It also carries the user token, the resource environment
// path and the second resource site, which other parts read and write.
//
// Every file of the pool lives below getLocalStreamDir(). A bundle on disk is either whole and listed in
// "localversion", or absent: downloads go to a ".temp" name and are moved in only when complete, and every
// stored text is written to a temporary name and renamed.
//
// Every request answers: each caller's callback runs exactly once, with the asset or with nothing (a failed
// request whose retry button is shown answers its first caller when the retry ends).
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "foundation/common/sysConfig.h"
#include "foundation/pool/DownFileUI.h"
#include "foundation/pool/FileDowner.h"
#include "foundation/pool/GameResMgr.h"
#include "foundation/pool/PoolRecords.h"
#include "foundation/pool/versionInfoData.h"

namespace engine {
class AnimationClip;
class BundleOpenOperation;
class AudioClip;
class ObjectTemplate;
class Shader;
class TextAsset;
class Texture;
class Texture2D;
}  // namespace engine

namespace avm {

class PoolManger : public engine::Behaviour {
public:
    enum class LoadMode { Internal = 0, InternalBudle = 1, OnlineBudle = 2 };

    PoolManger();
    ~PoolManger() override;

    // Settings other parts read and write.
    std::string CDNsiteName = "http://127.0.0.1:8750/cdn";  // the second resource site
    std::string EnvPath = "Android/Android_2024_1_29/Android/";
    std::string Token;  // the user token, sent by the request layer as "kp-token"
    LoadMode m_LoadMode = LoadMode::OnlineBudle;
    bool m_bManifest = false;  // the online manifest is ready; set once

    void Awake() override;
    void Update() override;
    // The pool's bundles close with it.
    void OnDestroy() override;

    // ---- set-up and manifests ----
    // Reads the network settings and the local record, then fetches "buildtime" and, when it changed or no
    // manifest is stored, "version".
    void InitPoolManger();
    bool IsManifest() const { return m_bManifest || m_LoadMode == LoadMode::Internal; }
    // The folder of every local file of the pool; ends with "/".
    std::string getLocalStreamDir() const;
    // The resource server base of this platform followed by EnvPath.
    std::string getdownFileUrl() const;
    void saveLocalVersion();
    // The start screen's retry display; its button fetches "buildtime" again.
    void ShowRetryBut();
    void RetryDownVersion();
    const versionInfoData& onlineVersion() const { return m_onlineversion; }
    const versionInfoData& localVersion() const { return m_localversion; }

    // ---- kind loaders: the callback gets the bundle name to hand to unloadBd, and the asset or nothing ----
    void LoadModel(const std::string& name, ResCallback<engine::ObjectTemplate> callback);
    void LoadEffect(const std::string& name, ResCallback<engine::ObjectTemplate> callback);
    void LoadEffect(const std::string& name, const std::string& asname, ResCallback<engine::ObjectTemplate> callback);
    void LoadAudio(const std::string& name, ResCallback<engine::AudioClip> callback);
    void LoadTex(const std::string& name, ResCallback<engine::Texture2D> callback);
    void LoadGif(const std::string& name, ResCallback<engine::TextAsset> callback);
    void LoadAnim(const std::string& name, ResCallback<engine::AnimationClip> callback, const std::string& roleGender);
    void LoadMat_Shader(const std::string& name, ResCallback<engine::Shader> callback);
    // Every caller of a prop name gets the same instance.
    void LoadProp(const std::string& name, ResCallback<engine::GameObject> callback);
    // One clothes load at a time; each delivery is a new instance whose materials re-bind to the run-time
    // shaders.
    void LoadClothes(const std::string& name, const std::string& path, ResCallback<engine::GameObject> callback);
    // A bundle that could not be delivered answers with an empty bundle name and no texture.
    void LoadClothesTextrue(const std::string& name, const std::string& path, ResCallback<engine::Texture> callback);
    void LoadPropAnim(const std::string& name, ResCallback<engine::AnimationClip> callback);
    // The callback's text is `name` itself.
    void LoadConfig(const std::string& name, ResCallback<engine::TextAsset> callback);
    void LoadScene(const std::string& name, ResCallback<engine::ObjectTemplate> callback);
    // Configuration texts by name through LoadConfig, in the form ConfigMgr::initAllConfig takes.
    std::function<void(const std::string&, std::function<void(std::optional<std::string>)>)> configTextLoader();

    // ---- bundles ----
    void unloadBd(const std::string& name);
    void unloadRes(const std::string& name);
    void getdb(const std::string& name, const BundleCallback& callback);
    void Loadbd(const std::string& name, BundleCallback callback, std::function<void()> badcallback = {});
    // Fetches one stored file of the resource server into the local stream directory.
    void downFile(const std::string& name, std::function<void(bool)> callback);
    void ClearLoadClothesQueue();
    void DownFileRetry(bool clear);
    bool isOpen(const std::string& name) const { return m_bdInfoPool.count(name) != 0; }
    int refCount(const std::string& name) const;
    size_t requestsInProgress() const { return downList.size(); }
    size_t recordedFailures() const { return downFailureList.size(); }
    // The showroom's error handling: a component that implements RoleErrorHook.
    void setRoleErrorHook(engine::Ref<engine::Component> hook) { roleErrorHook_ = std::move(hook); }

    // ---- icons and profiles ----
    void LoadIconImage(const std::string& imageUrl, const std::string& imageLocalPath,
                       std::function<void(engine::Ref<engine::Texture2D>)> CallBack);
    // Writes the texture as PNG to the local path `url` (a cache path of the pool).
    void SaveIconToLocalPath(const std::string& url, const engine::Texture2D& texture);
    // The callback gets the profile file's path and the bundle (or nothing); the caller owns the bundle.
    void LoadingProfile(const std::string& name, BundleCallback callback);
    void LoadProfile(const std::string& path, BundleCallback callback);
    void downFile(const std::string& url, const std::string& name, const std::string& savePath,
                  std::function<void(bool)> callback);

    // ---- progress display ----
    void LoadDownUI();
    void LoadDownUIB();
    void LoadDownUID();
    void OnProcessDownFile(const std::string& url, float cur, float all);
    void UpdateUI();
    // Called when a refresh finds no request in progress.
    std::function<void()> downFileOverAction;
    bool ShowDownFileUI = false;
    DownFileUI& display() { return downFileUI_; }

    FileDowner& downer() { return m_filedowner; }
    GameResMgr& resmgr() { return resmgr_; }

private:
    struct BundleWaiter {
        BundleCallback callback;
        std::function<void()> bad;
    };
    struct OpeningBundle {
        std::vector<BundleWaiter> waiters;
        bool repaired = false;  // a damaged local copy was fetched again once
    };
    struct DependencySet {
        size_t total = 0;
        size_t loaded = 0;
        double startTime = 0;
        std::function<void(bool)> done;
    };

    // set-up steps
    void removeLeftovers();
    void loadLocalVersion();
    void loadOnlineVersion();
    void onBuildTime(const std::string& buildtime);
    void DownOnlineVersion(const std::string& versionpath, const std::string& buildtime);
    bool WriteBuildTime(const std::string& resault);  // false when it cannot be written (logged)
    void recordDownload(const std::string& name);

    // bundle requests
    void _loadRes(const std::string& name, BundleCallback callback);
    void loadDepends(const std::vector<std::string>& dependencies, std::function<void(bool)> done);
    void checkDependencySets();
    void requestOutcome(const std::string& name, bool ok);
    void requestFinished(const std::string& name);
    void fetchBundle(const std::string& name);
    void _loadstreamingdb(const std::string& name);
    void openFinished(const std::string& name, const std::string& path, engine::BundleOpenOperation& open);
    void failOpening(const std::string& name);
    void failPendingFetches();
    void reportRoleError();
    template <class T>
    void loadKind(const std::string& bundle, const std::string& asset, ResCallback<T> callback,
                  const std::string& reportName = {});
    template <class T>
    engine::Ref<T> _loadResLocal(const std::string& path);
    void startClothes(ClotheInfo info);
    void nextClothes();
    // Fetches `url` to `temp` and moves it to `final`; requests for one final path share one transfer.
    void fetchTo(const std::string& url, const std::string& temp, const std::string& final,
                 std::function<void(bool, const std::string&)> callback);
    void loadDownUI(const char* templatePath, const char* parentPath, bool show);
    // An icon copy path the pool may read and write: a safe file name in the local stream directory or one
    // of its icon folders.
    bool acceptedIconPath(const std::string& path) const;
    engine::Routine iconRoutine(std::string imageUrl, std::string localPath,
                                std::function<void(engine::Ref<engine::Texture2D>)> CallBack);
    double now() const;

    std::optional<sysConfig> m_netconfig;
    versionInfoData m_localversion;
    versionInfoData m_onlineversion;
    FileDowner m_filedowner;
    GameResMgr resmgr_;

    std::map<std::string, BundleInfo> m_bdInfoPool;
    std::map<std::string, std::shared_ptr<engine::BundleOpenOperation>> abcrs;  // opens in flight, by path
    std::vector<std::shared_ptr<engine::BundleOpenOperation>> profileOpens_;   // profile opens in flight
    std::map<std::string, OpeningBundle> openingBd;                              // bundle name -> its waiters
    std::map<std::string, std::deque<BundleCallback>> loadingbd;
    std::vector<std::string> downList;
    std::vector<std::shared_ptr<DependencySet>> dependencySets_;
    std::map<std::string, std::vector<std::function<void(bool, const std::string&)>>> fetching_;  // by final path
    std::map<std::string, engine::Ref<engine::GameObject>> propsDic;
    bool loadingCloth = false;
    std::uint64_t clothSerial_ = 0;
    std::string loadingClothBundle_;
    std::deque<ClotheInfo> LoadClothesQueue;
    std::map<std::string, LocalObjInfo> localPool;
    std::vector<DownFailure> downFailureList;
    engine::Ref<engine::Component> roleErrorHook_;

    // progress
    std::map<std::string, DownInfo> m_downInfo;
    std::int32_t DepenceiesCont = 0;
    std::int32_t DependsLoadCont = 0;
    DownFileUI downFileUI_;
};

}  // namespace avm
