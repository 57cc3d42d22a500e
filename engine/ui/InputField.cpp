/*
 * Holds the text, caret, selection anchor and focus of an input. Edits update the text and
 * positions first and notify afterwards, so listeners read a consistent field. Selection drives
 * focus through OnSelect() and OnDeselect().
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine {

// Counts from UTF-8 lead bytes: continuation bytes add nothing and a four-byte character adds 2,
// so one ASCII letter plus one emoji of four bytes gives 3.
int InputField::length() const {
    int units = 0;
    for (unsigned char c : text_) {
        if ((c & 0xC0) == 0x80) continue;
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

void InputField::clampPositions() {
    caret_ = std::min(caret_, length());
    anchor_ = std::min(anchor_, length());
}

void InputField::SetTextWithoutNotify(std::string text) {
    text_ = std::move(text);
    clampPositions();
}

void InputField::setText(std::string text) {
    if (text == text_) return;
    SetTextWithoutNotify(std::move(text));
    onValueChanged.Invoke(text_);
}

void InputField::type(const std::string& typed) {
    if (typed.empty() || !interactable_) return;
    text_ += typed;
    caret_ = anchor_ = length();
    onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (!interactable_ || !isActiveAndEnabled()) return;
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the listeners run, so one that deactivates the field again doesn't end the
    // edit twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::MoveTextEnd(bool shift) {
    caret_ = length();
    if (!shift) anchor_ = caret_;
}

void InputField::OnSelect() { ActivateInputField(); }

void InputField::OnDeselect() { DeactivateInputField(); }

// Caret, focus and listeners are not copied.
void InputField::cloneInto(Component& target, const CloneRemap&) const {
    auto& copy = static_cast<InputField&>(target);
    copy.text_ = text_;
    copy.interactable_ = interactable_;
}

void InputField::readFields(const nlohmann::ordered_json& fields, const NodeTreeContext&) {
    // Assigned directly, so loading doesn't run onValueChanged.
    text_ = fields.value("text", text_);
    interactable_ = fields.value("interactable", interactable_);
}

void InputField::writeFields(nlohmann::ordered_json& fields, const NodeTreeContext&) const {
    fields["text"] = text_;
    fields["interactable"] = interactable_;
}

}  // namespace engine
