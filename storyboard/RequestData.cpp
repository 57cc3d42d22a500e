/*
 * Fetches the data a storyboard starts from and passes the replies on to TheatreInfo, PlotDirector
 * and the editor. There are two ways in: one set of carry data leads through the theatre request
 * to onTheatre, the other through the person request to onPerson. Both ways fill the role list,
 * build the scene, set up the editor's plot and then ask for the action tags. The remaining
 * requests fill the editor's lists. Each reply callback is wrapped by guarded, so a reply from
 * before a reset is dropped, and a request is skipped when GlobalIP is absent.
 */
#include "storyboard/RequestData.h"

#include <algorithm>
#include <array>

#include "engine/base/Log.h"
#include "engine/text/Parse.h"
#include "engine/time/Random.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "foundation/web/CallServer.h"
#include "foundation/web/GlobalIP.h"
#include "storyboard/CameraController.h"
#include "storyboard/PlotDirector.h"
#include "storyboard/StoryboardEditorPort.h"
#include "storyboard/TheatreInfo.h"

namespace avm {

namespace {

// Scenes whose user role stands at a random place.
constexpr std::array<const char*, 13> kRandomPlaceScenes = {
    "507954451924340736", "510397023620050944", "510397046768414720", "510397070751444992",
    "510397098614206464", "510397126741209088", "510397155296030720", "538050015009554432",
    "538367948399165440", "538423920605904896", "538424076860506112", "539037237695971328",
    "539037433716768768"};

engine::Ref<GlobalIP> ip() { return Singleton<GlobalIP>::Instance(); }
StoryboardEditorHooks* editor() { return StoryboardEditorPort::current().editor(); }

// Turns a parse exception into an empty result and logs it under the given name, so that a
// malformed reply ends its handler quietly instead of throwing out of the web callback.
template <class T>
std::optional<T> readReply(const std::string& reply, const char* what) {
    try {
        return JsonTool::Deserialize<T>(reply);
    } catch (const std::exception& e) {
        engine::Log::error(std::string(what) + ": " + e.what());
        return std::nullopt;
    }
}

}  // namespace

// Wraps a reply handler so that it runs only if this object still exists and its serial is
// unchanged. A request sent under serial 4 is ignored once the serial is 5. The return type is
// deduced, so this definition has to stand above the functions that use it.
template <class Fn>
auto RequestData::guarded(Fn fn) {
    engine::Ref<RequestData> self(*this);
    const std::uint64_t serial = serial_;
    return [self, serial, fn = std::move(fn)](const std::string& reply) {
        if (self && self->serial_ == serial) fn(*self, reply);
    };
}

// Stores who the user is and which theatre is meant before the request goes out, because onTheatre
// reads only the server's reply and not the carry data. If the data cannot be read, nothing is
// stored.
void RequestData::GetCarryDataJsonData(const std::string& carryData) {
    auto carry = readReply<CarryData>(carryData, "GetCarryDataJsonData");
    if (!carry) return;
    auto info = Singleton<TheatreInfo>::Instance();
    if (!info) return;
    info->modelID = carry->theatreRole.roleSort;
    info->theatreID = carry->theatreId;
    info->userID = std::to_string(carry->theatreRole.userId);
    info->personModelId = carry->theatreRole.personModelId;
    if (auto pool = Singleton<PoolManger>::Instance()) pool->Token = carry->token;
    RequestTheatreInfo(carry->theatreId);
}

// The id arrives as text but is sent as an integer, so a value such as "abc" is logged and no
// request is made.
void RequestData::RequestTheatreInfo(const std::string& theatreID) {
    auto id = engine::text::tryParseInt64(theatreID);
    auto endpoints = ip();
    if (!id) {
        engine::Log::error("RequestTheatreInfo: theatre id \"" + theatreID + "\" is not a number");
        return;
    }
    if (!endpoints) return;
    StartCoroutine(CallServer::NotTokenWebRequestInt(endpoints->threatreByTheatreId, *id,
                                                     guarded([](RequestData& self, const std::string& reply) {
                                                         self.onTheatre(reply);
                                                     })));
}

// Both singletons are checked before anything is written, so the role list and the scene change
// together or not at all.
void RequestData::onTheatre(const std::string& reply) {
    auto theatre = readReply<TheatreData>(reply, "theatre/detail");
    if (!theatre || !theatre->data) return;
    auto info = Singleton<TheatreInfo>::Instance();
    auto director = Singleton<PlotDirector>::Instance();
    if (!info || !director) return;
    info->roles = theatre->data->roles;
    info->envModelId = theatre->data->theatre.envModelId;
    // The director keeps the scene id as text. It is set before the scene is built from it, and
    // RolelineNo compares the same text with its list.
    director->m_envModelId = std::to_string(info->envModelId);
    director->CreateSceneModel(director->m_envModelId, true);
    director->setBirthData();
    if (auto* e = editor()) e->initPlot();
    RequestActionTag();
}

void RequestData::GetCarryDataJsonData3(const std::string& carryData) {
    auto carry = readReply<CarryData3>(carryData, "GetCarryDataJsonData3");
    if (!carry) return;
    auto info = Singleton<TheatreInfo>::Instance();
    auto endpoints = ip();
    if (!info || !endpoints) return;
    // onPerson gives its single role the roleSort 1, so this number identifies that role as the
    // user's. In the theatre flow the number comes from the carry data.
    info->modelID = 1;
    info->userID = std::to_string(carry->userId);
    info->personModelId = carry->personModelId;
    // The token is stored before the request below, which is one of the calls made with a token.
    if (auto pool = Singleton<PoolManger>::Instance()) pool->Token = carry->token;
    StartCoroutine(CallServer::TokenPostWebOpenDataRequest(
        JsonTool::Serialize(PersonModelIdBody{carry->personModelId}), endpoints->personDetail,
        guarded([](RequestData& self, const std::string& reply) { self.onPerson(reply); })));
}

// The reply describes one person and no theatre, so the handler builds the role entry itself and
// makes it the whole role list.
void RequestData::onPerson(const std::string& reply) {
    auto person = readReply<TheatreData3>(reply, "person/detail");
    if (!person || !person->data) return;
    auto info = Singleton<TheatreInfo>::Instance();
    auto director = Singleton<PlotDirector>::Instance();
    if (!info || !director) return;
    const auto& model = person->data->personModel;
    TheatreData_Data_Roles role;
    role.scale = model.scale;
    role.nickName = model.personName;
    role.personModelId = model.personModelId;
    role.personModelEmojiList = model.personModelEmojiList;
    role.physicalVersion = model.physicalVersion;
    role.personModelBanList = model.personModelBanList;
    role.bodySize = model.bodySize;
    role.roleSort = 1;
    // The place depends on the scene the director already has, since this reply names none.
    role.lineNo = RolelineNo();
    director->maybeQ = model.maybeQ;
    // The camera controller keeps its own copy of the flag, so the two have to be set together.
    if (auto camera = PlotDirector::rig()) camera->maybeQ = model.maybeQ;
    director->personModelBanLists = model.personModelBanList;
    director->bodySize = model.bodySize;
    info->roles = {role};
    director->CreateSceneModel(director->m_envModelId, true);
    director->setBirthData();
    if (auto* e = editor()) e->initPlot();
    RequestActionTag();
    requestTaskActions();
}

// Sends one request at most, for the first list in the order below that has entries. If only the
// tag list and the recommended id list are filled, the tag list is sent and the recommended ids
// are not.
void RequestData::requestTaskActions() {
    auto* e = editor();
    auto endpoints = ip();
    if (!e || !endpoints) return;
    const auto& lists = e->lists();
    // The bool tells whether a list holds action ids or tag ids, which decides the address it is
    // sent to. The pointers refer to the editor's own lists and are used only during this call.
    const std::array<std::pair<const std::vector<std::string>*, bool>, 4> candidates = {{
        {&lists.m_actionStringList, true},
        {&lists.m_actionTagStringList, false},
        {&lists.actionRecommendStringList, true},
        {&lists.actionRecommendTagStringList, false},
    }};
    for (const auto& [list, byIds] : candidates) {
        if (list->empty()) continue;
        const std::string& url = byIds ? endpoints->selectActionListByIds : endpoints->selectActionListByTagIds;
        StartCoroutine(CallServer::TokenPostWebRequestFun(
            JsonTool::Serialize(UnlockObjIdListBody{*list}), url,
            guarded([](RequestData&, const std::string& reply) {
                if (auto* ed = editor()) ed->InitActionItem(reply, 1);
            })));
        // Stopping after the first filled list is what gives the earlier lists precedence.
        return;
    }
}

// Returns 1 unless the current scene is in kRandomPlaceScenes. Without a director the scene id is
// empty, matches no entry and gives 1 too.
int RequestData::RolelineNo() const {
    auto director = Singleton<PlotDirector>::Instance();
    const std::string scene = director ? director->m_envModelId : std::string();
    const bool random = std::any_of(kRandomPlaceScenes.begin(), kRandomPlaceScenes.end(),
                                    [&](const char* id) { return scene == id; });
    return random ? engine::Random::Range(1, 6) : 1;
}

void RequestData::RequestActionTag() {
    auto endpoints = ip();
    if (!endpoints) return;
    StartCoroutine(CallServer::TokenGetWebRequest(endpoints->actionFindTagTreeUrlGet, "tagId=0",
                                                  guarded([](RequestData&, const std::string& reply) {
                                                      if (auto* e = editor()) e->initTagID(reply);
                                                  })));
}

namespace {
std::string businessType() {
    auto director = Singleton<PlotDirector>::Instance();
    return director ? director->m_businessType : std::string();
}
}  // namespace

// For type "1" the body has the label and the page only; other types add their number. Label "25"
// with type "3" gives label 25, page values 1 and 300, and screen 3. If a needed number cannot be
// read, the request running before goes on undisturbed.
void RequestData::RequestActionData(const std::string& id) {
    auto endpoints = ip();
    if (!endpoints) return;
    // Ids go into the body as numbers, so only decimal integers are sent.
    auto label = engine::text::tryParseInt64(id);
    const std::string type = businessType();
    auto screen = engine::text::tryParseInt64(type);
    if (!label || (type != "1" && !screen)) {
        engine::Log::warning("RequestActionData: label \"" + id + "\" or screen type \"" + type + "\" is not a number");
        return;
    }
    const std::string body = type == "1" ? JsonTool::Serialize(LabelBody{*label, 1, 300})
                                         : JsonTool::Serialize(LabelScreenBody{*label, 1, 300, *screen});
    // Only the latest label counts. Were the earlier request left running, its reply could arrive
    // last and replace the newer list in the editor.
    if (actionDataTask_) StopCoroutine(actionDataTask_);
    actionDataTask_ = StartCoroutine(CallServer::TokenPostWebRequestFun(
        body, endpoints->actFindListByListId, guarded([](RequestData&, const std::string& reply) {
            if (auto* e = editor()) e->setActionSpData(reply);
        })));
}

// The type is not part of the request. The callback carries it along and gives it to the editor
// with the reply, so requests for different types do not share any state.
void RequestData::RequestEmojiInfo(int type) {
    auto endpoints = ip();
    if (!endpoints) return;
    StartCoroutine(CallServer::emojiPostFun(JsonTool::Serialize(PageBody{1, 300}), endpoints->emojiListUrl,
                                            guarded([type](RequestData&, const std::string& reply) {
                                                if (auto* e = editor()) e->setEmojiData(reply, type);
                                            })));
}

// Builds the body for both picture lists. Type "1" asks for the page alone, while "3" adds screen
// 3. An empty result means that the type is not a number, and the callers then send nothing.
std::string RequestData::screenPageBody() const {
    const std::string type = businessType();
    if (type == "1") return JsonTool::Serialize(PageBody{1, 100});
    auto screen = engine::text::tryParseInt64(type);
    if (!screen) return {};
    return JsonTool::Serialize(ScreenPageBody{1, 100, *screen});
}

void RequestData::RequestforeGroundInfo() {
    auto endpoints = ip();
    const std::string body = screenPageBody();
    if (!endpoints || body.empty()) return;
    StartCoroutine(CallServer::emojiPostFun(body, endpoints->foreGroundListUrl,
                                            guarded([](RequestData&, const std::string& reply) {
                                                if (auto* e = editor()) e->initForeGround(reply);
                                            })));
}

// Uses the same body as the foreground request; only the address and the editor call that takes
// the reply differ.
void RequestData::RequestbackGroundInfo() {
    auto endpoints = ip();
    const std::string body = screenPageBody();
    if (!endpoints || body.empty()) return;
    StartCoroutine(CallServer::emojiPostFun(body, endpoints->backGroundListUrl,
                                            guarded([](RequestData&, const std::string& reply) {
                                                if (auto* e = editor()) e->initBackGroud(reply);
                                            })));
}

}  // namespace avm
