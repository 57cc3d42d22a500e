/*
 * Looks up and runs host commands by name. Awake keeps the registry alive across scene loads and
 * hands OnMsg to the bridge; controllers then add their handlers to one shared map. For each text,
 * Excute splits off the name, finds the entry, parses the body and calls the handler, and OnMsg
 * sends the done message afterwards, whether the command succeeded or returned false.
 */
#include "foundation/bridge/ExcuteFuncMgr.h"

#include <exception>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/common/JsonTool.h"
#include "foundation/messages/MessageRecords.h"

namespace avm {

void ExcuteFuncMgr::Awake() {
    // One registry serves the whole process, and the bridge stays bound to the first one.
    engine::DontDestroyOnLoad(gameObject().ref());
    MsgMgr::Init([self = engine::Ref<ExcuteFuncMgr>(this)](const std::string& text) {
        return self->OnMsg(text);
    });
}

void ExcuteFuncMgr::AddCollectTriggerFunc(engine::Component& game, std::initializer_list<CommandBinding> handlers) {
    for (const CommandBinding& b : handlers) {
        // The type name is stored now because commandsByController reads it later without touching
        // the controller.
        dict_ExcuteFunc.insert_or_assign(
            b.name, CmdFuncInfo{std::make_shared<const CommandBinding>(b), engine::Ref<engine::Component>(&game),
                                game.typeName()});
    }
}

std::map<std::string, std::set<std::string>> ExcuteFuncMgr::commandsByController() const {
    std::map<std::string, std::set<std::string>> out;
    for (const auto& [name, info] : dict_ExcuteFunc) out[info.controllerType].insert(name);
    return out;
}

bool ExcuteFuncMgr::OnMsg(const std::string& str) {
    std::string fname;
    bool ok = Excute(str, fname);
    MsgMgr::SendMsg(JsonTool::Serialize(ToAppData{1002, {}}));
    return ok;
}

bool ExcuteFuncMgr::Excute(std::string_view cmdJosn, std::string& fname) {
    fname.clear();
    // Only the first colon splits, since the JSON body has colons of its own: in
    // "SwitchSceneA:{...}" it is at index 12, so the name is 12 characters and the body starts at
    // 13.
    size_t colon = cmdJosn.find(':');
    if (colon == std::string_view::npos) return false;
    fname = std::string(cmdJosn.substr(0, colon));
    std::string_view body = cmdJosn.substr(colon + 1);
    auto it = dict_ExcuteFunc.find(fname);
    if (it == dict_ExcuteFunc.end()) return false;
    // Copied: a handler may register handlers and so replace this entry or rehash the map.
    const CmdFuncInfo info = it->second;

    // Owns the parsed record until the handler returns; the handler itself gets a bare pointer.
    std::shared_ptr<const void> record;
    try {
        record = info.binding->parse(body);
    } catch (const engine::json::JsonError& e) {
        engine::Log::error(fname + " 命令参数解析失败: " + e.what());
        return false;
    }

    CommandOutcome outcome;
    try {
        engine::Component* controller = info.funcType.tryGet();
        if (!controller) return false;  // its scene is gone
        outcome = info.binding->invoke(*controller, record.get());
    } catch (...) {
        return false;  // a handler that raises counts as failed, without a line
    }
    switch (outcome) {
        case CommandOutcome::Succeeded:
            engine::Log::info(fname + "  执行成功");
            return true;
        case CommandOutcome::Failed:
            engine::Log::info(fname + "  执行失败");
            return false;
        // Reached by handlers that return nothing and by a controller of the wrong class.
        case CommandOutcome::NoResult:
            break;
    }
    return false;
}

}  // namespace avm
