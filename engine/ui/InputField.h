#pragma once
// A text input. Setting the text runs onValueChanged when it changes; deactivating the field (or losing
// the selection) ends the edit and runs onEndEdit with the text. Positions count UTF-16 units.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventList.h"
#include "engine/ui/SelectHandlers.h"

namespace engine {

class InputField : public Behaviour, public ISelectHandler, public IDeselectHandler {
public:
    EventList<const std::string&> onValueChanged;
    EventList<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // What the user types: appended at the end, as one change.
    void type(const std::string& typed);

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    int caretPosition() const { return caret_; }
    int selectionAnchorPosition() const { return anchor_; }
    int selectionFocusPosition() const { return caret_; }
    // Caret and selection anchor to the end; with shift the anchor stays, selecting up to the end.
    void MoveTextEnd(bool shift);

    void OnSelect() override;
    void OnDeselect() override;

    void readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context) override;
    void writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const override;

protected:
    void cloneInto(Component& target, const CloneRemap& remap) const override;

private:
    int length() const;
    void clampPositions();

    std::string text_;
    bool interactable_ = true;
    bool focused_ = false;
    int caret_ = 0;
    int anchor_ = 0;
};

}  // namespace engine
