// The end of a storyboard: the reset that readies the scene and the editor for the next set-up, the end of
// editing told to the host, and the re-edit of a storyboard stored earlier.
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"
#include "foundation/messages/MessageRecords.h"
#include "foundation/pool/PoolManger.h"
#include "foundation/web/GlobalIP.h"
#include "storyboard/CameraController.h"
#include "storyboard/CommitRoleInfo.h"
#include "storyboard/GifPlayer.h"
#include "storyboard/PhotoSticker.h"
#include "storyboard/PlotDirector.h"
#include "storyboard/RequestData.h"
#include "storyboard/Role.h"
#include "storyboard/StoryboardEditorPort.h"
#include "storyboard/TheatreInfo.h"

namespace avm {

namespace {

// The retry is exposed and invoked under this one name, and the two have to match for the timer to
// find it.
constexpr const char* kAwaitAgainRedact = "AwaitAgainRedact";

StoryboardEditorHooks* editor() { return StoryboardEditorPort::current().editor(); }

}  // namespace

bool PlotDirector::ResetAll(const CmdU2MResetAll*) {
    ResetAll();
    return true;
}

// Work in progress is ended first, then the recording, and only then are the scene, the editor and
// the stored data emptied, so that no routine or late reply fills them again. EditComplete ends
// here as well.
void PlotDirector::ResetAll() {
    ResetAllBool = true;
    // Every routine and delayed step ends here (a pending upload too); so do the replies still on their way:
    // the start-up requests, the script commit and the recorder of an export cut short.
    StopAllCoroutines();
    CancelInvoke();
    // Callbacks made by RequestData::guarded compare the serial they were made with, so a new one
    // makes them drop their replies.
    if (auto requests = Singleton<RequestData>::Instance()) requests->newSerial();
    if (auto commit = Singleton<CommitRoleInfo>::Instance()) commit->cancel();
    closeRecordingInputs();
    if (m_videoRecorder) {
        // A recording cut short leaves no half-written file behind.
        const std::string partial = m_videoRecorder->settings().path;
        // The path is copied beforehand because the settings go away with the recorder, and the
        // recorder is let go before its file is removed.
        m_videoRecorder.reset();
        std::error_code ec;
        // The error_code overload reports a failure instead of throwing, so a file that cannot be
        // deleted does not stop the reset halfway.
        if (!partial.empty()) std::filesystem::remove(partial, ec);
    }
    // If this stayed set, the next playback would start an export in LateUpdate, and
    // stopPlayAction would refuse to stop it.
    m_cameraInputing = false;
    m_pendingUploads.clear();
    if (m_ExportUI) m_ExportUI->SetActive(false);
    RestoreFramesAdapt();
    if (UploadAgainButton) {
        // Removing the listeners keeps a press in the next storyboard from running an upload that
        // belongs to this one.
        UploadAgainButton->onClick.RemoveAllListeners();
        UploadAgainButton->gameObject().SetActive(false);
    }
    if (auto camera = rig()) camera->ResetPostprofile();
    if (loadScene) loadScene->SetActive(true);
    if (m_curSceneObj) engine::Destroy(m_curSceneObj);
    // The handle is emptied along with the object, so nothing later takes the destroyed scene for
    // the current one.
    m_curSceneObj = {};
    auto* hooks = editor();
    if (hooks) hooks->resetForNewStoryboard();
    if (auto ip = Singleton<GlobalIP>::Instance()) ip->resetIPData();
    m_carryData.clear();
    if (auto info = Singleton<TheatreInfo>::Instance()) info->fileUrl.clear();
    m_envModeEffectId.clear();
    if (hooks) {
        // Taken by reference, so the editor's own lists are emptied.
        // RequestData::requestTaskActions picks its request by the first of the action lists that
        // has entries, and old entries would decide that choice for the next storyboard.
        auto& lists = hooks->lists();
        for (auto* list : {&lists.m_actionStringList, &lists.m_actionTagStringList, &lists.actionRecommendStringList,
                           &lists.actionRecommendTagStringList, &lists.m_actionTaskList, &lists.m_propStringList,
                           &lists.propRecommendList, &lists.m_linesStringList})
            list->clear();
    }
    ClearScene();
    if (auto pool = Singleton<PoolManger>::Instance()) pool->DownFileRetry(false);
    ShowVideoBarPanel();
    if (VideoBarPanel) {
        VideoBarPanel->SetActive(false);
        // The panel itself stays hidden, but its parent is made active: an object under an
        // inactive parent would not appear even when it is switched on.
        if (auto* parent = VideoBarPanel->transform().parent()) parent->gameObject().SetActive(true);
    }
}

// The host is told before the reset begins. This message carries no data part, unlike the one from
// SetEditCompleteDisplay.
void PlotDirector::EditComplete(const std::string& stay) {
    MsgMgr::SendMsg(JsonTool::Serialize(BusinessData{JudgmentString(stay), std::nullopt}));
    if (m_ExportUI) m_ExportUI->SetActive(false);
    ResetAll();
}

void PlotDirector::SetEditCompleteDisplay(const std::string& id, const std::string& enable,
                                          const std::string& content) {
    MsgMgr::SendMsg(JsonTool::Serialize(BusinessData{id, BusinessData_data{content, enable}}));
}

// ---------------------------------------------------------------------------------------------------------
// Re-edit: the assets of the stored storyboard are asked for once; the shot list is rebuilt as soon as the
// editor's list has its first entries.

void PlotDirector::AgainRedact(const std::string& tempMd) {
    // Works in two steps: a pass over the shots asks for their stickers, clips, props and
    // pictures, then againRedactList fills the editor's list. Text that cannot be read is logged
    // and ends the call before anything is made.
    std::optional<RoleData> data;
    try {
        data = JsonTool::Deserialize<RoleData>(tempMd);
    } catch (const std::exception& e) {
        engine::Log::error(std::string("AgainRedact: ") + e.what());
        return;
    }
    // Input that parses but holds no value counts as an empty storyboard, so the list step still
    // runs.
    if (!data) data.emplace();
    // The user's stickers are made once, hidden, for the first shots that show them.
    auto info = Singleton<TheatreInfo>::Instance();
    const std::string user = info ? info->modelName : std::string();
    auto userRole = roleOf(user);
    // These flags limit the sticker objects to one of each kind for the whole storyboard, however
    // many shots use a photo or a gif.
    bool photoMade = false, gifMade = false;
    for (const auto& shot : data->m_plotFrameList) {
        if (shot.m_roles.empty()) continue;
        // Only the first role of a shot is read, here and for the icon in againRedactList.
        const auto& entry = shot.m_roles.front();
        if (userRole && !photoMade && !RoleInfo::text(entry.m_photo).empty()) {
            photoMade = true;
            if (auto photo = photoStickerFor(user, *userRole)) photo->gameObject().SetActive(false);
        }
        if (userRole && !gifMade && !RoleInfo::text(entry.m_gifPhoto).empty()) {
            gifMade = true;
            auto first = Role::Instance();
            if (auto player = gifStickerFor("Sticker_gif_" + (first ? first->m_name : user), *userRole)) {
                // emplace keeps a player already registered for this user and does not replace it.
                m_gifPlayers.emplace(user, player);
                Sticker_gif->SetActive(false);
            }
        }
        if (!entry.action().empty()) CreateAnim(entry, false);
        if (!RoleInfo::text(entry.m_propID).empty()) {
            if (auto pool = Singleton<PoolManger>::Instance())
                pool->LoadProp(*entry.m_propID, [](const std::string&, engine::Ref<engine::GameObject> prop) {
                    // The prop is only fetched ahead of its shot, so it must not show up in the
                    // scene when it arrives.
                    if (prop) prop->SetActive(false);
                });
            if (entry.m_isSupportProps == 2) CreatePropAnim(entry.action());
        }
        if (!RoleInfo::text(entry.m_photo).empty()) CreateSprite(*entry.m_photo, false);
        if (!RoleInfo::text(entry.m_gifPhoto).empty()) CreateGif(*entry.m_gifPhoto, false);
        if (!shot.m_forgif.empty()) CreateGif(shot.m_forgif, false);
        if (!shot.m_backgif.empty()) CreateGif(shot.m_backgif, false);
    }
    againRedactList(*data);
}

// The list is read back from text because the RoleData that AgainRedact parsed was local to that
// call and is gone when the timer fires.
void PlotDirector::AwaitAgainRedact() {
    auto data = JsonTool::Deserialize<RoleData>(AwaitAgainRedactStr);
    againRedactList(data.value_or(RoleData{}));
}

// The first loop handles the leading asides and the first shot that is not an aside, which is
// bound to an entry the editor already has; the second loop adds the rest. For aside, aside, talk,
// talk it adds shots 0 and 1, binds shot 2 and adds shot 3.
void PlotDirector::againRedactList(const RoleData& data) {
    auto* hooks = editor();
    const auto& shots = data.m_plotFrameList;
    size_t i = 0;
    for (; i < shots.size(); ++i) {
        const auto& shot = shots[i];
        if (shot.m_IsSpeakAside) {
            // The last argument is 0, 2, 4 for the first three shots, whereas shots added by the
            // second loop pass -1.
            if (hooks) hooks->AddVideoPrefabOnAgainRedact(2, shot, static_cast<int>(2 * i));
            // The last shot is reached in this branch only if the whole storyboard consists of
            // asides, so no shot is left to bind to the second entry.
            if (hooks && i + 1 == shots.size()) hooks->destroyLastTwoShotItems();
            continue;
        }
        if (!hooks || hooks->allObjCount() == 0) {
            // The editor's list is not built yet: try again shortly, with the shot list only.
            AwaitAgainRedactStr = JsonTool::Serialize(data);
            expose(kAwaitAgainRedact, [this] { AwaitAgainRedact(); });
            Invoke(kAwaitAgainRedact, 0.1f);
            return;
        }
        hooks->bindSecondEntry(shot);
        if (!shot.m_roles.empty() && !shot.m_roles.front().action().empty()) {
            auto action = shot.m_roles.front().action();
            // Keeps the part before the first underscore: "walk_12" gives "walk". Without an
            // underscore find returns npos and substr keeps the whole name.
            action = action.substr(0, action.find('_'));
            if (auto pool = Singleton<PoolManger>::Instance()) {
                pool->LoadIconImage(pool->CDNsiteName + "/images/animations/action_icon/" + action + ".png",
                                    pool->getLocalStreamDir() + "action_icon/" + action + ".png",
                                    [](engine::Ref<engine::Texture2D> icon) {
                                        // The icon may arrive much later, so the editor is looked
                                        // up again at that time and may be absent by then.
                                        if (auto* e = editor(); e && icon) e->setActionIcon(icon);
                                    });
            }
        }
        // break skips the loop's own increment; without this step the second loop would add the
        // bound shot again.
        ++i;
        break;
    }
    for (; i < shots.size(); ++i)
        if (hooks) hooks->AddVideoPrefabOnAgainRedact(shots[i].m_IsSpeakAside ? 2 : 1, shots[i], -1);
    if (hooks) hooks->prepareAgainRedactList();
    ShowVideoBarPanel();
    // An empty storyboard has no front element, so it has to be excluded before front is called.
    if (hooks && !shots.empty()) hooks->playFirstShot(shots.front().m_IsSpeakAside);
}

}  // namespace avm
