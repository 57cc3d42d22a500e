#pragma once
// The habitual-action panel.
//
// Until the panel is built, the calls the director makes are stand-ins that change nothing.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/json/Record.h"

namespace engine {
class GameObject;
}

namespace avm {

// One habitual-action slot.
struct ActionRecord {
    std::string actionType;
    std::string actionId;
    float actionY = 0;
    std::string emojiId;
    int custom = 0;  // 1: a user-set habitual action
};
AVM_RECORD(ActionRecord, actionType, actionId, actionY, emojiId, custom)

class ActionPanelView : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ActionStyle;  // child 0 the knob, children 1 and 2 its two buttons
    bool actionChange = false;                    // true once the chooser has saved a slot

    void SetactionItemButtomType(const std::string&) {}
    void InitEmojiPanelItemTag(const std::string&) {}
    // An empty index marks no slot.
    void CloseActionSelectPanel(const std::string& = {}) {}
    void ChangeRoleStyle(int, bool) {}
    std::vector<ActionRecord> GetChangeActionList() const { return {}; }
};

}  // namespace avm
