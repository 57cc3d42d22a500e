/*
 * Builds the list of camera moves and keeps the chosen one in step with the current shot. The
 * presets become items in m_fancyCameraObj, whose order is what the allowed ids refer to.
 * ClosefancyCamera covers the items and SetOpenfancyCamera then uncovers some, so they are called
 * in that order. A click goes to onclick_fancyCamera, which moves the mark, writes the move into
 * the director's current frame and starts it.
 */
#include "storyboard_editor/CameraMovePanel.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/resources/NodeTree.h"
#include "engine/resources/Resources.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/common/Singleton.h"
#include "storyboard/CameraController.h"
#include "storyboard/PlotDirector.h"
#include "storyboard_editor/PanelUi.h"

namespace avm {

using engine::GameObject;
using engine::Ref;
using namespace panelUi;

namespace {
// Children are counted from 0: child 0 takes the choosing click, child 1 is the cover and child 3
// the mark. Reordering the children of the item template breaks these lookups.
constexpr int kMark = 3;  // the chosen mark is the fourth child
}

void CameraMovePanel::Awake() {
    if (auto moves = Singleton<FancyCameraManger>::Instance()) moves->setEditor(Ref<engine::Component>(*this));
}

void CameraMovePanel::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) {
    m_contentFancyCamera = context.resolveField(fields, "m_contentFancyCamera");
}

void CameraMovePanel::init_fancyCamera(const std::string& fcJsonStr) {
    if (auto list = readReply<std::vector<FancyCameraDataJson>>(fcJsonStr, "config/FancyCameraJson")) initfancyCamera(*list);
}

void CameraMovePanel::initfancyCamera(const std::vector<FancyCameraDataJson>& fancyCameras) {
    m_fcData = fancyCameras;
    // The click handler runs long after this call, so it holds a Ref and tests it before use
    // instead of relying on a bare this.
    Ref<CameraMovePanel> self(*this);
    for (const auto& preset : fancyCameras) {
        auto item = instantiate("Prefab/New_UI/FancyCameraTags", m_contentFancyCamera);
        if (!item) return;
        item->setName("FancyCamera" + std::to_string(preset.m_FancyCameraId));
        auto picture = engine::Resources::Load<engine::Texture2D>("Prefab/Image/FancyCamera/" + preset.m_name);
        setTexture(child(item, "PictureTag"), picture);
        setText(child(item, "Text"), preset.m_name);
        auto data = item->AddComponent<FancyCameraData>();
        data->m_name = preset.m_name;
        data->m_FancyCameraId = preset.m_FancyCameraId;
        data->m_curText = picture;
        data->m_fc = preset.m_fc;
        onClick(child(item, 0), [self, item] {
            if (self) self->onclick_fancyCamera(item);
        });
        // The cover has a click handler of its own: while it is shown, a click on it explains that
        // the current action does not support the move, and nothing is chosen.
        onClick(child(item, 1), [] { warn("当前动作不支该运镜"); });
        // Push order must stay the preset order, because SetOpenfancyCamera finds an item by its
        // position and not by its name or m_FancyCameraId.
        m_fancyCameraObj.push_back(item);
    }
}

// Only uncovers, so moves opened for an earlier action stay open unless ClosefancyCamera ran
// first. With five items, id 3 uncovers index 2, while 0 and 6 are logged and skipped.
void CameraMovePanel::SetOpenfancyCamera(const std::vector<CameraActionModelIdMesDataJson>& fancyCameras) {
    for (const auto& move : fancyCameras) {
        if (move.id < 1 || move.id > static_cast<int>(m_fancyCameraObj.size())) {
            engine::Log::warning("no camera move " + std::to_string(move.id) + " in the preset list");
            continue;
        }
        show(child(m_fancyCameraObj[move.id - 1], 1), false);
    }
}

void CameraMovePanel::ClosefancyCamera() {
    for (const auto& item : m_fancyCameraObj) show(child(item, 1), true);
}

void CameraMovePanel::onclick_fancyCamera(const Ref<GameObject>& item) {
    auto d = director();
    auto data = item ? item->GetComponent<FancyCameraData>() : Ref<FancyCameraData>{};
    if (!d || !data) return;
    auto editor = Singleton<VideoEditor>::Instance();
    const PlotFrame* shot = editor ? editor->currentActionFrame() : nullptr;
    // A shot whose first role has no action yet refuses the move before the selection is touched.
    // Without a shot, or with one that has no roles, the check does not apply.
    if (shot && !shot->m_roles.empty() && shot->m_roles.front().action().empty()) {
        warn("请添加一个动作");
        return;
    }
    if (m_lastfancyCameraObj) {
        show(child(m_lastfancyCameraObj, kMark), false);
        setColour(child(m_lastfancyCameraObj, "Text"), "#AFB7C5");
        // A second click on the chosen item undoes it: 0 is written as the move, the camera is
        // restored and the selection is emptied. The return keeps the code below from choosing it
        // again. This needs a current frame; without one, the item is simply marked anew.
        if (m_lastfancyCameraObj == item && d->m_curFrame) {
            d->m_curFrame->setFancyCamera(actorName(), 0);
            if (auto camera = PlotDirector::rig()) camera->RestoreCameraTra();
            m_lastfancyCameraObj = {};
            storeShot();
            return;
        }
    }
    show(child(item, kMark), true);
    setColour(child(item, "Text"), "#272E36");
    m_lastfancyCameraObj = item;
    d->ResetAnim();
    if (d->m_curFrame) d->m_curFrame->setFancyCamera(actorName(), data->m_fc);
    if (auto moves = Singleton<FancyCameraManger>::Instance()) moves->Get(static_cast<FancyCamera>(data->m_fc));
    storeShot();
    // Reached only when a move is chosen; taking one back returns earlier and sends no usage
    // event.
    MsgMgr::Statistics("unity_click_process", ProcessStatisticsMsg{data->m_name, "运镜"});
}

// Touches only the list and never calls setFancyCamera. As the reference is emptied, the next
// click on the same item counts as a new choice, not as taking it back.
void CameraMovePanel::resetFancyCameraSelect() {
    if (m_lastfancyCameraObj) {
        show(child(m_lastfancyCameraObj, kMark), false);
        setColour(child(m_lastfancyCameraObj, "Text"), "#AFB7C5");
    }
    m_lastfancyCameraObj = {};
}

}  // namespace avm
