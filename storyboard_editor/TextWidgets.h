#pragma once
// Three small components of the editor's text objects: a bubble that grows with its text up to 840 units wide
// and then wraps (TextLimiter), and the focus behaviour of input fields (ClickSelectInputField re-opens editing
// on every click; InputFieldOnAction gives and takes focus from bound controls).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class EventSystem;
}

namespace avm {

class TextLimiter : public engine::Behaviour {
public:
    static constexpr float kMaxWidth = 840;
    engine::Ref<engine::GameObject> bj;
    engine::Ref<engine::GameObject> text;
    engine::Ref<engine::Image> i;
    engine::Ref<engine::Text> t;
    engine::Ref<engine::ContentSizeFitter> contentSize;
    float Y = 0;
    engine::Ref<engine::RectTransform> thisTra;
    engine::Ref<engine::RectTransform> childTra;

    void Start() override;
    void Update() override;
};

class ClickSelectInputField : public engine::EventTrigger {
public:
    engine::EventSystem* eventSystem = nullptr;
    engine::Ref<engine::InputField> inputField;
    std::string tempValue;

    void Start() override;
    void OnSelect() override;
    void OnPointerClick(engine::PointerEventData& data) override;
};

class InputFieldOnAction : public engine::Behaviour {
public:
    void StartSelect();
    void EndSelect();
};

}  // namespace avm
