/*
 * Turns requests for named resources into open bundles that are shared and counted by reference.
 * _loadRes gathers the waiters of a name in loadingbd and lets loadDepends open the dependencies
 * through Loadbd, which answers from m_bdInfoPool, joins an opening in progress, opens the local
 * copy or downloads one first. The online manifest lists the bundles and must be loaded before
 * they are requested; the local one records which copies are current. Failures travel back through
 * callbacks, and Update has to keep running because it ends dependency sets that are complete or
 * stalled.
 */
#include "foundation/pool/PoolManger.h"
#include "foundation/pool/PoolMangerHelpers.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundleFormat.h"
#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "engine/image/ImageCodec.h"
#include "engine/image/Texture2D.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "engine/render/Shader.h"
#include "engine/resources/TextAsset.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/web/WebOperation.h"
#include "engine/web/WebRequest.h"
#include "foundation/behaviours/FixShader.h"
#include "foundation/common/JsonTool.h"
#include "foundation/pool/RoleErrorHook.h"
#include "foundation/safeFileComponent.h"
#include "foundation/web/CallServer.h"

namespace avm {

using namespace pool_detail;
namespace {

using engine::Log;

// `out` is replaced only after a successful parse; on failure the caller's manifest stays as it
// was.
bool parseManifest(std::string_view text, versionInfoData& out) {
    auto read = versionInfoData::parse(text);
    if (!read) return false;
    out = std::move(*read);
    return true;
}

// Makes a downloaded file's bytes durable before it is renamed into place and recorded: after a power cut a
// recorded bundle must not hold bytes that never reached the disk. False when they may not have: the file is
// then not used.
bool flushToDisk(const std::string& path) {
    // fsync also accepts a descriptor opened for reading, so the finished file need not be opened
    // for writing again.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    return flushed;
}

// What an earlier run cut short leaves in the local stream directory: the temporary names of its stored texts
// and the partial downloads.
bool isLeftover(const std::string& file) {
    // A prefix match covers whatever follows ".part", while the finished files "localversion",
    // "version" and "buildtime" do not match and are kept. The ".temp" ending below is the one
    // downFile gives its transfers.
    for (std::string_view text : {"localversion.part", "version.part", "buildtime.part"})
        if (file.starts_with(text)) return true;
    return file.ends_with(".temp");
}

}  // namespace

PoolManger::PoolManger() = default;
PoolManger::~PoolManger() = default;

void PoolManger::Awake() { m_LoadMode = LoadMode::OnlineBudle; }

void PoolManger::OnDestroy() {
    // Whole-file transfers are stopped first, so none of them completes into the pool while its
    // bundles are being unloaded.
    m_filedowner.ClearDownLoadPool();
    // The entries are moved out before unloading, so a lookup made meanwhile does not find a
    // bundle that is about to close. The clear() makes the moved-from map definitely empty; the
    // same pattern is used for the other containers below.
    auto open = std::move(m_bdInfoPool);
    m_bdInfoPool.clear();
    for (auto& [name, info] : open)
        if (info.bd) info.bd->unload(true);
}

void PoolManger::Update() {
    std::erase_if(profileOpens_, [](const auto& op) { return op->isDone(); });
    // The bundle callbacks only count. A set is ended here or by the check in the next loadDepends
    // call, so without this line a stalled set would wait until somebody requests something else.
    checkDependencySets();
}

double PoolManger::now() const { return engine::Time::timeAsDouble(); }

// ---------------------------------------------------------------------------------------------------------
// Set-up and manifests

std::string PoolManger::getLocalStreamDir() const {
    using engine::RuntimePlatform;
    // The result ends in a slash on each path through this method, since callers append bare file
    // names. InternalBudle selects the shipped directory, the other modes a directory that can be
    // written to.
    const auto platform = engine::Application::platform();
    const bool shipped = m_LoadMode == LoadMode::InternalBudle;
    if (platform == RuntimePlatform::IPhonePlayer)
        return (shipped ? engine::Application::streamingAssetsPath() : engine::Application::persistentDataPath()) +
               "/IOS/";
    if (shipped) return engine::Application::streamingAssetsPath() + "/Android/";
    if (platform == RuntimePlatform::WindowsPlayer || platform == RuntimePlatform::WindowsEditor ||
        platform == RuntimePlatform::OSXEditor) {
        const std::string streaming = engine::Application::streamingAssetsPath();
        // The data folder is placed beside Assets: "/proj/Assets/StreamingAssets" is cut to
        // "/proj/" and gives "/proj/data/Android/".
        const auto cut = streaming.find("Assets");
        std::string dir = (cut == std::string::npos ? streaming : streaming.substr(0, cut)) + "data/Android/";
        engine::File::createDirectory(dir);
        return dir;
    }
    return engine::Application::persistentDataPath() + "/Android/";
}

std::string PoolManger::getdownFileUrl() const {
    const std::string key = std::string("resurl_") + (isIos() ? "IOS" : "Android");
    // Without a configuration the base is empty and the address consists of EnvPath alone;
    // loadOnlineVersion recognises that by the missing "://".
    const std::string base = m_netconfig ? m_netconfig->getData(key).toString() : std::string();
    return base + EnvPath;
}

void PoolManger::InitPoolManger() {
    auto config = engine::Resources::Load<engine::TextAsset>("config/netconfig_Release");
    if (!config) {
        Log::info("loadnetSys netconfig load failed");
        return;
    }
    m_netconfig.emplace(config->text());
    // Leftovers go before any transfer or store of this start begins; later on, a temporary file
    // found here could be one in use.
    removeLeftovers();
    loadLocalVersion();
    loadOnlineVersion();
}

void PoolManger::removeLeftovers() {
    std::error_code ec;
    // If the directory does not exist yet, as at a first start, the iterator sets ec and equals
    // the end, so the loop does not run.
    for (const auto& item : std::filesystem::directory_iterator(getLocalStreamDir(), ec)) {
        const std::string file = item.path().filename().string();
        // The type is checked as well, so a folder that happens to have a matching name stays.
        if (isLeftover(file) && item.is_regular_file(ec)) engine::File::deleteFile(item.path().string());
    }
}

void PoolManger::loadLocalVersion() {
    m_localversion = versionInfoData{};
    // Shipped bundles are opened by Loadbd without comparing hash codes, so in this mode the local
    // record stays empty.
    if (m_LoadMode == LoadMode::InternalBudle) return;
    const std::string dir = getLocalStreamDir();
    engine::File::createDirectory(dir);
    const std::string path = dir + "localversion";
    if (engine::File::exists(path)) {
        auto text = engine::File::readAllText(path);
        if (!text || !parseManifest(*text, m_localversion)) {
            Log::info("loadVersion local version load fail !!!");
            // An unreadable record counts as empty. Bundles then look outdated to Loadbd and are
            // fetched again, which costs traffic but does not open a copy of unknown state.
            m_localversion = versionInfoData{};
        }
    }
    m_localversion.genFileDic();
}

// Returns before the manifest is available: m_bManifest turns true later, in onBuildTime when the
// stored manifest is still current, or in DownOnlineVersion.
void PoolManger::loadOnlineVersion() {
    // Tested here too because the retry button enters through this method and not through
    // InitPoolManger.
    if (!m_netconfig) {
        Log::info("loadOnlineVersion fail ! netconfig is not init");
        return;
    }
    const std::string dir = getLocalStreamDir();
    engine::File::createDirectory(dir);
    const std::string url = getdownFileUrl() + "buildtime";
    if (url.find("://") == std::string::npos) {
        // Without the resource server key the address is a bare path, which cannot be requested.
        Log::info("DownBuildTime file buildtime down failed! -->" + url);
        return;
    }
    m_filedowner.downString(url, [this](const std::string&, const std::string& text, const std::string& error) {
        if (!error.empty()) {
            ShowRetryBut();
            Log::info("DownBuildTime file buildtime down failed! -->" + error);
            return;
        }
        onBuildTime(text);
    });
}

void PoolManger::onBuildTime(const std::string& buildtime) {
    const std::string dir = getLocalStreamDir();
    const std::string versionPath = dir + "version";
    const auto stored = engine::File::readAllText(dir + "buildtime");
    // The manifest is fetched when no build time is stored, when it differs from the server's, or
    // when the manifest file itself is gone. A byte-order mark is taken off the server's text here
    // and in WriteBuildTime, so both sides have the same form.
    if (!stored || *stored != engine::File::stripBom(buildtime) || !engine::File::exists(versionPath)) {
        DownOnlineVersion(versionPath, buildtime);
        return;
    }
    const auto text = engine::File::readAllText(versionPath);
    versionInfoData manifest;
    if (!text || !parseManifest(*text, manifest)) {
        // A stored manifest that does not read is dropped and fetched again.
        Log::info("loadVersion online version load fail !!!");
        engine::File::deleteFile(versionPath);
        DownOnlineVersion(versionPath, buildtime);
        return;
    }
    m_onlineversion = std::move(manifest);
    m_bManifest = true;
    Log::info("版本文件更新完成");
}

void PoolManger::DownOnlineVersion(const std::string& versionpath, const std::string& buildtime) {
    m_filedowner.downString(getdownFileUrl() + "version",
                            [this, versionpath, buildtime](const std::string&, const std::string& text,
                                                           const std::string& error) {
        if (!error.empty()) {
            ShowRetryBut();
            Log::info("loadOnlineVersion fail version down failed! -->" + error);
            return;
        }
        // Parsed into a local first: m_onlineversion and m_bManifest change only after the
        // manifest and the build time are both stored, so a failure on the way leaves the manifest
        // in use untouched.
        versionInfoData manifest;
        if (!parseManifest(text, manifest)) {
            // Nothing is stored, so the next try (or start) fetches it again.
            ShowRetryBut();
            Log::info("loadOnlineVersion fail version down failed! -->manifest does not parse");
            return;
        }
        // The build time only after the manifest, so an update cut short is repeated at the next start. A
        // manifest that cannot be stored fails start-up as a failed fetch does: the next try starts again.
        if (!engine::File::writeAllTextWithBom(versionpath, engine::File::stripBom(text))) {
            Log::info("save version failed!! msg->cannot write " + versionpath);
            ShowRetryBut();
            return;
        }
        if (!WriteBuildTime(buildtime)) {
            ShowRetryBut();
            return;
        }
        m_onlineversion = std::move(manifest);
        m_bManifest = true;
        Log::info("版本文件更新完成");
    });
}

bool PoolManger::WriteBuildTime(const std::string& resault) {
    const std::string path = getLocalStreamDir() + "buildtime";
    if (engine::File::writeAllTextWithBom(path, engine::File::stripBom(resault))) return true;
    Log::info("save version failed!! msg->cannot write " + path);
    return false;
}

// A failed write is only logged. The record in memory still serves this run, while the next start
// reads the older file and may fetch some bundles again.
void PoolManger::saveLocalVersion() {
    const std::string dir = getLocalStreamDir();
    engine::File::createDirectory(dir);
    m_localversion.m_version = 0;
    const std::string path = dir + "localversion";
    if (!engine::File::writeAllTextWithBom(path, JsonTool::Serialize(m_localversion)))
        Log::info("save version failed!! msg->cannot write " + path);
}

// Copies the online entry, hash code included, into the local record, so the next Loadbd of this
// name finds equal hash codes and opens the local file. Call it only once the file is in place.
void PoolManger::recordDownload(const std::string& name) {
    const FileVersionData* entry = m_onlineversion.getFile(name);
    if (!entry) return;
    if (m_localversion.hasFile(name))
        m_localversion.modifyFile(*entry);
    else
        m_localversion.addFile(*entry);
    saveLocalVersion();
}

void PoolManger::ShowRetryBut() {
    auto canvas = engine::GameObject::Find("StartCanvas");
    // The panel is found by position: it is the second child of StartCanvas, with the text as its
    // second child and the button as its third. Reordering these scene objects breaks the lookup.
    // If objects are missing, the method returns without showing a button.
    if (!canvas || canvas->transform().childCount() < 2) return;
    engine::GameObject& panel = canvas->transform().GetChild(1).gameObject();
    panel.SetActive(true);
    if (panel.transform().childCount() < 3) return;
    if (auto text = panel.transform().GetChild(1).gameObject().GetComponent<engine::Text>())
        text->setText("网络出现了问题,重新尝试一下吧~");
    engine::GameObject& buttonObject = panel.transform().GetChild(2).gameObject();
    if (auto button = buttonObject.GetComponent<engine::Button>()) {
        // Several failures can bring this method here before the button is pressed; without the
        // removal one press would start several fetches.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { RetryDownVersion(); });
    }
    buttonObject.SetActive(true);
}

void PoolManger::RetryDownVersion() {
    // Starts over from the build time, because the failure may have come from there, from the
    // manifest or from storing either.
    loadOnlineVersion();
    auto canvas = engine::GameObject::Find("StartCanvas");
    if (!canvas || canvas->transform().childCount() < 2) return;
    engine::GameObject& panel = canvas->transform().GetChild(1).gameObject();
    panel.SetActive(false);
    if (panel.transform().childCount() < 3) return;
    if (auto button = panel.transform().GetChild(2).gameObject().GetComponent<engine::Button>())
        button->onClick.RemoveAllListeners();
}

// ---------------------------------------------------------------------------------------------------------
// Requests, dependency sets and their outcome

void PoolManger::_loadRes(const std::string& name, BundleCallback callback) {
    callback = guarded(name, std::move(callback));
    // These names are answered at once with a null bundle and do not enter loadingbd or downList.
    if (name.empty() || name == "model_.r") {
        Log::info(name + "传过来的资源name为空");
        if (callback) callback(name, {});
        return;
    }
    try {
        // A name already being loaded only gains a waiter; its dependencies are not requested a
        // second time.
        if (auto it = loadingbd.find(name); it != loadingbd.end()) {
            it->second.push_back(std::move(callback));
            return;
        }
        loadingbd[name].push_back(std::move(callback));
        // requestFinished takes the name out of this list again when the request ends.
        downList.push_back(name);
        const auto* dependencies = m_onlineversion.getDepends(name);
        if (!dependencies || dependencies->empty()) {
            Log::info("该资源有问题:" + name);
            // The waiters are moved out and the entry erased before they are called. A callback
            // that asks for the same name then starts a new request instead of joining a list that
            // is already being worked off.
            auto waiting = std::move(loadingbd[name]);
            loadingbd.erase(name);
            for (auto& cb : waiting)
                if (cb) cb(name, {});
            requestFinished(name);
            return;
        }
        // A copy, because the list belongs to m_onlineversion, which is replaced when a new
        // manifest arrives, while the callbacks below may run other code.
        const std::vector<std::string> names = *dependencies;
        loadDepends(names, [this, name](bool ok) { requestOutcome(name, ok); });
    } catch (const std::exception&) {
        Log::info("_loadRes出现异常：" + name);
    }
}

void PoolManger::loadDepends(const std::vector<std::string>& dependencies, std::function<void(bool)> done) {
    const auto count = static_cast<std::int32_t>(dependencies.size());
    // Sets that overlap share these two counters. With 3 of 5 bundles loaded, a new set of 4 makes
    // it 3 of 9; with 5 of 5 loaded, it starts again at 0 of 4. They do not decide when a set
    // ends, which goes by its own loaded and total.
    if (DependsLoadCont < DepenceiesCont) {
        DepenceiesCont += count;
    } else {
        DepenceiesCont = count;
        DependsLoadCont = 0;
    }
    if (dependencies.empty()) {
        done(false);
        return;
    }
    auto set = std::make_shared<DependencySet>();
    set->total = dependencies.size();
    set->startTime = now();
    set->done = std::move(done);
    dependencySets_.push_back(set);
    // The callbacks hold the set weakly. Once it has timed out and left dependencySets_, a late
    // bundle raises only the shared counter and cannot finish the set a second time.
    std::weak_ptr<DependencySet> weak = set;
    for (const auto& dependency : dependencies) {
        Loadbd(
            dependency,
            [this, weak](const std::string&, engine::Ref<engine::AssetBundle>) {
                ++DependsLoadCont;
                if (auto s = weak.lock()) ++s->loaded;
            },
            [weak] {
                // A failed dependency ends the wait at the next check.
                if (auto s = weak.lock()) s->startTime -= 20;
            });
    }
    // Bundles that are already open are counted during the loop above, so a set made up of such
    // bundles finishes right here. `done` can therefore run before this method returns.
    checkDependencySets();
}

void PoolManger::checkDependencySets() {
    if (dependencySets_.empty()) return;
    const double t = now();
    std::vector<std::pair<std::shared_ptr<DependencySet>, bool>> finished;
    std::erase_if(dependencySets_, [&](const std::shared_ptr<DependencySet>& set) {
        // Tested before the time limit, so a set whose last bundle arrived late, but before this
        // check, still succeeds.
        if (set->loaded >= set->total) {
            finished.emplace_back(set, true);
            return true;
        }
        // A set started at 100 fails from 120 on. If a dependency fails at 103, its callback moves
        // the start back to 80, and the next check sees at least 23 and ends the set without
        // waiting further.
        if (t - set->startTime >= 20) {
            Log::info("_loadDepends time out loadcount=" + std::to_string(set->loaded));
            finished.emplace_back(set, false);
            return true;
        }
        return false;
    });
    // `done` may request more resources and so add to dependencySets_. It runs after erase_if has
    // finished, because changing the vector during that pass would invalidate it.
    for (auto& [set, ok] : finished) set->done(ok);
}

// Second half of _loadRes, run when the dependency set ends. On failure the waiters get a null
// bundle; on success the bundle itself is opened through Loadbd, once for each waiter.
void PoolManger::requestOutcome(const std::string& name, bool ok) {
    if (!ok) {
        Log::info("_loadRes failed dependencies is null --> " + name);
        auto it = loadingbd.find(name);
        if (it == loadingbd.end()) {
            requestFinished(name);
            return;
        }
        auto waiting = std::move(it->second);
        loadingbd.erase(it);
        // The state of the clothes queue is taken before any waiter runs. A waiter may call
        // ClearLoadClothesQueue, which raises clothSerial_; the queue is then not moved on for a
        // request that no longer belongs to it.
        const bool clothesHere = loadingCloth && loadingClothBundle_ == name;
        const auto clothSerial = clothSerial_;
        if (ShowDownFileUI && !waiting.empty()) {
            // The first requester waits for the retry button; the others learn of the failure now.
            downFailureList.push_back(DownFailure{name, std::move(waiting.front())});
            // With three waiters, the first is now kept in downFailureList and the loop below
            // answers the other two.
            waiting.pop_front();
            downFileUI_.setVisible(true);
            downFileUI_.showRetry(true);
        } else {
            reportRoleError();
        }
        for (auto& cb : waiting)
            if (cb) cb(name, {});
        // A clothes request held for the retry button does not hold up the queue.
        if (clothesHere && clothSerial == clothSerial_) nextClothes();
        requestFinished(name);
        return;
    }
    if (loadingbd.find(name) == loadingbd.end()) {
        requestFinished(name);
        return;
    }
    // Every waiter is served, also those that join meanwhile; the request ends once the last one has been.
    struct Pending {
        // `left` counts the Loadbd calls not yet answered, and `issued` tells that the loop has
        // handed out all of them. An open bundle answers inside Loadbd, so with two waiters `left`
        // would go 1, 0 after the first one; without `issued` the request would end before the
        // second is served.
        int left = 0;
        bool issued = false;
    };
    auto pending = std::make_shared<Pending>();
    auto finish = [this, name, pending] {
        if (--pending->left == 0 && pending->issued) requestFinished(name);
    };
    for (;;) {
        // Looked up anew on each round, because a callback run inside Loadbd can add waiters to
        // this list or remove the entry, which would leave an older iterator invalid.
        auto it = loadingbd.find(name);
        if (it == loadingbd.end() || it->second.empty()) break;
        BundleCallback cb = std::move(it->second.front());
        it->second.pop_front();
        ++pending->left;
        // One call per waiter, so that each successful delivery carries its own reference, to be
        // given back with unloadBd.
        Loadbd(
            name,
            [cb, finish](const std::string& n, engine::Ref<engine::AssetBundle> bundle) {
                if (cb) cb(n, bundle);
                finish();
            },
            [cb, name, finish] {
                if (cb) cb(name, {});
                finish();
            });
    }
    loadingbd.erase(name);
    pending->issued = true;
    // Reached with 0 when the answers all came during the loop, while `finish` was still holding
    // back. Otherwise the last `finish` ends the request.
    if (pending->left == 0) requestFinished(name);
}

void PoolManger::requestFinished(const std::string& name) {
    removeFirst(downList, name);
    UpdateUI();
}

void PoolManger::reportRoleError() {
    // The cast gives null for a null pointer as well as for an object of another type, so both are
    // passed over.
    if (auto* hook = dynamic_cast<RoleErrorHook*>(roleErrorHook_.tryGet())) hook->SendErrorRoleId();
}

// ---------------------------------------------------------------------------------------------------------
// Single bundles: open, download, release

void PoolManger::Loadbd(const std::string& name, BundleCallback callback, std::function<void()> badcallback) {
    callback = guarded(name, std::move(callback));
    badcallback = guarded(name, std::move(badcallback));
    if (auto it = m_bdInfoPool.find(name); it != m_bdInfoPool.end()) {
        // A call without a callback takes no reference, since nobody would receive the bundle or
        // give it back. The count is raised before the callback runs, and the bundle is held in a
        // local because the callback may unload the name and erase this entry.
        if (callback) {
            ++it->second.refCount;
            auto bundle = it->second.bd;
            callback(name, bundle);
        }
        return;
    }
    if (m_LoadMode == LoadMode::Internal) return;
    const FileVersionData* entry = m_onlineversion.getFile(name);
    if (!entry) return;
    if (!versionInfoData::validStoredName(entry->md5)) {
        // The stored name becomes a local file name: only the form the naming rule makes is used.
        Log::info("该资源有问题:" + name);
        if (badcallback) badcallback();
        return;
    }
    auto& opening = openingBd[name];
    // Registered before the open or download starts, because openFinished and failOpening take
    // their waiters from this entry. Its presence also marks the name as being opened.
    opening.waiters.push_back(BundleWaiter{std::move(callback), std::move(badcallback)});
    if (opening.waiters.size() > 1) return;  // joins the open or download in progress
    if (m_LoadMode == LoadMode::InternalBudle) {
        _loadstreamingdb(name);
        return;
    }
    // Equal hash codes mean that the recorded copy is current; a missing or differing entry leads
    // to a download. Whether the file is really there is not tested here: openFinished notices a
    // failed open and fetches it again.
    const FileVersionData* local = m_localversion.getFile(name);
    if (local && local->hashcode == entry->hashcode)
        _loadstreamingdb(name);
    else
        fetchBundle(name);
}

void PoolManger::fetchBundle(const std::string& name) {
    downFile(m_onlineversion.fileMd5(name), [this, name](bool ok) {
        if (!ok) {
            failOpening(name);
            return;
        }
        // Recorded only after downFile has put the file in place. An earlier record would claim
        // the new hash code for an old or absent file if the run ended in between.
        recordDownload(name);
        _loadstreamingdb(name);
    });
}

void PoolManger::_loadstreamingdb(const std::string& name) {
    const std::string path = getLocalStreamDir() + m_onlineversion.fileMd5(name);
    // Operations are shared by path, so two names with the same stored file, opened at the same
    // time, attach to a single open.
    auto& request = abcrs[path];
    if (!request) request = engine::AssetBundle::openAsync(path);
    // The open can outlast this object, so the completion tests the reference before using it.
    engine::Ref<PoolManger> self(this);
    request->onCompleted([self, name, path](engine::AsyncOperation& op) {
        if (!self) return;
        self->openFinished(name, path, static_cast<engine::BundleOpenOperation&>(op));
    });
}

void PoolManger::openFinished(const std::string& name, const std::string& path, engine::BundleOpenOperation& open) {
    const engine::Ref<engine::AssetBundle> bundle = open.bundle();
    // Every asset is read once at the open, so a damaged one is found here, where the copy can still be
    // repaired, and not by each loader at every start.
    const bool damaged = bundle && bundle->loadAllAssets().size() != bundle->assetNames().size();
    // A bundle that opens can still be incomplete: 5 asset names but 4 loaded assets count as
    // damaged. It is closed here, before its file is deleted below.
    if (damaged) bundle->unload(true);
    // A later open of this path (after an unload) starts afresh.
    if (auto done = abcrs.find(path); done != abcrs.end() && done->second.get() == &open) abcrs.erase(done);
    auto it = openingBd.find(name);
    if (it == openingBd.end()) return;
    if (!bundle || damaged) {
        Log::info("_loadstreamingdb ====>" + name);
        // A damaged or missing file leaves the local record and the disk, and is fetched once more.
        engine::File::deleteFile(path);
        if (m_localversion.hasFile(name)) {
            std::erase_if(m_localversion.m_fileslist, [&](const FileVersionData& e) { return e.m_fileName == name; });
            // m_fileslist was edited directly, so this follows before the record is saved or
            // searched again.
            m_localversion.genFileDic();
            saveLocalVersion();
        }
        // One repair per opening: the first failure fetches the file again, and a failure after
        // that reaches the waiters. Without the flag, a file that is bad on the server would be
        // downloaded over and over.
        if (!it->second.repaired && m_LoadMode == LoadMode::OnlineBudle) {
            it->second.repaired = true;
            fetchBundle(name);
        } else {
            failOpening(name);
        }
        return;
    }
    auto waiters = std::move(it->second.waiters);
    openingBd.erase(it);
    // The first delivery takes the first reference, every later one adds one.
    auto& info = m_bdInfoPool[name];
    if (!info.bd) info = BundleInfo{bundle, 0, name, 0};
    // Three waiters with callbacks give a count of 3, and a single one without a callback still
    // gives 1. The whole count is set before the first delivery, so a waiter that unloads at once
    // cannot close the bundle for those after it.
    for (size_t i = 0; i < waiters.size(); ++i)
        if (i == 0 || waiters[i].callback) ++info.refCount;
    // A separate reference, because a callback may release the bundle and erase the pool entry,
    // after which `info` must not be used.
    const auto delivered = info.bd;
    for (auto& waiter : waiters)
        if (waiter.callback) waiter.callback(name, delivered);
}

void PoolManger::failOpening(const std::string& name) {
    auto it = openingBd.find(name);
    if (it == openingBd.end()) return;
    auto waiters = std::move(it->second.waiters);
    // Erased before the waiters are told, so one that asks for the name again starts a new opening
    // instead of joining this one.
    openingBd.erase(it);
    for (auto& waiter : waiters)
        if (waiter.bad) waiter.bad();
}

// `name` is the stored file name from the manifest, not the resource name. The callback gets true
// only when the file stands under that name in the local directory.
void PoolManger::downFile(const std::string& name, std::function<void(bool)> callback) {
    const std::string dir = getLocalStreamDir();
    engine::File::createDirectory(dir);
    if (!safeFileComponent(name)) {
        if (callback) callback(false);
        Log::info(name + " downFile  下载失败 msg-->not a file name");
        return;
    }
    const std::string pre = dir + "preDownload/" + name;
    // A file waiting in preDownload is moved into place and spares the transfer. If it turns out
    // to be damaged, openFinished deletes it and comes back here; the waiting copy has been moved
    // away by then, so the file is downloaded.
    if (engine::File::exists(pre)) {
        engine::File::deleteFile(dir + name);
        const bool moved = engine::File::move(pre, dir + name);
        if (callback) callback(moved);
        return;
    }
    fetchTo(getdownFileUrl() + name, dir + name + ".temp", dir + name,
            [callback, name](bool ok, const std::string& error) {
        if (callback) callback(ok);
        if (ok)
            Log::info(name + "下载成功");
        else
            Log::info(name + " downFile  下载失败 msg-->" + error);
    });
}

void PoolManger::fetchTo(const std::string& url, const std::string& temp, const std::string& final,
                         std::function<void(bool, const std::string&)> callback) {
    auto& waiters = fetching_[final];
    waiters.push_back(std::move(callback));
    // Waiters are grouped by final path and only the first starts a transfer, so flushing and
    // moving happen once for the group.
    if (waiters.size() > 1) return;
    m_filedowner.downFile(
        url, temp,
        [this, final](const std::string&, const std::string& path, const std::string& error) {
            auto it = fetching_.find(final);
            // The entry is gone when failPendingFetches has already answered these waiters.
            if (it == fetching_.end()) return;
            auto callbacks = std::move(it->second);
            fetching_.erase(it);
            bool ok = error.empty();
            std::string why = error;
            if (ok && !flushToDisk(path)) {
                engine::File::deleteFile(path);
                ok = false;
                why = "cannot flush " + path;
            } else if (ok) {
                // The old copy is deleted only after the new bytes have been flushed, so a failed
                // download or flush leaves it in place.
                engine::File::deleteFile(final);
                if (!engine::File::move(path, final)) {
                    engine::File::deleteFile(path);
                    ok = false;
                    why = "cannot move " + path + " to " + final;
                }
            }
            for (auto& cb : callbacks) cb(ok, why);
        },
        [this](const std::string& u, float cur, float all) { OnProcessDownFile(u, cur, all); });
}

void PoolManger::failPendingFetches() {
    // The downloader forgot these transfers; their waiters learn of it now instead of never.
    auto pending = std::move(fetching_);
    // Emptied before the waiters run: fetchTo starts a transfer only for the first waiter of a
    // path, so a callback that fetches again needs to find no old entry.
    fetching_.clear();
    for (auto& [path, callbacks] : pending)
        for (auto& cb : callbacks) cb(false, "download stopped");
}

void PoolManger::unloadBd(const std::string& name) {
    if (m_LoadMode == LoadMode::Internal) {
        auto it = localPool.find(localKey(name));
        if (it == localPool.end()) return;
        // Only the last release destroys the resource, and its entry is erased first, so a lookup
        // during the destruction does not find it.
        if (--it->second.refCount <= 0) {
            auto resource = it->second.o;
            localPool.erase(it);
            if (resource) engine::DestroyImmediate(resource);
        }
        return;
    }
    auto it = m_bdInfoPool.find(name);
    if (it == m_bdInfoPool.end()) return;
    if (--it->second.refCount > 0) return;
    // The entry is taken out before the bundle is closed; a Loadbd made from here on opens the
    // file again instead of handing out a closing bundle.
    BundleInfo info = std::move(it->second);
    m_bdInfoPool.erase(it);
    resmgr_.Recycle(info.assetId);
    if (info.bd) info.bd->unload(true);
}

// Gives back one reference for each listed dependency, the counterpart of the Loadbd calls in
// loadDepends. A name the manifest does not know is ignored.
void PoolManger::unloadRes(const std::string& name) {
    const auto* dependencies = m_onlineversion.getDepends(name);
    if (!dependencies) return;
    const std::vector<std::string> names = *dependencies;
    for (const auto& dependency : names) unloadBd(dependency);
}

// Hands out a bundle only if it is already open and otherwise does nothing, not even calling the
// callback. The caller receives a reference of its own and returns it with unloadBd.
void PoolManger::getdb(const std::string& name, const BundleCallback& callback) {
    auto it = m_bdInfoPool.find(name);
    if (it == m_bdInfoPool.end() || !callback) return;
    ++it->second.refCount;
    auto bundle = it->second.bd;
    callGuarded(name, callback, name, bundle);
}

int PoolManger::refCount(const std::string& name) const {
    auto it = m_bdInfoPool.find(name);
    return it == m_bdInfoPool.end() ? 0 : it->second.refCount;
}

void PoolManger::ClearLoadClothesQueue() {
    m_filedowner.ClearDownLoadPool();
    // Must come after the downloader has been cleared. In the opposite order, a waiter told of the
    // failure could start a new transfer, which the clearing would then forget, leaving its
    // waiters without an answer.
    failPendingFetches();
    DepenceiesCont = 0;
    DependsLoadCont = 0;
    auto failures = std::move(downFailureList);
    downFailureList.clear();
    loadingCloth = false;
    // Lets a requestOutcome that is still calling its waiters see that the clothes queue was reset
    // meanwhile.
    ++clothSerial_;
    loadingClothBundle_.clear();
    // Both lists are moved out and the state is reset before any callback runs, so a callback can
    // queue new clothes without having them dropped or answered here.
    auto queued = std::move(LoadClothesQueue);
    LoadClothesQueue.clear();
    // Every dropped request still gets its one answer.
    for (auto& f : failures)
        if (f.callback) f.callback(f.name, {});
    // The answer carries the full resource name: the path "12" is reported as "clothes_12.r".
    for (auto& c : queued)
        if (c.callback) c.callback("clothes_" + c.path + ".r", {});
}

void PoolManger::DownFileRetry(bool clear) {
    // Only what failed starts again: transfers in flight belong to requests still waiting for them.
    downFileUI_.showRetry(false);
    DepenceiesCont = 0;
    DependsLoadCont = 0;
    // Worked off from a moved-out list, because a request started again below can fail at once and
    // add itself to downFailureList.
    auto failures = std::move(downFailureList);
    downFailureList.clear();
    for (auto& f : failures) {
        // With `clear` the held requests are given up and answered with a null bundle; without it
        // each goes through _loadRes again with its original callback.
        if (clear) {
            if (f.callback) f.callback(f.name, {});
        } else {
            _loadRes(f.name, std::move(f.callback));
        }
    }
}

}  // namespace avm
