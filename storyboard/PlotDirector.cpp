// The director's life in its scene, the set-up command, its replies and the registration of the handlers.
#include "storyboard/PlotDirector.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/NodeTree.h"
#include "engine/text/FloatText.h"
#include "engine/text/Parse.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/bridge/ExcuteFuncMgr.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "foundation/web/CallServer.h"
#include "foundation/web/GlobalIP.h"
#include "foundation/web/OssConfig.h"
#include "foundation/web/WebRecords.h"
#include "storyboard/CameraController.h"
#include "storyboard/RequestData.h"
#include "storyboard/StoryboardEditorPort.h"

namespace avm {

void PlotDirector::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) {
    // resolveField may give no object. The helpers pass that on as an empty reference, so a
    // template without one of these fields still loads and later code tests before use.
    auto object = [&](const char* key) { return context.resolveField(fields, key); };
    auto text = [&](const char* key) -> engine::Ref<engine::Text> {
        auto go = object(key);
        return go ? go->GetComponent<engine::Text>() : engine::Ref<engine::Text>{};
    };
    linesObj = object("linesObj");
    m_lines = text("m_lines");
    actionInfo = text("actionInfo");
    loadScene = object("loadScene");
    m_subTitleBackground = object("m_subTitleBackground");
    m_curSpeakAside = text("m_curSpeakAside");
    cameraObject = object("cameraObject");
    m_ExportUI = object("m_ExportUI");
    m_ExportTips = text("m_ExportTips");
    if (auto go = object("UploadAgainButton")) UploadAgainButton = go->GetComponent<engine::Button>();
    VideoBarPanel = object("VideoBarPanel");
    // The camera and the audio listener are both taken from this one object, so one field fills
    // both members.
    if (auto go = object("m_sceneCamera")) {
        m_sceneCamera = go->GetComponent<engine::Camera>();
        m_audioListener = go->GetComponent<engine::AudioListener>();
    }
    piaHintTips = object("piaHintTips");
    piaHintTips2 = object("piaHintTips2");
    piaHintTipsText = text("piaHintTipsText");
    auto source = [&](const char* key) -> engine::Ref<engine::AudioSource> {
        auto go = object(key);
        return go ? go->GetComponent<engine::AudioSource>() : engine::Ref<engine::AudioSource>{};
    };
    m_plotTranck = source("m_plotTranck");
    m_frameTranck = source("m_frameTranck");
    m_gifForeGroud = object("m_gifForeGroud");
    m_gifbackGroud = object("m_gifbackGroud");
    previewObj = object("previewObj");
    previewObjStart = object("previewObjStart");
    previewVideoBar = object("previewVideoBar");
}

void PlotDirector::Awake() {
    // True means that a set-up command will be accepted; SetBusinessScene turns it off once it has
    // taken a record.
    ResetAllBool = true;
    playerDic.clear();
    m_playerInfo.clear();
    center = engine::GameObject::FindWithTag("center");
    // The position is stored as a value taken now, so moving the object later does not change
    // centerPos.
    if (center) centerPos = center->transform().position();
    if (linesObj) linesObj->SetActive(false);
    using D = PlotDirector;
    // The registry is used without a test for null, so it has to exist before the director awakes.
    Singleton<ExcuteFuncMgr>::Instance()->AddCollectTriggerFunc(
        *this,
        {
            // Each entry ties a record type, the name the handler is registered under and the
            // method that handles it. The three need not match: CmdU2MSetActorSubtitles belongs to
            // "SetCurFrameModelSubtitles". Some names begin with a small letter, and the spelling
            // has to agree with what the sender uses.
            command<CmdU2MSetBusinessScene>("SetBusinessScene", &D::SetBusinessScene),
            command<CmdU2MCheckWakeup>("CheckWakeup", &D::CheckWakeup),
            command<CmdU2MCreatePlot>("CreatePlot", &D::CreatePlot),
            command<CmdU2MCreatePlotJson>("CreatePlotJson", &D::CreatePlotJson),
            command<CmdU2MAddPlotFrame>("AddPlotFrame", &D::AddPlotFrame),
            command<CmdU2MSetPlotFramePosition>("SetPlotFramePosition", &D::SetPlotFramePosition),
            command<CmdU2MDeletePlotFrame>("DeletePlotFrame", &D::DeletePlotFrame),
            command<CmdU2MSetCurFrameModel>("SetCurFrameModel", &D::SetCurFrameModel),
            command<CmdU2MSetCurFrameModelAction>("SetCurFrameModelAction", &D::SetCurFrameModelAction),
            command<CmdU2MSetActorSubtitles>("SetCurFrameModelSubtitles", &D::SetCurFrameModelSubtitles),
            command<CmdU2MSetCurFrameLimitTime>("SetCurFrameLimitTime", &D::SetCurFrameLimitTime),
            command<CmdU2MDeleteCurFrameModel>("DeleteCurFrameModel", &D::DeleteCurFrameModel),
            command<CmdU2MSetSpeakAsideMode>("SetSpeakAsideMode", &D::SetSpeakAsideMode),
            command<CmdU2MSetSpeakAside>("SetSpeakAside", &D::SetSpeakAside),
            command<CmdU2MSetPlotMusic>("SetPlotMusic", &D::SetPlotMusic),
            command<CmdU2MSetPlotFrameMusic>("SetPlotFrameMusic", &D::SetPlotFrameMusic),
            command<CmdU2MSetPlotFrameCurMusic>("SetPlotFrameMusicCur", &D::SetPlotFrameMusicCur),
            command<CmdU2MSetPlotFrameBackground>("SetPlotFrameBackground", &D::SetPlotFrameBackground),
            command<CmdU2MSetPlotFrameBackgroundWithPure>("SetPlotFrameBackgroundWithPure",
                                                          &D::SetPlotFrameBackgroundWithPure),
            command<CmdU2MSetCurFrameEffect>("SetCurFrameEffect", &D::SetCurFrameEffect),
            command<CmdU2MDeleteCurFrameEffect>("DeleteCurFrameEffect", &D::DeleteCurFrameEffect),
            command<CmdU2MModelNode>("SetCurFrameActorItem", &D::SetCurFrameActorItem),
            command<CmdU2MSubtitles>("setCurFrameActorSubtitles", &D::setCurFrameActorSubtitles),
            command<CmdU2MMorph>("setCurFrameActorMorph", &D::setCurFrameActorMorph),
            command<CmdU2MPhotoSticker>("SetPhotoSticker", &D::SetPhotoSticker),
            command<CmdU2MPhotoGifSticker>("SetPhotoGifSticker", &D::SetPhotoGifSticker),
            command<CmdU2MGifForeground>("setCurFrameGifForeground", &D::setCurFrameGifForeground),
            command<CmdU2MGifBackground>("setCurFrameGifBackground", &D::setCurFrameGifBackground),
            command<CmdU2MClearScene>("SetClearScene", &D::SetClearScene),
            command<CmdU2MSetPlayCurPlot>("PlayCurPlot", &D::PlayCurPlot),
            command<CmdU2MStopPlay>("setStopPlay", &D::setStopPlay),
            command<CmdU2MExportVideo>("ExportVideo", &D::ExportVideo),
            command<CmdU2MCompleteScript>("CompleteScript", &D::CompleteScript),
            command<CmdU2MPutOSSUrl>("PutOSSUrl", &D::PutOSSUrl),
            command<CmdU2MResetAll>("ResetAll", &D::ResetAll),
            command<CmdU2MShowVideoBarPanel>("ShowVideoBarPanel", &D::ShowVideoBarPanel),
            command<CmdU2MShowVideoBarPanelDeficiency>("ShowVideoBarPanelDeficiency",
                                                       &D::ShowVideoBarPanelDeficiency),
            command<CmdU2MToAddLines>("ToAddLines", &D::ToAddLines),
            command<CmdU2MNotAddLines>("NotAddLines", &D::NotAddLines),
            command<CmdU2MAddPlotForVideo1>("AddPlotForVideo1", &D::AddPlotForVideo1),
            command<CmdU2MAddPlotForVideo2>("AddPlotForVideo2", &D::AddPlotForVideo2),
            command<CmdU2MInitUnityIm>("InitUnityIm", &D::InitUnityIm),
            command<CmdU2MAddUnityImMsg>("AddUnityImMsg", &D::AddUnityImMsg),
        });
}

void PlotDirector::Start() {
    // The pool is optional here: without it the loading screen is not touched, but the load-done
    // message is still sent.
    auto pool = Singleton<PoolManger>::Instance();
    if (pool) pool->LoadDownUI();
    MsgMgr::LoadDoneWithMono();
    // The loading screen is needed only while the pool has no manifest. Its text is set before it
    // is shown, and a missing "Text" child leaves just the text unchanged.
    if (pool && !pool->IsManifest() && loadScene) {
        if (auto t = loadScene->transform().Find("Text"))
            if (auto text = t->gameObject().GetComponent<engine::Text>()) text->setText("正在赶往片场...");
        loadScene->SetActive(true);
    }
}

namespace {

// A JSON list of texts; nothing when the text is empty, throws when it is not such a list.
std::optional<std::vector<std::string>> textList(const std::string& text) {
    if (text.empty()) return std::nullopt;
    auto list = JsonTool::Deserialize<std::vector<std::string>>(text);
    // Text that parses to no value becomes an empty list, so nothing is returned only for empty
    // text. SetBusinessScene relies on this to tell a field left out from a list without entries.
    return list ? list : std::optional<std::vector<std::string>>(std::vector<std::string>{});
}

}  // namespace

// Works in two stages: first it parses and checks the record, then it stores the values, fills the
// editor's lists and starts the requests. True means the record was accepted; the environment and
// storage replies come later and cannot change that result.
bool PlotDirector::SetBusinessScene(const CmdU2MSetBusinessScene* record) {
    const auto& cmd = requireRecord(record);
    // A second set-up is refused while the first one stands.
    if (!ResetAllBool) {
        engine::Log::error("重复调用SetBusinessScene");
        return false;
    }
    // Everything the set-up parses is read first, so that a bad value changes nothing and a corrected retry
    // is accepted.
    auto envModelId = engine::text::tryParseInt64(cmd.envModelId);
    // These stay empty when their field is empty, which is not an error. Text that cannot be
    // parsed throws, and the catch below ends the set-up.
    std::optional<std::vector<UnlockObj>> tasks;
    std::optional<std::vector<std::string>> recommendActions, recommendTags, recommendProps, recommendWords;
    try {
        if (!cmd.takeList.empty()) tasks = JsonTool::Deserialize<std::vector<UnlockObj>>(cmd.takeList);
        recommendActions = textList(cmd.recommendActionId);
        recommendTags = textList(cmd.recommendActionTagId);
        recommendProps = textList(cmd.recommendProp);
        recommendWords = textList(cmd.recommendWords);
    } catch (const std::exception& e) {
        engine::Log::error(std::string("SetBusinessScene: ") + e.what());
        return false;
    }
    // Tested here, still ahead of the first change to the director, so ResetAllBool stays true and
    // the sender can try again.
    if (!envModelId) {
        engine::Log::error("SetBusinessScene: envModelId \"" + cmd.envModelId + "\" is not a number");
        return false;
    }
    // From this point the record counts as accepted, and there is no further return of false.
    ResetAllBool = false;
    // The address is stored before InitOss and the environment request start their coroutines.
    if (auto ip = Singleton<GlobalIP>::Instance()) {
        ip->NETWORK_IP = cmd.accessPoint;
        ip->SetDynamicService(cmd.accessPoint);
    }
    if (actionInfo) actionInfo->setText("IP :" + cmd.accessPoint);
    m_businessType = cmd.businessType;
    m_carryData = cmd.carryData;
    m_envModelId = cmd.envModelId;
    m_filterId = cmd.filterId;
    auto* editor = StoryboardEditorPort::current().editor();
    if (editor) editor->SetWindow(m_businessType);
    InitOss();
    // An empty value keeps what was stored before. The effect below follows the same rule, and
    // there "0" also counts as none.
    if (!cmd.againRedactContent.empty()) againRedactData = cmd.againRedactContent;
    if (!cmd.effectId.empty() && cmd.effectId != "0") m_envModeEffectId = cmd.effectId;
    piaHint = cmd.piaHint;
    SetPiaTips(cmd.piaHint, cmd.piaHintHeadUrl);

    // Without an editor the lists are written to a local object that is thrown away, so the code
    // below needs no test at each assignment.
    StoryboardEditorLists ignored;
    StoryboardEditorLists& lists = editor ? editor->lists() : ignored;
    // These record whether a task has set actions or props. A task takes the place of the matching
    // recommendations further down.
    bool actionTask = false, propTask = false;
    for (const auto& task : tasks.value_or(std::vector<UnlockObj>{})) {
        // A task without ids is skipped and sets no flag, so the recommendations still apply.
        if (!task.unlockObjIdList || task.unlockObjIdList->empty()) continue;
        const auto& ids = *task.unlockObjIdList;
        // Types 2 and 3 both count as an action task, one by ids and the other by tags. Two tasks
        // of the same type do not add up: the later list replaces the earlier one. Type 5 also
        // gives its ids to the editor for its buttons, and other types are ignored.
        switch (task.unlockType) {
            case 2: lists.m_actionStringList = ids; actionTask = true; break;
            case 3: lists.m_actionTagStringList = ids; actionTask = true; break;
            case 4: lists.m_propStringList = ids; propTask = true; break;
            case 5:
                lists.m_linesStringList = ids;
                if (editor) editor->InitLinesTaskItemButton(ids);
                break;
            default: break;
        }
    }
    if (!actionTask) {
        // Ids come before tags, and being present is what counts: "[]" as the id field gives an
        // empty list that is still used, and the tags are not looked at. Tags apply only when the
        // id field is empty text.
        if (recommendActions) lists.actionRecommendStringList = *recommendActions;
        else if (recommendTags) lists.actionRecommendTagStringList = *recommendTags;
    }
    if (!propTask && recommendProps) lists.propRecommendList = *recommendProps;
    // Only the first entry is used, so ["a","b"] gives "a".
    if (recommendWords && !recommendWords->empty()) lists.linesRecommend = recommendWords->front();

    if (auto ip = Singleton<GlobalIP>::Instance()) {
        // The reply arrives after this method has returned. The callback holds this reference and
        // tests it, so a reply for a director that is gone is dropped.
        engine::Ref<PlotDirector> self(*this);
        StartCoroutine(CallServer::TokenPostWebOpenDataRequest(
            JsonTool::Serialize(EnvModelIdBody{*envModelId}), ip->personSize, [self](const std::string& reply) {
                if (self) self->applyEnvironment(reply);
            }));
    }
    auto requests = Singleton<RequestData>::Instance();
    // Called ahead of the carry-data requests below, for every business type.
    if (requests) requests->newSerial();
    // Type "1" has its own carry-data request, while "3", "4" and "5" share the second one. Any
    // other type requests no carry data here.
    if (m_businessType == "1") {
        engine::Log::info("房间模式");
        if (requests) requests->GetCarryDataJsonData(m_carryData);
    } else if (m_businessType == "3" || m_businessType == "4" || m_businessType == "5") {
        engine::Log::info(m_businessType == "3" ? "话题模式" : m_businessType == "4" ? "竖屏话题模式" : "PlaneB模式");
        if (requests) requests->GetCarryDataJsonData3(m_carryData);
    }
    if (m_curSpeakAside) {
        if (auto rect = m_curSpeakAside->gameObject().GetComponent<engine::RectTransform>()) {
            // In types "4" and "5" the narration text is anchored 300 units higher than in "1" and
            // "3". Any other type keeps the position from the scene.
            if (m_businessType == "1" || m_businessType == "3") rect->setAnchoredPosition({0, 0});
            else if (m_businessType == "4" || m_businessType == "5") rect->setAnchoredPosition({0, 300});
        }
    }
    // Type "5" gets 10, every other value 5.
    framesNumber = m_businessType == "5" ? 10 : 5;
    return true;
}

// Applies the environment reply to the scene. The set-up has already succeeded by now, so a bad
// reply is only logged. The data and the size are checked before the first change, so a reply that
// fails either test leaves the plane, model type, camera and effect as they were.
void PlotDirector::applyEnvironment(const std::string& reply) {
    try {
        auto env = JsonTool::Deserialize<EnvModelIdData>(reply);
        if (!env || !env->data) {
            engine::Log::warning("env/detail: the reply holds no data");
            return;
        }
        auto size = engine::text::tryParseFloat(env->data->size);
        if (!size) {
            engine::Log::warning("env/detail: size \"" + env->data->size + "\" is not a number");
            return;
        }
        m_plane = engine::GameObject::FindWithTag("Plane");
        // One number scales all three axes: a size of "1.5" gives (1.5, 1.5, 1.5). With no object
        // tagged "Plane" the remaining steps still run.
        if (m_plane) m_plane->transform().setLocalScale({*size, *size, *size});
        // Exactly "2D" becomes "2"; any other text, an empty one included, becomes "1".
        m_modelType = env->data->modelType == "2D" ? "2" : "1";
        if (auto camera = rig()) {
            // A 2D environment closes post-processing even when the record named a filter.
            // Otherwise the filter is set, unless it is empty or "0".
            if (m_modelType == "2") camera->ClosePostpro();
            else if (!m_filterId.empty() && m_filterId != "0") camera->SetPostprofile(m_filterId);
        }
        // The environment's effect is only a fallback: an effect already stored, such as the one
        // from the set-up record, is kept.
        if (!env->data->effectId.empty() && m_envModeEffectId.empty()) m_envModeEffectId = env->data->effectId;
    } catch (const std::exception& e) {
        engine::Log::warning(std::string("env/detail: ") + e.what());
    }
}

void PlotDirector::InitOss() {
    // Without the GlobalIP singleton the fetch is not started. When it is, it runs as a coroutine,
    // so the configuration is not yet there when this returns.
    if (!Singleton<GlobalIP>::Instance()) return;
    StartCoroutine(fetchOssConfig());
}

}  // namespace avm
