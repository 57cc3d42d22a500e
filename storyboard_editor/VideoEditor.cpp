/*
 * Runs the shot list of the storyboard editor and keeps it in step with the director. The list
 * alternates add buttons and shot items, starting and ending with an add button, and index
 * arithmetic throughout relies on that. Each shot item stores its own frame; selecting one hands a
 * copy to the director to play, and SetBigJson reads the director's frame back into the item named
 * by m_curObj. Catalogue replies, selection changes and resets are kept or handled here first and
 * then passed on to the panels found in the scene. Committing gathers the edited frames in list
 * order and starts the export.
 */
#include "storyboard_editor/VideoEditor.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/resources/NodeTree.h"
#include "engine/resources/Resources.h"
#include "engine/anim/AnimationClip.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "storyboard/CameraController.h"
#include "storyboard/PlotDirector.h"
#include "storyboard/Role.h"
#include "storyboard/TheatreInfo.h"
#include "storyboard_editor/BottomSheet.h"
#include "storyboard_editor/DubSelect.h"
#include "storyboard_editor/EditorScene.h"
#include "storyboard/PlotData.h"
#include "storyboard_editor/RecordVoice.h"
#include "storyboard_editor/TextWidgets.h"

namespace avm {

using editor::part;
using editor::show;

namespace {

// Items are recognised later by this path (isShotItem), so a shot made from another prefab would
// be skipped when highlighting, collecting and numbering.
constexpr const char* kShotItem = "Prefab/New_UI/videoItem";
constexpr const char* kAddButton = "Prefab/New_UI/videoAdd";
// These two words are compared as values and not just displayed: edited() and the check in
// AddPlotForVideo depend on the exact text.
constexpr const char* kEdited = "已修改";
constexpr const char* kUnedited = "未修改";

// May come back empty, so callers test the result before using it.
engine::Ref<PlotDirector> director() { return Singleton<PlotDirector>::Instance(); }

// A frame without a mark counts as unedited.
bool edited(const PlotFrame& frame) { return frame._isData.value_or("") == kEdited; }
// Looks at the first actor only; a frame without actors has no action.
bool hasAction(const PlotFrame& frame) { return !frame.m_roles.empty() && !frame.m_roles[0].action().empty(); }

// The message asking the host for a new shot.
struct ToAndroidData {
    std::string id;
};
AVM_RECORD(ToAndroidData, id)

}  // namespace

// Fills the scene references by their serialized key. Each key has to match the scene data, so
// renaming a member here must leave its string alone.
void VideoEditor::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) {
    auto object = [&](const char* key) { return context.resolveField(fields, key); };
    auto text = [&](const char* key) { return editor::textAt(object(key)); };
    m_contentList = object("m_contentList");
    Compile = object("Compile");
    Selet = object("Selet");
    m_warnLog = object("m_warnLog");
    m_popUp = object("m_popUp");
    m_DontEdit = object("m_DontEdit");
    m_uisceneObj = object("m_uisceneObj");
    m_narratorObj = object("m_narratorObj");
    m_inputText = object("m_inputText");
    m_curLinesObj = object("m_curLinesObj");
    lines = text("lines");
    m_ViocePanel = object("m_ViocePanel");
    m_RecordPanel = object("m_RecordPanel");
    m_DubPanel = object("m_DubPanel");
    m_playVoice = object("m_playVoice");
    _waitUpPanel = object("_waitUpPanel");
    SideImage = object("SideImage");
    RecordLine = text("RecordLine");
    VeiceText = text("VeiceText");
    _VoiceSaveBut = object("_VoiceSaveBut");
    m_DubMaking = object("m_DubMaking");
    m_DubAudition = object("m_DubAudition");
    m_DubText = text("m_DubText");
    _DubSaveBut = object("_DubSaveBut");
    DeletVoiceBut = object("DeletVoiceBut");
    DeletVoiceBut2 = object("DeletVoiceBut2");
    linesTaskContent = object("linesTaskContent");
    lineTaskUseLabel = object("lineTaskUseLabel");
}

void VideoEditor::Awake() {
    StoryboardEditorPort::current().setEditor(engine::Ref<engine::Component>(*this));
    // Invoke and CancelInvoke find these callbacks by name. The strings must stay equal to those
    // used in restartCompile, display_Warning and display_Pop.
    expose("ShowCompile", [this] { show(Compile, true); });
    expose("display_ontime", [this] { show(m_warnLog, false); });
    expose("close_Pop", [this] { show(m_popUp, false); });
}

// Wires the buttons to their handlers. Panels are looked up by child path, so moving a button
// within the scene means changing its path here as well.
void VideoEditor::Start() {
    isVoice = false;
    m_voiceTime = 15;
    m_Dubing = false;
    // The controls of the lines, narration and voice panels.
    using editor::onClick;
    onClick(part(m_uisceneObj, "AddLinesButton"), [this] { onclick_addLines(); });
    onClick(part(m_curLinesObj, "LinesPanel/CommitButton"), [this] { onclick_commitLines(); });
    onClick(part(m_curLinesObj, "LinesPanel/CancelButton"), [this] { onclick_cancelLines(); });
    onClick(part(m_curLinesObj, "LinesPanel/TypeButton"), [this] { CloseLinesTaskPanel(); });
    onClick(part(m_curLinesObj, "TaskBar/UseTask/UseTaskButton"), [this] { AddTaskLines(); });
    onClick(part(m_narratorObj, "CommitButton"), [this] { CommitNarrator(); });
    onClick(part(m_narratorObj, "CancelButton"), [this] { CancelNarrator(); });
    onClick(part(m_ViocePanel, "RecordPanelBut"), [this] { ShowRecordPanel(); });
    onClick(part(m_ViocePanel, "DubPanelBut"), [this] { ShowDubPanel(); });
    onClick(DeletVoiceBut, [this] { onclick_deleteVoiceData(); });
    onClick(DeletVoiceBut2, [this] { onclick_deleteVoiceData(); });
    onClick(m_playVoice, [this] { onclick_playVoice(); });
    onClick(part(m_RecordPanel, "SaveButton"), [this] { ClosVoiceSonPanel(); });
    onClick(part(m_RecordPanel, "CancelButton"), [this] { ClosVoicePanel(); });
    onClick(part(m_RecordPanel, "ReRecordButton"), [this] { resetVoice2(); });
    // Recording needs press and release as separate events, which a plain click handler does not
    // give. The trigger is therefore added when the object has none.
    if (auto hold = part(m_RecordPanel, "VoiceBut")) {
        auto trigger = hold->GetComponent<engine::EventTrigger>();
        if (!trigger) trigger = hold->AddComponent<engine::EventTrigger>();
        trigger->onPointerDown.AddListener([this](engine::PointerEventData&) { onclick_VoiceDown(); });
        trigger->onPointerUp.AddListener([this](engine::PointerEventData&) { onclick_VoiceUp(); });
    }
    onClick(part(m_DubPanel, "MakeButton"), [this] { MakeVoice(); });
    onClick(m_DubAudition, [this] { playDubVoice(); });
    onClick(part(m_DubPanel, "SaveButton"), [this] { ClosDubSonPanel(); });
    onClick(part(m_DubPanel, "CancelButton"), [this] { ClosDubPanel(); });
    onClick(part(m_DubPanel, "ResetButton"), [this] { resetDubVoice(); });
}

// Searches the scene anew on every call, so panels created or destroyed since the last call are
// accounted for. The pointers own nothing and should be used at once, not stored.
std::vector<EditorPanel*> VideoEditor::panels() {
    std::vector<EditorPanel*> out;
    for (auto& c : engine::FindObjectsOfType<engine::Behaviour>())
        if (auto* p = dynamic_cast<EditorPanel*>(c.tryGet())) out.push_back(p);
    return out;
}

// ---- catalogues and lists handed over by the director ----

void VideoEditor::SetWindow(const std::string& businessType) {
    businessWindow = businessType;
    if (auto v = Singleton<view>::Instance()) v->SetWindow(businessType);
}

// Like the handlers below, keeps the raw reply and then offers it to every panel under a kind
// string. A panel picks its catalogue by that string, so both sides must agree on it. For
// stickers, type 2 means animated and 1 still.
void VideoEditor::setEmojiData(const std::string& reply, int type) {
    m_emojiData = reply;
    for (auto* p : panels()) p->catalogue("emoji", reply, type);
}
void VideoEditor::initForeGround(const std::string& reply) {
    m_foregroundData = reply;
    for (auto* p : panels()) p->catalogue("foreground", reply, 0);
}
void VideoEditor::initBackGroud(const std::string& reply) {
    m_backGroundData = reply;
    for (auto* p : panels()) p->catalogue("background", reply, 0);
}
void VideoEditor::initTagID(const std::string& reply) {
    m_actionTagFindTagTree = reply;
    for (auto* p : panels()) p->catalogue("tagTree", reply, 0);
}
void VideoEditor::setActionSpData(const std::string& reply) {
    m_findListByLabelId = reply;
    for (auto* p : panels()) p->catalogue("labelList", reply, 0);
}
void VideoEditor::InitActionItem(const std::string& reply, int type) {
    m_actionTaskData = reply;
    for (auto* p : panels()) p->catalogue("actionTask", reply, type);
}

// ---- start of a storyboard ----

void VideoEditor::initPlot() {
    BeginCreatNewJuBenFun();
    auto info = Singleton<TheatreInfo>::Instance();
    auto d = director();
    if (info) {
        for (const auto& role : info->roles) {
            if (role.roleSort != info->modelID) continue;
            info->modelName = role.nickName.value_or("");
            info->scale = role.scale.value_or("");
            info->lineNo = std::to_string(role.lineNo);
            SetModelFrame(info->modelName, "m" + role.personModelId.value_or(""), "2", info->scale, info->lineNo,
                          role.physicalVersion);
            initVideoUI();
            m_roleEmojiData = role.personModelEmojiList;
            for (auto* p : panels()) p->roleEmojis(role.personModelEmojiList);
        }
    }
    if (d && d->loadScene) d->loadScene->SetActive(false);
}

bool VideoEditor::BeginCreatNewJuBenFun() {
    auto d = director();
    if (!d) return false;
    CmdU2MCreatePlot cmd;
    return d->CreatePlot(&cmd);
}

void VideoEditor::SetModelFrame(const std::string& name, const std::string& model, const std::string& birthpoint,
                                const std::string& scale, const std::string& lineNo, int physicalVersion) {
    auto d = director();
    if (!d) return;
    CmdU2MSetCurFrameModel cmd;
    cmd.name = name;
    cmd.model = model;
    cmd.birthPoint = birthpoint;
    cmd.scale = scale;
    cmd.lineNo = lineNo;
    cmd.physicalVersion = physicalVersion;
    d->SetCurFrameModel(&cmd);
}

// Packs the loose arguments into one command for the director, folding the camera floats into a
// position and a rotation vector. Without a director the call is dropped silently.
void VideoEditor::SetModelFrameAction(const std::string& name, const std::string& actionName,
                                      const std::string& moveTime, const std::string& isLoop,
                                      const std::string& isMove, const std::string& birthPoint,
                                      const std::string& lineNo, float cameraPos_x, float cameraPos_y,
                                      float cameraPos_z, float cameraRot_x, float cameraRot_y, float cameraRot_z,
                                      int fc, int isSupportProps, int actionIsDelay) {
    auto d = director();
    if (!d) return;
    CmdU2MSetCurFrameModelAction cmd;
    cmd.name = name;
    cmd.action = actionName;
    cmd.fancyCamera = fc;
    cmd.moveTime = moveTime;
    cmd.isLoop = isLoop;
    cmd.isMove = isMove;
    cmd.birthPoint = birthPoint;
    cmd.lineNo = lineNo;
    cmd.cameraPos = {cameraPos_x, cameraPos_y, cameraPos_z};
    cmd.cameraRot = {cameraRot_x, cameraRot_y, cameraRot_z};
    cmd.isSupportProps = isSupportProps;
    cmd.actionIsDelay = actionIsDelay;
    d->SetCurFrameModelAction(&cmd);
}

engine::Ref<engine::GameObject> VideoEditor::makeAddButton() {
    auto button = editor::instantiate(kAddButton, m_contentList);
    engine::Ref<engine::GameObject> self = button;
    // The handler carries its own button, since AddPlotForVideo needs to know at which place in
    // the list the new shot belongs.
    editor::onClick(button, [this, self] { AddPlotForVideo(self); });
    return button;
}

// Every item holds both an action half (VideoButton) and a narration half (RoundLayer), each with
// its own frame data; type 1 shows the first, any other value the second. Which half is visible is
// the only record of the kind, and isNarration reads exactly that.
engine::Ref<engine::GameObject> VideoEditor::makeShotItem(int type) {
    auto item = editor::instantiate(kShotItem, m_contentList);
    if (!item) return {};
    auto actionButton = part(item, "VideoButton");
    auto narratorButton = part(item, "RoundLayer");
    show(actionButton, type == 1);
    show(narratorButton, type != 1);
    engine::Ref<engine::GameObject> self = item;
    editor::onClick(actionButton, [this, actionButton] { onclick_selectVideo(actionButton); });
    editor::onClick(narratorButton, [this, narratorButton] { onclick_narrator(narratorButton); });
    // Deleting gets the whole item and not the button, because deleteAt works with the item's
    // position in the list.
    editor::onClick(part(item, "DeletButton"), [this, self] { onclick_deleteObj(self); });
    return item;
}

// Builds the smallest valid list: add button, shot, add button. The shot's own data stays empty
// for now; only the director's frame is marked unedited, which blocks adding further shots until
// an edit is stored.
void VideoEditor::initVideoUI() {
    makeAddButton();
    auto item = makeShotItem(1);
    makeAddButton();
    refreshAllObjList();
    if (auto d = director(); d && d->m_curFrame) d->m_curFrame->_isData = kUnedited;
    m_curObj = item;
}

// Rebuilds m_allObj from the children in display order and renumbers the narrations from 1,
// ignoring action shots in the count. It has to run after every insertion or deletion, as size
// checks, highlighting and collecting all read m_allObj. One shot gives 3 entries, two give 5.
void VideoEditor::refreshAllObjList() {
    m_allObj.clear();
    if (!m_contentList) return;
    int n = 1;
    auto& content = m_contentList->transform();
    for (int i = 0; i < content.childCount(); ++i) {
        auto child = content.GetChild(i).gameObject().ref();
        m_allObj.push_back(child);
        if (isShotItem(*child) && isNarration(child)) editor::setText(part(child, "RoundLayer/Text"), "旁白" + std::to_string(n++));
    }
}

bool VideoEditor::isShotItem(const engine::GameObject& object) { return editor::madeFrom(object, kShotItem); }

engine::Ref<PlotData> VideoEditor::actionData(const engine::Ref<engine::GameObject>& item) {
    auto button = part(item, "VideoButton");
    return button ? button->GetComponent<PlotData>() : engine::Ref<PlotData>{};
}

engine::Ref<PlotData> VideoEditor::narratorData(const engine::Ref<engine::GameObject>& item) {
    auto button = part(item, "RoundLayer");
    return button ? button->GetComponent<PlotData>() : engine::Ref<PlotData>{};
}

bool VideoEditor::isNarration(const engine::Ref<engine::GameObject>& item) { return editor::shown(part(item, "RoundLayer")); }

// Points into the component on the current item, so the pointer is good only while that item
// exists. Null when nothing with frame data is selected.
PlotFrame* VideoEditor::currentActionFrame() const {
    auto data = actionData(m_curObj);
    return data ? &data->m_data : nullptr;
}

// ---- adding shots ----

void VideoEditor::AddPlotForVideo(const engine::Ref<engine::GameObject>& addButton) {
    interposition = addButton;
    auto d = director();
    if (!d) return;
    // A missing frame or a missing mark is treated like an unedited one, so a new shot cannot be
    // started on top of an empty one.
    if (!d->m_curFrame || d->m_curFrame->_isData.value_or(kUnedited) == kUnedited) {
        display_Warning("有未编辑的镜头");
        return;
    }
    // Narrations need no action, so this check covers action shots only: an actor that is present
    // must have been given one.
    if (!isNarration(m_curObj)) {
        if (auto* frame = currentActionFrame(); frame && !frame->m_roles.empty() && frame->m_roles[0].action().empty()) {
            display_Warning("请添加一个动作");
            return;
        }
    }
    // A list of n shots has 2n + 1 entries. With framesNumber 10 the limit is 21: at 19 entries (9
    // shots) the request goes out, at 21 (10 shots) the warning appears.
    if (static_cast<int>(m_allObj.size()) < d->framesNumber * 2 + 1) {
        MsgMgr::SendMsg(JsonTool::Serialize(ToAndroidData{"1103"}));
        return;
    }
    display_Warning("最多创建" + std::to_string(d->framesNumber) + "个镜头");
}

// Expects AddPlotForVideo to have stored the anchor button; without it addVideoPrefab inserts
// nothing.
void VideoEditor::AddPlotForVideo1() {
    show(Selet, false);
    addVideoPrefab(1);
    if (auto sheet = Singleton<ScreenAdapter>::Instance()) sheet->Restore("2");
}

void VideoEditor::AddPlotForVideo2() {
    show(Selet, false);
    // The item must exist first, since this call makes it m_curObj before the narrator step runs.
    addVideoPrefab(2);
    AddPlotForNarrator();
}

void VideoEditor::addVideoPrefab(int type) {
    if (!interposition || !m_contentList) return;
    auto add = makeAddButton();
    // Both new objects take the anchor's place in turn, each pushing it one further. With the
    // anchor at index 2 the new add button lands on 2, the shot on 3 and the anchor ends on 4, so
    // the alternation holds.
    if (add) add->transform().SetSiblingIndex(interposition->transform().GetSiblingIndex());
    auto item = makeShotItem(type);
    if (!item) return;
    item->transform().SetSiblingIndex(interposition->transform().GetSiblingIndex());
    const int k = interposition->transform().GetSiblingIndex();
    // Scrolls the list so that the new shot comes into view, counting 200 units per entry. At k =
    // 4 the value is 100, still positive, and the list stays at 0. At k = 6 it is -300, or -500
    // when the anchor is the last entry.
    const float c = 900.0f - 200.0f * static_cast<float>(k);
    if (auto rect = m_contentList->GetComponent<engine::RectTransform>()) {
        const bool last = k == m_contentList->transform().childCount() - 1;
        rect->setAnchoredPosition(c > 0 ? engine::Vector2{0, 0} : engine::Vector2{last ? c - 200 : c, 0});
    }
    // The list is refreshed before highlighting, because updateActionTagLine clears the old marks
    // by walking m_allObj.
    refreshAllObjList();
    m_curObj = item;
    updateActionTagLine(item, 1);
    // The old scene is stopped and a fresh plot created before the actor is placed, the same order
    // as in initPlot.
    ClearSceneFun();
    BeginCreatNewJuBenFun();
    if (auto info = Singleton<TheatreInfo>::Instance()) {
        for (const auto& role : info->roles) {
            if (role.roleSort != info->modelID) continue;
            info->modelName = role.nickName.value_or("");
            info->scale = role.scale.value_or("");
            SetModelFrame(info->modelName, "m" + role.personModelId.value_or(""), "2", info->scale,
                          std::to_string(role.lineNo), role.physicalVersion);
            // Reads back the frame the director has just composed and stores it on the item. The
            // shot thus has an actor from the start, yet stays marked unedited and is left out of
            // getAllPlotData until SetBigJson runs.
            if (auto frame = playedFrame()) {
                frame->_isData = kUnedited;
                if (auto data = actionData(item)) data->m_data = *frame;
            }
            if (auto d = director(); d && d->m_curFrame) d->m_curFrame->_isData = kUnedited;
            m_curObj = item;
        }
    }
    // Clears what the previous shot left in the lines, the panels and the voice and dub state, so
    // that none of it appears to belong to the new one.
    editor::setText(lines, "");
    selectionReset();
    resetVoice();
    resetDub();
    show(m_DontEdit, false);
    auto d = director();
    if (d) {
        d->StopPreview();
        // The actor is found under modelName, which the role loop above has set. It is put into
        // the rest pose, so the new shot does not open with the former action.
        if (auto info = Singleton<TheatreInfo>::Instance())
            if (auto it = d->m_roles.find(info->modelName); it != d->m_roles.end() && it->second)
                it->second->Play(engine::Resources::Load<engine::AnimationClip>("anim/Apose"), "20");
    }
    if (auto camera = PlotDirector::rig()) camera->InitCameraTra();
}

// Rebuilds one list entry from a stored frame; a null frame gives an item with empty data.
// m_allObj is not touched, so the entry is neither highlighted nor collected until
// refreshAllObjList runs.
void VideoEditor::AddVideoPrefabOnAgainRedact(int type, const PlotFrame* p, int setIndex) {
    auto item = editor::instantiate(kShotItem, m_contentList);
    if (!item) return;
    auto actionButton = part(item, "VideoButton");
    auto narratorButton = part(item, "RoundLayer");
    engine::Ref<engine::GameObject> self = item;
    if (type == 1) {
        show(narratorButton, false);
        show(actionButton, true);
        show(part(item, "VideoButton/BGImage"), false);
        editor::onClick(actionButton, [this, actionButton] { onclick_selectVideo(actionButton); });
        if (p) {
            if (auto data = actionData(item)) data->m_data = *p;
            if (hasAction(*p)) {
                std::string name = p->m_roles[0].action();
                // The suffix is not part of the icon's name: the action "walk_s" loads "walk.png".
                if (name.ends_with("_s") || name.ends_with("_l")) name = name.substr(0, name.find('_'));
                if (auto pool = Singleton<PoolManger>::Instance()) {
                    // The icon cache's folder, so that the downloaded icon can be kept.
                    std::error_code ec;
                    std::filesystem::create_directories(pool->getLocalStreamDir() + "action_icon", ec);
                    auto icon = part(item, "VideoButton/RawImage");
                    // The download may finish after the editor has gone, so the callback holds a
                    // reference it can test and returns when it is empty.
                    engine::Ref<VideoEditor> me(*this);
                    pool->LoadIconImage(pool->CDNsiteName + "/images/animations/action_icon/" + name + ".png",
                                        pool->getLocalStreamDir() + "action_icon/" + name + ".png",
                                        [me, icon](engine::Ref<engine::Texture2D> texture) {
                                            if (!me || !texture) return;
                                            if (icon)
                                                if (auto raw = icon->GetComponent<engine::RawImage>()) raw->setTexture(texture);
                                            // Kept so that resetEditor can destroy the texture
                                            // later.
                                            me->m_actionTex.push_back(texture);
                                        });
                }
            }
        }
    } else {
        show(actionButton, false);
        show(narratorButton, true);
        editor::onClick(narratorButton, [this, narratorButton] { onclick_narrator(narratorButton); });
        if (p)
            if (auto data = narratorData(item)) data->m_data = *p;
    }
    // The shot is placed first and the add button then takes the same index, pushing the shot one
    // further: setIndex 2 gives the button at 2 and the shot at 3. With a negative setIndex both
    // stay at the end, shot first and button after it.
    if (setIndex >= 0) item->transform().SetSiblingIndex(setIndex);
    editor::onClick(part(item, "DeletButton"), [this, self] { onclick_deleteObj(self); });
    auto add = makeAddButton();
    if (add && setIndex >= 0) add->transform().SetSiblingIndex(setIndex);
}

// ---- selecting and replaying ----

void VideoEditor::playFrame(const PlotFrame& frame) {
    ClearSceneFun();
    if (giveDirector(frame))
        if (auto d = director()) d->PlayCurPlot(0);
}

// Wraps the frame in a one-entry list because the director takes whole storyboards as JSON.
// Whatever plot it held before is replaced, so edits not yet stored by SetBigJson are lost.
bool VideoEditor::giveDirector(const PlotFrame& frame) {
    auto d = director();
    if (!d) return false;
    RoleData one;
    one.m_plotFrameList.push_back(frame);
    CmdU2MCreatePlotJson cmd;
    cmd.data = JsonTool::Serialize(one);
    return d->CreatePlotJson(&cmd);
}

// Fetches the director's storyboard as JSON and returns its first frame; during editing the
// director is given one frame at a time. The "ERROR" reply, an empty list and unreadable text all
// give no value, and the last is also logged.
std::optional<PlotFrame> VideoEditor::playedFrame() {
    auto d = director();
    if (!d) return std::nullopt;
    const std::string text = d->GetPlayJson();
    if (text == "ERROR") return std::nullopt;
    try {
        auto big = JsonTool::Deserialize<BigJson>(text);
        if (!big || big->data.m_plotFrameList.empty()) return std::nullopt;
        return big->data.m_plotFrameList.front();
    } catch (const std::exception& e) {
        engine::Log::error(std::string("the played storyboard cannot be read: ") + e.what());
        return std::nullopt;
    }
}

void VideoEditor::selectionReset() {
    ResetLinesTaskBut();
    for (auto* p : panels()) p->selectionReset();
}

// Hides the object now and shows it again after one second. The pending timer is cancelled first:
// with selections at 0 s and 0.6 s it appears at 1.6 s, not already at 1.0 s.
void VideoEditor::restartCompile() {
    show(Compile, false);
    CancelInvoke("ShowCompile");
    Invoke("ShowCompile", 1.0f);
}

// Selects an action shot and replays its stored frame. Called without an object, as deleteAt does,
// or with something other than a VideoButton, it uses the current item's button.
void VideoEditor::onclick_selectVideo(const engine::Ref<engine::GameObject>& clicked) {
    auto button = clicked;
    if (!button || button->name() != "VideoButton") button = part(m_curObj, "VideoButton");
    if (!button) return;
    auto d = director();
    if (d) d->StopPreview();
    show(m_DontEdit, false);
    resetVoice();
    resetDub();
    auto data = button->GetComponent<PlotData>();
    if (!data) return;
    // A shot without an actor passes the selection to the last visible action shot in the list.
    // With a single unedited shot that is the shot itself.
    if (data->m_data.m_roles.empty() && m_contentList) {
        auto& content = m_contentList->transform();
        for (int i = 0; i < content.childCount(); ++i) {
            auto child = content.GetChild(i).gameObject().ref();
            if (!isShotItem(*child) || !editor::shown(part(child, "VideoButton"))) continue;
            button = part(child, "VideoButton");
            data = button->GetComponent<PlotData>();
        }
    }
    // m_curObj has to move before any further edit, because SetBigJson writes the director's frame
    // into whichever item it names.
    m_curObj = button->transform().parent() ? button->transform().parent()->gameObject().ref() : m_curObj;
    updateActionTagLine(m_curObj, 1);
    // A frame without any actor (the first shot before its first edit) is only marked as selected.
    if (!data || data->m_data.m_roles.empty()) return;
    editor::setText(lines, data->m_data.m_roles[0].subtitles());
    playFrame(data->m_data);
    selectionReset();
    restartCompile();
}

// Replays a narration and shows m_DontEdit over the editor unless the director is previewing.
void VideoEditor::onclick_narrator(const engine::Ref<engine::GameObject>& button) {
    auto d = director();
    if (d) d->StopPreview();
    auto data = button ? button->GetComponent<PlotData>() : engine::Ref<PlotData>{};
    if (!data) return;
    // Works on the stored frame and not on a copy, so the audio is gone from the shot for good.
    data->m_data.m_audio.clear();
    m_curObj = button->transform().parent()->gameObject().ref();
    updateActionTagLine(m_curObj, 2);
    playFrame(data->m_data);
    if (d && !d->preview) show(m_DontEdit, true);
    restartCompile();
}

// Selects a shot much as onclick_selectVideo does, but calls neither StopPreview nor
// restartCompile itself. When the given object has no usable frame, it falls back to the first
// shot item in m_allObj.
void VideoEditor::playbackVideo(engine::Ref<engine::GameObject> obj) {
    show(m_DontEdit, false);
    resetVoice();
    resetDub();
    auto data = obj ? obj->GetComponent<PlotData>() : engine::Ref<PlotData>{};
    auto button = obj;
    if (!data || data->m_data.m_roles.empty()) {
        button = {};
        for (auto& child : m_allObj)
            if (child && isShotItem(*child)) {
                button = part(child, "VideoButton");
                break;
            }
        data = button ? button->GetComponent<PlotData>() : engine::Ref<PlotData>{};
    }
    if (!data || data->m_data.m_roles.empty()) return;
    m_curObj = button->transform().parent()->gameObject().ref();
    updateActionTagLine(m_curObj, 1);
    editor::setText(lines, data->m_data.m_roles[0].subtitles());
    playFrame(data->m_data);
    selectionReset();
}

void VideoEditor::playbackNarrator(engine::Ref<engine::GameObject> obj) {
    auto data = obj ? obj->GetComponent<PlotData>() : engine::Ref<PlotData>{};
    if (!data) return;
    data->m_data.m_audio.clear();
    m_curObj = obj->transform().parent()->gameObject().ref();
    playFrame(data->m_data);
    if (auto d = director(); d && !d->preview) show(m_DontEdit, true);
    updateActionTagLine(m_curObj, 2);
}

// Removes the mark from every shot before setting the new one, so at most one is highlighted. Type
// 1 marks the action half and type 2 the narration half; an empty object just clears the marks.
void VideoEditor::updateActionTagLine(const engine::Ref<engine::GameObject>& obj, int type) {
    for (auto& entry : m_allObj) {
        if (!entry || !isShotItem(*entry)) continue;
        show(part(entry, "VideoButton/BG"), true);
        show(part(entry, "VideoButton/BGImage"), false);
        show(part(entry, "RoundLayer/Image1"), true);
        show(part(entry, "RoundLayer/Image2"), false);
    }
    if (!obj) return;
    if (type == 1) {
        show(part(obj, "VideoButton/BG"), true);
        show(part(obj, "VideoButton/BGImage"), true);
    } else if (type == 2) {
        show(part(obj, "RoundLayer/Image1"), false);
        show(part(obj, "RoundLayer/Image2"), true);
    }
}

void VideoEditor::ClearSceneFun() {
    if (auto d = director()) d->StopScene();
}

// ---- deleting ----

void VideoEditor::onclick_deleteObj(const engine::Ref<engine::GameObject>& item) {
    // Fewer than 4 entries means a single shot between its two add buttons, and that last shot
    // must stay.
    if (m_allObj.size() < 4) {
        display_Warning("至少保留一组镜头");
        return;
    }
    if (!item) return;
    deleteAt(item->transform().GetSiblingIndex(), true);
}

void VideoEditor::DeleteObj() {
    // With one shot left nothing is deleted: the list must keep a shot to edit.
    if (m_allObj.size() < 4) {
        display_Warning("至少保留一组镜头");
        return;
    }
    if (!m_curObj) return;
    deleteAt(m_curObj->transform().GetSiblingIndex(), true);
}

// Removes a shot together with the add button after it, then selects the last shot left. The index
// has to be that of a shot item, otherwise the alternation of buttons and shots breaks.
void VideoEditor::deleteAt(int index, bool byKind) {
    // The higher index goes first so that the lower one stays valid. For a shot at 3, removing 3
    // first would move the next shot to 4 and delete it in place of the button. Destruction is
    // immediate because the children are counted again right afterwards.
    engine::DestroyImmediate(editor::childAt(m_contentList, index + 1));
    engine::DestroyImmediate(editor::childAt(m_contentList, index));
    refreshAllObjList();
    if (m_allObj.size() < 3) return;
    // The final entry is an add button, so the last shot sits one before it: with 5 entries left
    // that is index 3.
    m_curObj = m_allObj[m_allObj.size() - 2];
    if (byKind && isNarration(m_curObj)) {
        playbackNarrator(part(m_curObj, "RoundLayer"));
    } else if (auto data = actionData(m_curObj)) {
        ClearSceneFun();
        if (giveDirector(data->m_data)) onclick_selectVideo();
    }
    isVoice = false;
}

// ---- storing, collecting, committing ----

void VideoEditor::SetBigJson() {
    auto frame = playedFrame();
    if (!frame) return;
    frame->_isData = kEdited;
    if (auto data = actionData(m_curObj)) data->m_data = *frame;
    // The director's own frame needs the mark too, as AddPlotForVideo checks that one and not the
    // copy on the item.
    if (auto d = director(); d && d->m_curFrame) d->m_curFrame->_isData = kEdited;
}

// Collects the edited frames in list order. Within one item the narration comes before the action,
// and an action frame must also name an action to be included.
std::optional<std::vector<PlotFrame>> VideoEditor::getAllPlotData() {
    engine::Log::info("进入getAllPlotData");
    std::vector<PlotFrame> out;
    for (auto& entry : m_allObj) {
        if (!entry || !isShotItem(*entry)) continue;
        if (auto n = narratorData(entry); n && edited(n->m_data)) out.push_back(n->m_data);
        if (auto a = actionData(entry); a && edited(a->m_data) && hasAction(a->m_data)) out.push_back(a->m_data);
    }
    // Without an edited shot the director keeps the storyboard the host composed with its own commands.
    if (out.empty()) return std::nullopt;
    return out;
}

// Returns the buttons instead of the frames. An action shot needs only the edited mark here,
// without the action name that getAllPlotData also asks for.
std::vector<engine::Ref<engine::GameObject>> VideoEditor::getAllDataObj() {
    std::vector<engine::Ref<engine::GameObject>> out;
    for (auto& entry : m_allObj) {
        if (!entry || !isShotItem(*entry)) continue;
        if (auto n = narratorData(entry); n && edited(n->m_data)) out.push_back(part(entry, "RoundLayer"));
        if (auto a = actionData(entry); a && edited(a->m_data)) out.push_back(part(entry, "VideoButton"));
    }
    return out;
}

void VideoEditor::showDontEdit(bool shown) { show(m_DontEdit, shown); }

void VideoEditor::CommitScript() {
    auto d = director();
    if (!d) return;
    // Scene and preview are stopped before the director receives the full storyboard in place of
    // the single frame it was playing.
    d->StopScene();
    d->StopPreview();
    RoleData all;
    all.m_plotFrameList = getAllPlotData().value_or(std::vector<PlotFrame>{});
    CmdU2MCreatePlotJson cmd;
    cmd.data = JsonTool::Serialize(all);
    // The export starts only when the director has accepted the storyboard.
    if (!d->CreatePlotJson(&cmd)) return;
    CmdU2MExportVideo exportCmd;
    d->ExportVideo(&exportCmd);
}

void VideoEditor::GetResult(const std::string&, const std::string& url) {
    // The script's commit belongs to the export; it reads the address the director keeps.
    engine::Log::info("视频地址：" + url);
}

void VideoEditor::ToAddLines() {
    if (auto sheet = Singleton<ScreenAdapter>::Instance()) sheet->click_lines();
}

// Empties the editor for another storyboard. Not even an add button remains in the list; initPlot
// fills it again once a role matches.
void VideoEditor::resetEditor() {
    // The loop ends only because DestroyImmediate lowers the child count at once; a deferred
    // destroy would keep it running forever.
    if (m_contentList)
        while (m_contentList->transform().childCount() > 0)
            engine::DestroyImmediate(editor::childAt(m_contentList, 0));
    m_allObj.clear();
    m_curObj = {};
    reEditShot_ = {};
    resetVoice();
    resetDub();
    editor::setText(lines, "");
    editorLists = {};
    for (auto& option : linesTaskObjs) engine::DestroyImmediate(option);
    linesTaskObjs.clear();
    lastLinesTaskBut = {};
    // The list items that displayed these icons are already gone at this point.
    for (auto& texture : m_actionTex) engine::Destroy(texture);
    m_actionTex.clear();
    show(m_uisceneObj, true);
    show(m_narratorObj, false);
    show(m_curLinesObj, false);
    if (auto sheet = Singleton<ScreenAdapter>::Instance()) show(sheet->m_firstPanel, true);
    // The panels come last, when the editor's own selection and lists are already empty.
    for (auto* p : panels()) p->storyboardReset();
}

// ---- toast and pop-up ----

void VideoEditor::display_Warning(const std::string& text) {
    if (auto d = director(); d && d->m_cameraInputing) return;
    lastWarning = text;
    CancelInvoke("display_ontime");
    editor::setText(part(m_warnLog, "Text"), text);
    show(m_warnLog, true);
    Invoke("display_ontime", 0.8f);
}

void VideoEditor::display_Pop() {
    if (auto d = director(); d && d->m_cameraInputing) return;
    show(m_popUp, true);
    Invoke("close_Pop", 2.0f);
}

void VideoEditor::Update() {
    // A frame whose hold step stopped at its check runs nothing else.
    if (isVoice && !voiceStep()) return;
    if (action) {
        // The step is moved out and the member cleared before it runs, so a step may store a
        // follow-up in action, which then runs on the next frame.
        auto step = std::move(action);
        action = nullptr;
        step();
    }
}

// Registers the component classes under string names. The lookup uses these strings, so they
// should survive a renaming of the classes.
void registerStoryboardEditorComponents() {
    auto& registry = engine::ComponentRegistry::instance();
    registry.add<VideoEditor>("VideoEditor");
    registry.add<RecordVoice>("RecordVoice");
    registry.add<DubSelect>("DubSelect");
    registry.add<ScreenAdapter>("ScreenAdapter");
    registry.add<DragCanvas>("DragCanvas");
    registry.add<view>("view");
    registry.add<TextLimiter>("TextLimiter");
    registry.add<ClickSelectInputField>("ClickSelectInputField");
    registry.add<InputFieldOnAction>("InputFieldOnAction");
    registerEditorPanelComponents();
}

}  // namespace avm
