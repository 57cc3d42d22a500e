#pragma once
// A button: its click event and whether it can be pressed. onClick.Invoke() runs the listeners whatever the
// state (a replayed tap); Press() is a user's tap and needs the button active and interactable.
#include "engine/core/Behaviour.h"
#include "engine/ui/EventList.h"

namespace engine {

class Button : public Behaviour {
public:
    EventList<> onClick;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // A tap: runs the click listeners when the button is enabled, active in the hierarchy and interactable.
    // Returns whether it did.
    bool Press();

    void readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) override;
    void writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const override;

protected:
    void cloneInto(Component& target, const CloneRemap& remap) const override;

private:
    bool interactable_ = true;
};

}  // namespace engine
