/*
 * Start caches the neighbouring components once, and the later handlers work from those
 * references. TextLimiter measures its text every frame and switches the size fitter between free
 * growth and a fixed width. The two input classes turn clicks and bound controls into select and
 * deselect calls on the field of their own object.
 */
#include "storyboard_editor/TextWidgets.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/Engine.h"
#include "engine/ui/LayoutRebuilder.h"

namespace avm {

// The text must be the first child. Without it, or without a size fitter on this object, Update
// returns at once and the bubble keeps its size.
void TextLimiter::Start() {
    bj = gameObject().ref();
    if (gameObject().transform().childCount() > 0) text = gameObject().transform().GetChild(0).gameObject().ref();
    i = gameObject().GetComponent<engine::Image>();
    t = text ? text->GetComponent<engine::Text>() : engine::Ref<engine::Text>{};
    contentSize = gameObject().GetComponent<engine::ContentSizeFitter>();
    thisTra = gameObject().GetComponent<engine::RectTransform>();
    childTra = text ? text->GetComponent<engine::RectTransform>() : engine::Ref<engine::RectTransform>{};
    if (childTra) Y = childTra->sizeDelta().y;
}

void TextLimiter::Update() {
    if (!t || !contentSize) return;
    using Fit = engine::ContentSizeFitter::FitMode;
    const float width = engine::Engine::current().service<engine::TextMetrics>().preferredWidth(*t);
    if (width > kMaxWidth) {
        // A text measuring 900 gets a box 840 wide, and horizontal fitting is released because it
        // would overwrite that width. At 500 both directions follow the text again.
        if (thisTra && childTra) thisTra->setSizeDelta({kMaxWidth, childTra->sizeDelta().y});
        contentSize->horizontalFit = Fit::Unconstrained;
        contentSize->verticalFit = Fit::PreferredSize;
    } else {
        contentSize->horizontalFit = Fit::PreferredSize;
        contentSize->verticalFit = Fit::PreferredSize;
    }
}

void ClickSelectInputField::Start() {
    eventSystem = &engine::EventSystem::current();
    inputField = gameObject().GetComponent<engine::InputField>();
    if (inputField) {
        inputField->onValueChanged.AddListener([](const std::string&) {});
        inputField->onEndEdit.AddListener([](const std::string&) {});
    }
    tempValue.clear();
}

void ClickSelectInputField::OnSelect() {
    engine::Log::info("OnSelect:" + gameObject().name());
    EventTrigger::OnSelect();
}

void ClickSelectInputField::OnPointerClick(engine::PointerEventData& data) {
    // A click on the field that has the focus already starts editing anew.
    auto& events = eventSystem ? *eventSystem : engine::EventSystem::current();
    // Clearing first makes the second call a real change of selection, even when this field
    // already held it.
    events.SetSelectedGameObject({});
    events.SetSelectedGameObject(gameObject().ref());
    EventTrigger::OnPointerClick(data);
}

// Does nothing when the object has no input field.
void InputFieldOnAction::StartSelect() {
    if (auto field = gameObject().GetComponent<engine::InputField>()) field->OnSelect();
}

void InputFieldOnAction::EndSelect() {
    if (auto field = gameObject().GetComponent<engine::InputField>()) field->OnDeselect();
}

}  // namespace avm
