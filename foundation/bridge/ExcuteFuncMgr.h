#pragma once
// The command registry: turns one host command text "Name:{json}" into a call of the handler registered under
// that name and answers every command with {"id":1002,"data":null}, after the handler's own messages.
//
//   void AsyncLoadScene::Awake() {
//       Singleton<ExcuteFuncMgr>::Instance()->AddCollectTriggerFunc(*this, {
//           command<CmdU2MSwitchSceneA>("SwitchSceneA", &AsyncLoadScene::SwitchSceneA),
//       });
//   }
//
// Names are exact and case-sensitive; the name is the text before the first ':' and the body the rest. A later
// registration of a name replaces the earlier one; nothing is removed. The registry keeps each controller by
// handle: a handler whose controller is gone (its scene was unloaded) fails cleanly.
// The registry lives on a kept object (one for the whole process); its creation binds the host bridge to it.
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Behaviour.h"
#include "foundation/bridge/CmdFuncInfo.h"

namespace avm {

class ExcuteFuncMgr : public engine::Behaviour {
public:
    void Awake() override;

    // Registers the controller's handlers.
    void AddCollectTriggerFunc(engine::Component& game, std::initializer_list<CommandBinding> handlers);
    // Runs one command and sends the command-done message; the bridge's receiver.
    bool OnMsg(const std::string& str);
    // Parses and runs one command; `fname` receives the name the text names (empty when it names none).
    bool Excute(std::string_view cmdJosn, std::string& fname);

    // Every name registered so far, by the registered type name of the controller that registered it last (the
    // protocol reference is checked against it).
    std::map<std::string, std::set<std::string>> commandsByController() const;

private:
    std::unordered_map<std::string, CmdFuncInfo> dict_ExcuteFunc;
};

}  // namespace avm
