// Choosing an action item: the action goes to the current shot's actor with its camera pose, the props and the
// camera move of an earlier action are cleared, and the moves and props the action allows are fetched.
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/text/UrlEncode.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/common/Singleton.h"
#include "foundation/web/CallServer.h"
#include "foundation/web/GlobalIP.h"
#include "storyboard/CameraController.h"
#include "storyboard/PlotDirector.h"
#include "storyboard/Role.h"
#include "storyboard/TheatreInfo.h"
#include "storyboard_editor/ActionIDTag.h"
#include "storyboard_editor/CameraMovePanel.h"
#include "storyboard_editor/ChoiceRecords.h"
#include "storyboard_editor/PanelUi.h"
#include "storyboard/PlotData.h"
#include "storyboard_editor/PropPanel.h"
#include "storyboard_editor/VideoEditor.h"

namespace avm {

using engine::GameObject;
using engine::Ref;
using namespace panelUi;

// Puts the remembered item back to its unselected look but keeps the reference.
// onclick_selectAction counts on that, because it still compares the new item with m_oldSelectObj
// after this call. The argument is not used; it only selects this overload.
void ActionIDTag::RestoreSelectAction(int) {
    if (!m_oldSelectObj) return;
    show(child(m_oldSelectObj, "BG"), false);
    show(child(m_oldSelectObj, "BG2"), true);
    setColour(child(m_oldSelectObj, "Text"), "#AFB7C5");
}

// Also forgets the item, so the next tap on that same item counts as another action and clears the
// props and the camera move again.
void ActionIDTag::RestoreSelectAction() {
    RestoreSelectAction(0);
    m_oldSelectObj = {};
}

// Gives up before anything changes when the director, the item's ActionData, the theatre info or
// the editor is missing, so the old item keeps its mark.
void ActionIDTag::onclick_selectAction(const Ref<GameObject>& item) {
    auto d = director();
    auto a = item ? item->GetComponent<ActionData>() : Ref<ActionData>{};
    auto info = Singleton<TheatreInfo>::Instance();
    auto editor = Singleton<VideoEditor>::Instance();
    if (!d || !a || !info || !editor) return;
    const std::string actor = actorName();
    RestoreSelectAction(0);
    d->stopPlayAction();
    // The camera move already set for the actor is passed on unchanged here. If the action differs
    // from the last one, the block below sets it to 0 afterwards.
    editor->SetModelFrameAction(actor, a->m_actionModelId, a->m_moveTime, std::to_string(a->m_isLoop),
                                std::to_string(a->m_isMove), std::to_string(a->m_birthPoint), info->lineNo,
                                a->m_cameraPos.x, a->m_cameraPos.y, a->m_cameraPos.z, a->m_cameraRot.x,
                                a->m_cameraRot.y, a->m_cameraRot.z,
                                d->m_curFrame ? d->m_curFrame->getFancyCamera(actor) : 0, a->isSupportProps,
                                a->actionIsDelay);

    // Tapping the marked item again applies the action once more but keeps its props and camera
    // move. With nothing remembered, m_oldSelectObj is empty, so the first choice takes this
    // branch as well.
    if (item != m_oldSelectObj) {
        // Another action: its props and camera move are those of the new action, so the old ones go first.
        if (auto props = Singleton<PropPanel>::Instance()) props->ClearPropList();
        // The prop is removed twice on purpose: RemoveProp acts on the role, setProp with an empty
        // id on the frame's record. storeShot then follows both.
        if (auto role = panelUi::actor()) role->RemoveProp();
        if (d->m_curFrame) d->m_curFrame->setProp(actor, "", {}, {}, 0, 1);
        storeShot();
        // The reply comes later through a coroutine and refills the list that was emptied above,
        // so the clearing has to come before the request.
        if (a->isSupportProps > 0) GetPropList(a->m_actionModelId, a->isSupportProps);
        auto moves = Singleton<CameraMovePanel>::Instance();
        // The test is on the item marked in the camera panel, not on the number held by the frame.
        if (moves && moves->m_lastfancyCameraObj) {
            moves->resetFancyCameraSelect();
            if (d->m_curFrame) {
                d->m_curFrame->setFancyCamera(actor, 0);
                if (auto camera = PlotDirector::rig()) camera->RestoreCameraTra();
                // The storeShot above ran before the camera move was set to 0, so the shot is
                // stored a second time.
                storeShot();
            }
        }
    }
    // The shot as played now, taken after the clearing above so that it keeps neither.
    std::optional<PlotFrame> snapshot;
    // A play text that cannot be read, or one without frames, leaves the snapshot empty; the
    // shot's item then keeps the data it had.
    if (auto big = readReply<BigJson>(d->GetPlayJson(), "GetPlayJson"); big && !big->data.m_plotFrameList.empty()) {
        snapshot = big->data.m_plotFrameList.front();
        // The action's own camera pose replaces the one in the play text, both for the shot and
        // for its first role, so that the two agree.
        snapshot->m_CameraInfo.m_CameraPos = a->m_cameraPos;
        snapshot->m_CameraInfo.m_CameraRot = a->m_cameraRot;
        if (!snapshot->m_roles.empty()) {
            snapshot->m_roles.front().m_cameraPos = a->m_cameraPos;
            snapshot->m_roles.front().m_cameraRot = a->m_cameraRot;
        }
        snapshot->_isData = "已修改";
    }

    // Remembered only now, since the comparison above needs the previous item.
    m_oldSelectObj = item;
    show(child(item, "BG"), true);
    show(child(item, "BG2"), false);
    setColour(child(item, "Text"), "#272E36");

    // Every prop type above 0 becomes 1 here: an action with isSupportProps 2 gives 1, one with 0
    // gives 0.
    propButton(a->isSupportProps > 0 ? 1 : 0);
    if (auto* icon = child(editor->m_curObj, "VideoButton/RawImage")) {
        show(icon, true);
        setTexture(icon, a->m_image);
    }
    // The snapshot is moved out, so it must not be read after this line.
    if (auto shot = VideoEditor::actionData(editor->m_curObj); shot && snapshot) shot->m_data = std::move(*snapshot);
    if (d->m_curFrame) d->m_curFrame->_isData = "已修改";
    doneButton("1", "确定");
    // Closed before the request, whose reply hands the new action's moves to this same panel.
    if (auto moves = Singleton<CameraMovePanel>::Instance()) moves->ClosefancyCamera();
    requestCameraMoves(baseActionId(a->m_actionModelId));
    MsgMgr::Statistics("unity_click_action",
                       ActionStatisticsMsg{a->m_actionName, oneTag + "," + twoTag + "," + threeTag});
}

// The id goes first, without a key, and the screen type is added for every business type but "1":
// id "12" with type "4" gives "12&screenType=4", with type "1" just "12".
void ActionIDTag::requestCameraMoves(const std::string& baseId) {
    auto ip = Singleton<GlobalIP>::Instance();
    if (!ip) return;
    const std::string type = businessType();
    std::string query = engine::text::escapeQueryValue(baseId);
    if (type != "1") query += "&screenType=" + engine::text::escapeQueryValue(type);
    // The callback captures nothing and looks the panel up when the reply arrives. A reply that
    // cannot be read leaves the panel as it is.
    StartCoroutine(CallServer::NotTokenWebRequestInt(ip->cameraActionModelId, query, [](const std::string& reply) {
        auto moves = readReply<CameraActionModelIdMesData>(reply, "getCameraByActionModelId");
        if (auto panel = Singleton<CameraMovePanel>::Instance(); panel && moves) panel->SetOpenfancyCamera(moves->data);
    }));
}

// The body-size suffix is dropped, so all variants of an action share one prop list: "12_s" for
// person model 7 asks with "12&personModelId=7".
void ActionIDTag::GetPropList(const std::string& actionId, int propType) {
    auto ip = Singleton<GlobalIP>::Instance();
    auto info = Singleton<TheatreInfo>::Instance();
    if (!ip || !info) return;
    const std::string query = engine::text::escapeQueryValue(baseActionId(actionId)) +
                              "&personModelId=" + std::to_string(info->personModelId);
    StartCoroutine(CallServer::NotTokenWebRequestInt(ip->actionpropList, query, [propType](const std::string& reply) {
        auto props = readReply<ActionPropIdMesData>(reply, "findItemModelNew");
        auto panel = Singleton<PropPanel>::Instance();
        if (!props || !panel) return;
        // A readable reply without data still reaches the panel, as an empty list; only an
        // unreadable one is dropped above.
        panel->InitPropList(props->data ? props->data->itemModelResponses : std::vector<ActionPropIdMesData3>{}, propType);
    }));
}

}  // namespace avm
