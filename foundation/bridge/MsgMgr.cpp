/*
 * Carries texts between the host and the command receiver. Init binds the receiver and creates the
 * kept objects; from then on a host text enters through OnReceivedMsg, is logged in masked form
 * and reaches the receiver unchanged. Outgoing messages are serialized by the static senders and
 * leave through _SendMsg on the bridge component. Both directions look up the per-engine
 * BridgeState, so sends made before Init go nowhere.
 */
#include "foundation/bridge/MsgMgr.h"

#include <exception>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/host/HostBridge.h"
#include "engine/text/DateFormat.h"
#include "engine/time/WallClock.h"
#include "foundation/bridge/SecretMask.h"
#include "foundation/pool/PoolManger.h"

namespace avm {
namespace {

// The bridge's process-wide state, kept per engine so that every engine starts unbound.
struct BridgeState {
    explicit BridgeState(engine::Engine&) {}
    bool inited = false;
    MsgMgr::OnRecvMsg callOnRecvMsg;
    engine::Ref<MsgMgr> instance;
};

BridgeState& state() { return engine::Engine::current().service<BridgeState>(); }

engine::Ref<engine::GameObject> makeKeptObject(const char* name) {
    auto go = engine::GameObject::Create(name);
    engine::DontDestroyOnLoad(go);
    return go;
}

// A long command (a whole avatar description or storyboard) is logged by its first 4 KB and its length.
std::string logHead(std::string text) {
    constexpr size_t kMax = 4096;
    if (text.size() <= kMax) return text;
    // If byte 4096 continues a three-byte character that starts at 4095, the cut moves back to
    // 4095 and that character is left out whole.
    size_t cut = kMax;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    // Taken before resize, after which size() would give the cut length.
    const size_t total = text.size();
    text.resize(cut);
    return text + "... (cut, " + std::to_string(total) + " bytes)";
}

}  // namespace

void MsgMgr::Init(OnRecvMsg onRecvMsg) {
    BridgeState& s = state();
    if (s.inited) return;
    // Set before the objects are made, so an Init call arriving during their creation returns at
    // the check above.
    s.inited = true;
    s.callOnRecvMsg = std::move(onRecvMsg);
    s.instance = makeKeptObject("MsgMgr")->AddComponent<MsgMgr>();
    makeKeptObject("PoolManager")->AddComponent<PoolManger>();
    // The morph manager belongs to the avatar layer, which registers its class under this name.
    auto morph = makeKeptObject("TavioMorphManager");
    // With no class registered under this name, the object stays without the component.
    if (auto component = engine::ComponentRegistry::instance().create("TavioMorphManager")) {
        morph->addComponent(std::move(component));
    }
}

engine::Ref<MsgMgr> MsgMgr::instance() { return state().instance; }

void MsgMgr::Awake() {
    nativeActivity_ = kHostActivity;
    expose("OnReceivedMsg", [this](const std::string& text) { OnReceivedMsg(text); });
}

void MsgMgr::OnReceivedMsg(const std::string& data) {
    // Masking comes before cutting: the masker works by parsing, and a JSON text cut in the middle
    // would no longer parse.
    engine::Log::info("unity recv msg---->" + logHead(maskCommandText(data)));
    const OnRecvMsg& receive = state().callOnRecvMsg;
    if (!receive) return;
    // Exceptions from the receiver end here as log lines and do not pass into the caller.
    try {
        receive(data);
    } catch (const std::exception& e) {
        engine::Log::error(std::string("unity recv local msg process exception->") + e.what());
    } catch (...) {
        engine::Log::error("unity recv local msg process exception->unknown error");
    }
}

void MsgMgr::_SendMsg(const std::string& msg) {
    engine::HostBridge::instance().callStatic(nativeActivity_, "OnReceivedMsg", {msg});
}

std::uint64_t MsgMgr::AddModelListener(ListenerHandler listener) {
    // The id returned is the key just stored; the counter moves on afterwards, so ids start at 1
    // and a removed id is not handed out again.
    modelListener_.emplace(nextListener_, std::move(listener));
    return nextListener_++;
}

void MsgMgr::RemoveModelListener(std::uint64_t id) { modelListener_.erase(id); }

void MsgMgr::SendMsg(const std::string& data) {
    if (auto bridge = instance()) bridge->_SendMsg(data);
}

void MsgMgr::SendMsg(const std::string& id, const std::string& data) {
    if (auto bridge = instance()) bridge->_SendMsg(JsonTool::Serialize(Msg{id, data}));
}

void MsgMgr::Statistics(const std::string& id) { sendStatistics(id, std::nullopt); }

void MsgMgr::sendStatistics(const std::string& id, std::optional<std::string> eventData) {
    // The usage record becomes a JSON text inside the 9999 message, so a reader has to parse
    // twice; data given to the Statistics template is a further JSON text inside that record.
    std::string event = JsonTool::Serialize(StatisticsMsg{id, std::move(eventData)});
    SendMsg(JsonTool::Serialize(SendMsgData{"9999", std::nullopt, std::move(event)}));
}

void MsgMgr::sendLoaded(const char* id) {
    // The id alone tells the four loaded messages apart; the text, which says that engine start-up
    // is complete, is the same for each.
    SendMsg(JsonTool::Serialize(SendMsgData{id, "200", "引擎初始化完成(MsgMgr)"}));
}

void MsgMgr::LoadDoneWithMono() { sendLoaded("1000"); }
void MsgMgr::LoadDoneWithMonoB() { sendLoaded("1001"); }
void MsgMgr::LoadDoneWithMonoC() { sendLoaded("1004"); }
void MsgMgr::LoadDoneWithMonoD() { sendLoaded("1005"); }

void MsgMgr::StartAccomplish() { SendMsg(JsonTool::Serialize(SendMsgData{"0000", std::nullopt, "可以切换场景"})); }

void MsgMgr::RecordUnityStart(const std::string& data) {
    // Checked first, so no time is formatted when there is no bridge to send through.
    auto bridge = instance();
    if (!bridge) return;
    std::string now = engine::text::formatTrace(engine::Engine::current().wallClock().now());
    bridge->_SendMsg(JsonTool::Serialize(Msg{"9998", now + "------" + data}));
}

void MsgMgr::UnityError(const std::string& condition, const std::string& stackTrace, engine::LogLevel type) {
    if (type != engine::LogLevel::Error && type != engine::LogLevel::Exception) return;
    SendMsg(JsonTool::Serialize(UnityErrorData{"8888", UnityErrorData_data{condition, stackTrace}}));
}

}  // namespace avm
