/*
 * Fetches profile bundles from the second site, loads and caches icon images, and drives the
 * download progress display. A profile passes from LoadingProfile through downFile, when it is not
 * on the device yet, to LoadProfile and the callback. iconRoutine tries the local copy of an icon
 * before the network and hands a downloaded one to SaveIconToLocalPath. Progress reports gather in
 * m_downInfo, which UpdateUI combines with downList and the manifest's dependencies.
 */
#include "foundation/pool/PoolManger.h"
#include "foundation/pool/PoolMangerHelpers.h"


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
using engine::Log;

// ---------------------------------------------------------------------------------------------------------
// Profiles and files of the second site

void PoolManger::LoadingProfile(const std::string& name, BundleCallback callback) {
    const std::string dir = getLocalStreamDir() + "/Profile";
    const std::string path = dir + "/" + name;
    // The name becomes part of a local path and of the URL, so an unfit one ends here; the caller
    // still gets its callback, with an empty bundle.
    if (!safeFileComponent(name)) {
        if (callback) callback(path, {});
        return;
    }
    engine::File::createDirectory(dir);
    if (engine::File::exists(path)) {
        LoadProfile(path, std::move(callback));
        return;
    }
    const std::string url = CDNsiteName + (isIos() ? "/u3d/Profile/IOS/" : "/u3d/Profile/Android/") + name;
    engine::Ref<PoolManger> self(this);
    downFile(url, name, dir, [self, path, callback = std::move(callback)](bool ok) {
        // What the site sent is kept only when it is a bundle; anything else (an error page served as
        // success) would be opened, and fail, at every later start.
        if (ok && !isBundleFile(path)) {
            Log::info(path + " is not a bundle, not kept");
            engine::File::deleteFile(path);
        }
        // Runs after a failed download too, so the caller gets its answer by the same route either
        // way.
        if (self) self->LoadProfile(path, callback);
    });
}

void PoolManger::LoadProfile(const std::string& path, BundleCallback callback) {
    auto request = engine::AssetBundle::openAsync(path);
    profileOpens_.push_back(request);  // held until it has delivered
    // A failed open is logged and the callback still runs, so receivers must test the bundle for
    // null. They get the full path in place of a bundle name.
    request->onCompleted([path, callback = std::move(callback)](engine::AsyncOperation& op) {
        auto bundle = static_cast<engine::BundleOpenOperation&>(op).bundle();
        if (!bundle) Log::info("_loadstreamingdb ====>" + path);
        if (callback) callback(path, bundle);
    });
}

void PoolManger::downFile(const std::string& url, const std::string& name, const std::string& savePath,
                          std::function<void(bool)> callback) {
    const std::string dir = getLocalStreamDir();
    engine::File::createDirectory(dir);
    if (!safeFileComponent(name)) {
        if (callback) callback(false);
        Log::info("downFile  下载失败 msg-->not a file name");
        return;
    }
    fetchTo(url, dir + name + ".temp", savePath + "/" + name,
            [callback = std::move(callback), name](bool ok, const std::string& error) {
        if (callback) callback(ok);
        if (ok)
            Log::info(name + "下载成功");
        else
            Log::info("downFile  下载失败 msg-->" + error);
    });
}

// ---------------------------------------------------------------------------------------------------------
// Icons

bool PoolManger::acceptedIconPath(const std::string& path) const {
    namespace fs = std::filesystem;
    // An icon may lie directly in the stream folder or in one of the four icon folders, not
    // deeper. With the stream folder /s, /s/prop_icon/a.png passes, while /s/prop_icon/../x/a.png
    // normalises to the folder /s/x and is refused.
    const fs::path p(path);
    if (!safeFileComponent(p.filename().string())) return false;
    auto folderText = [](const fs::path& f) {
        // Normalising works on the text alone, so the folder need not exist. Trailing slashes are
        // cut because "/s/" and "/s" would otherwise compare as different.
        std::string s = f.lexically_normal().string();
        while (s.size() > 1 && s.back() == '/') s.pop_back();
        return s;
    };
    const std::string folder = folderText(p.parent_path());
    const fs::path dir(getLocalStreamDir());
    if (folder == folderText(dir)) return true;
    for (const char* icons : {"clothing_icon", "action_icon", "prop_icon", "emoji_icon"})
        if (folder == folderText(dir / icons)) return true;
    return false;
}

void PoolManger::LoadIconImage(const std::string& imageUrl, const std::string& imageLocalPath,
                               std::function<void(engine::Ref<engine::Texture2D>)> CallBack) {
    // An image with a refused path is still loaded; the empty path tells iconRoutine neither to
    // look for a local copy nor to save one.
    const bool keepCopy = acceptedIconPath(imageLocalPath);
    StartCoroutine(iconRoutine(imageUrl, keepCopy ? imageLocalPath : std::string(), std::move(CallBack)));
}

engine::Routine PoolManger::iconRoutine(std::string imageUrl, std::string localPath,
                                        std::function<void(engine::Ref<engine::Texture2D>)> CallBack) {
    // Both the disk route and the network route end here, so the texture is stored under its
    // remote address before the caller's callback runs.
    auto deliver = [imageUrl, CallBack](engine::Ref<engine::Texture2D> texture) {
        CallServer::storeTexture(imageUrl, texture);
        if (CallBack) CallBack(texture);
    };
    if (!localPath.empty() && engine::File::exists(localPath)) {
        auto op = engine::WebRequest::get("file://" + localPath).toTexture().send();
        co_await op;
        if (op->result().succeeded() && op->result().texture) {
            deliver(op->result().texture);
            co_return;
        }
        // A copy that does not decode is replaced by a fresh download.
        Log::error("file://" + localPath + op->result().error);
        engine::File::deleteFile(localPath);
    }
    engine::Ref<PoolManger> self(this);
    // The caller gets the texture before the write to disk, so a failed save does not cost it the
    // image. A null texture is passed on but not saved.
    CallServer::TextureCallBack arrived = [self, deliver, localPath](engine::Ref<engine::Texture2D> texture) {
        deliver(texture);
        if (self && !localPath.empty() && texture) self->SaveIconToLocalPath(localPath, *texture);
    };
    // Made apart from the await: temporaries inside an awaited expression are not safe with this compiler.
    engine::Routine fetch = CallServer::LoadImageFromUrl(imageUrl, std::move(arrived));
    co_await std::move(fetch);
}

// Here url is a local path. A refused path or a failed write is thrown inside the try and ends as
// a log line; the caller is not told.
void PoolManger::SaveIconToLocalPath(const std::string& url, const engine::Texture2D& texture) {
    try {
        if (!acceptedIconPath(url)) throw std::runtime_error("not a cache path of the pool");
        const auto png = engine::encodePng(texture);
        if (!engine::File::writeAllBytes(url, std::string_view(reinterpret_cast<const char*>(png.data()), png.size())))
            throw std::runtime_error("cannot write the file");
    } catch (const std::exception& e) {
        Log::info(url + "本地写入失败：" + e.what());
    }
}

// ---------------------------------------------------------------------------------------------------------
// Progress display

void PoolManger::LoadDownUI() { loadDownUI("Prefab/UI/down_loading2", "Camera/Canvas", true); }
void PoolManger::LoadDownUIB() { loadDownUI("Prefab/UI/down_loading2", "MainCanvas/top", true); }
void PoolManger::LoadDownUID() { loadDownUI("Prefab/UI/down_loading3", "MainCanvas/hidden", false); }

void PoolManger::loadDownUI(const char* templatePath, const char* parentPath, bool show) {
    // The flag outlasts this call: UpdateUI reads it to decide whether the bar may appear and
    // whether the finish action is used up.
    ShowDownFileUI = show;
    downFileUI_.setUp(templatePath, parentPath, !show, [this] { DownFileRetry(false); });
}

void PoolManger::OnProcessDownFile(const std::string& url, float cur, float all) {
    // The key is the text after the last slash: "r/3cd24fb0d6963f7d" is kept under
    // "3cd24fb0d6963f7d", the stored-name form that UpdateUI looks up through fileMd5.
    const auto slash = url.rfind('/');
    if (slash == std::string::npos) return;
    auto& info = m_downInfo[url.substr(slash + 1)];
    info.curSize = cur;
    info.allSize = all;
    // UpdateUI can clear m_downInfo, so info must not be used after this call.
    UpdateUI();
}

void PoolManger::UpdateUI() {
    auto& d = downFileUI_;
    if (downList.empty()) {
        if (d.exists() && !d.retryShown()) {
            d.setVisible(false);
            if (downFileOverAction) {
                // The action is copied and the member cleared before the call, so a new
                // downFileOverAction set by the action itself is not wiped. With ShowDownFileUI
                // false the member stays and can run again.
                auto action = downFileOverAction;
                if (ShowDownFileUI) downFileOverAction = nullptr;
                action();
            }
        }
        m_downInfo.clear();
        return;
    }
    const std::string first = downList.front();
    Log::info(first);
    const auto* dependencies = m_onlineversion.getDepends(first);
    if (!dependencies) {
        Log::info(first + "为空");
        removeFirst(downList, first);
        return;
    }
    // The label below takes front(), which needs at least one entry.
    if (dependencies->empty()) return;
    float received = 0;
    float total = 0;
    for (const auto& dependency : *dependencies) {
        auto it = m_downInfo.find(m_onlineversion.fileMd5(dependency));
        if (it == m_downInfo.end()) continue;
        received += it->second.curSize;
        total += it->second.allSize;
    }
    if (received <= 0) return;
    // Without a batch or a known total the bar keeps what it showed.
    if (DepenceiesCont > 0 && total > 0) {
        // The bytes under way count as one share on top of DependsLoadCont: with DependsLoadCont
        // 2, DepenceiesCont 4 and 30 of 60 received, the bar shows (2 + 0.5) / 4 = 0.625.
        d.show(std::min(1.0f, (static_cast<float>(DependsLoadCont) + received / total) /
                                  static_cast<float>(DepenceiesCont)));
    }
    // Advances per call that gets this far, not per frame, so the dots move with the progress
    // updates.
    d.TempTime += engine::Time::deltaTime();
    d.setLabel(DownFileUI::labelFor(dependencies->front()) + DownFileUI::dots(d.TempTime));
    if (ShowDownFileUI) d.setVisible(true);
}

}  // namespace avm
