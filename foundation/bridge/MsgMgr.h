#pragma once
// The host bridge component on the kept object "MsgMgr". The host sends every command to its OnReceivedMsg;
// everything the module tells the host leaves through _SendMsg, a static call of "OnReceivedMsg" on the host
// activity class.
//
//   MsgMgr::SendMsg(JsonTool::Serialize(record));      // a finished JSON text
//   MsgMgr::SendMsg("9020", JsonTool::Serialize(tips));  // {"id":"9020","data":"<escaped JSON>"}
//   MsgMgr::SendMsg("1501", payloadRecord);              // the same, writing the record first
//   MsgMgr::Statistics("unity_tab_action");              // 9999 usage event
//   MsgMgr::LoadDoneWithMonoB();                         // 1001 scene loaded
//
// Sends are dropped, without a log line, while the bridge component does not exist.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "foundation/common/JsonTool.h"
#include "foundation/messages/MessageRecords.h"

namespace avm {

class MsgMgr : public engine::Behaviour {
public:
    // The receiver of host texts (the registry's OnMsg).
    using OnRecvMsg = std::function<bool(const std::string&)>;
    using ListenerHandler = std::function<void()>;

    static constexpr const char* kHostActivity = "com.norpek.app.ui.base.Base_TAUnityActivity";

    // First call only: binds the receiver and makes the kept objects "MsgMgr" (with this component),
    // "PoolManager" (with the resource pool) and "TavioMorphManager" (with the morph manager when its class is
    // registered as a component type under that name). Later calls change nothing.
    static void Init(OnRecvMsg onRecvMsg);
    // The bridge component, empty before Init or after it was destroyed.
    static engine::Ref<MsgMgr> instance();

    void Awake() override;
    // The host's entry point (reached as the named method "OnReceivedMsg").
    void OnReceivedMsg(const std::string& data);
    // The lowest send step.
    void _SendMsg(const std::string& msg);

    // Listeners of the model event (nothing raises it).
    std::uint64_t AddModelListener(ListenerHandler listener);
    void RemoveModelListener(std::uint64_t id);

    static void SendMsg(const std::string& data);
    static void SendMsg(const std::string& id, const std::string& data);
    template <class T>
        requires engine::json::Record<T>
    static void SendMsg(const std::string& id, const T& data) {
        SendMsg(id, JsonTool::Serialize(data));
    }
    static void Statistics(const std::string& id);
    template <class T>
    static void Statistics(const std::string& id, const T& tdata) {
        sendStatistics(id, JsonTool::Serialize(tdata));
    }
    static void LoadDoneWithMono();   // 1000 storyboard loaded
    static void LoadDoneWithMonoB();  // 1001 avatar editor loaded
    static void LoadDoneWithMonoC();  // 1004 showcase loaded
    static void LoadDoneWithMonoD();  // 1005 showroom loaded
    static void StartAccomplish();    // 0000 scenes may be switched
    // 9998 start-up trace: local time "yyyy/MM/dd HH:mm:ss.ffff", "------" and the step text.
    static void RecordUnityStart(const std::string& data);
    // 8888 error report, for error and exception lines only (nothing attaches it to the log).
    static void UnityError(const std::string& condition, const std::string& stackTrace, engine::LogLevel type);

    const std::string& nativeActivity() const { return nativeActivity_; }

private:
    static void sendStatistics(const std::string& id, std::optional<std::string> eventData);
    static void sendLoaded(const char* id);

    std::string nativeActivity_;
    std::map<std::uint64_t, ListenerHandler> modelListener_;
    std::uint64_t nextListener_ = 1;
};

}  // namespace avm
