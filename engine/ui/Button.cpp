/*
 * Gates a tap on the button's state, and copies, loads and saves the interactable flag.
 */
#include "engine/ui/Button.h"
#include "engine/render/FieldJson.h"

#include "engine/core/GameObject.h"

namespace engine {

bool Button::Press() {
    if (!isActiveAndEnabled() || !interactable_) return false;
    onClick.Invoke();
    return true;
}

// Click listeners are not copied here, so the clone gets only the flag.
void Button::cloneInto(Component& target, const CloneRemap&) const {
    static_cast<Button&>(target).interactable_ = interactable_;
}

void Button::readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) {
    (void)context;
    // A missing key keeps the current value.
    interactable_ = fields.value("interactable", interactable_);
}

void Button::writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const {
    (void)context;
    fields["interactable"] = interactable_;
}

}  // namespace engine
