/*
 * Runs the chat overlay's panel, message list, unread badge and two toggles. readFields looks up
 * the scene objects, Awake exposes the delayed scroll, and Init connects the buttons and sets the
 * toggles. A typed line goes from IMSendMsg to AddIMMsgItem1, which clones the template, schedules
 * a scroll if the reader is near the bottom, and passes one unread message to AddCornerMark.
 * IMPanelShowBool links the panel to the badge: while it is true, new lines are not counted. Scene
 * references are tested before use, so a missing object only drops its own part.
 */
#include "storyboard/IMMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/NodeTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace avm {

namespace {

// Awake exposes the method and AddIMMsgItem1 invokes it by this one name, so the two must stay the
// same.
constexpr const char* kUpdateToBottom = "UpdateToBottom";

void setActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

// "1" on, "0" off, both with the toggle shown; anything else hides the toggle and keeps its state.
void initToggle(IMMgr::Toggle& toggle, const std::string& value) {
    // The listener stays wired when the button is hidden, and a later call with "1" or "0" brings
    // the button back.
    if (value != "1" && value != "0") {
        if (toggle.button) toggle.button->gameObject().SetActive(false);
        return;
    }
    toggle.state = value == "1";
    // Exactly one of the two pictures is on at a time.
    setActive(toggle.open, toggle.state);
    setActive(toggle.close, !toggle.state);
    if (toggle.button) toggle.button->gameObject().SetActive(true);
}

void flip(IMMgr::Toggle& toggle) {
    toggle.state = !toggle.state;
    setActive(toggle.open, toggle.state);
    setActive(toggle.close, !toggle.state);
}

// Replaces the button's listeners, so that a second set-up does not make a click act twice.
void wire(const engine::Ref<engine::Button>& button, std::function<void()> action) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(action));
}

}  // namespace

void IMMgr::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) {
    // Fields name objects; the helpers below fetch the component from the object and give an empty
    // reference when either is missing.
    auto object = [&](const char* key) { return context.resolveField(fields, key); };
    auto button = [&](const char* key) {
        auto go = object(key);
        return go ? go->GetComponent<engine::Button>() : engine::Ref<engine::Button>{};
    };
    auto text = [&](const char* key) {
        auto go = object(key);
        return go ? go->GetComponent<engine::Text>() : engine::Ref<engine::Text>{};
    };
    IMopenButton = button("IMopenButton");
    IMopenButtonA = object("IMopenButtonA");
    IMopenButtonAText = text("IMopenButtonAText");
    IMopenButtonAA = object("IMopenButtonAA");
    IMopenButtonAAText = text("IMopenButtonAAText");
    IMPanel = object("IMPanel");
    IMPanelBG = button("IMPanelBG");
    if (auto go = object("IMMsgInputField")) IMMsgInputField = go->GetComponent<engine::InputField>();
    IMMsgSendButton = button("IMMsgSendButton");
    Microphone = {button("MicrophoneChangeButton"), object("MicrophoneOpen"), object("MicrophoneClose")};
    Volume = {button("VolumeChangeButton"), object("VolumeOpen"), object("VolumeClose")};
    if (auto go = object("IMMsgScrollRect")) IMMsgScrollRect = go->GetComponent<engine::ScrollRect>();
    IMMsgItemContent = object("IMMsgItemContent");
    IMMsgItem1 = object("IMMsgItem1");
}

void IMMgr::Awake() {
    IMMsgItemList.clear();
    expose(kUpdateToBottom, [this] { UpdateToBottom(); });
}

void IMMgr::Init(const std::string& microphoneType, const std::string& volumeType, const std::string&) {
    // The listeners capture this, and wire clears earlier ones first, so Init may be called again
    // with new toggle values.
    wire(IMopenButton, [this] { ShowIMPanel(); });
    wire(IMPanelBG, [this] { CloseIMPanel(); });
    wire(IMMsgSendButton, [this] { IMSendMsg(); });
    wire(Microphone.button, [this] { MicrophoneChange(); });
    wire(Volume.button, [this] { VolumeChange(); });
    // Only the flag and the count are reset here; the active state of the panel and badges is left
    // as it is.
    IMPanelShowBool = false;
    IMopenButtonNumber = 0;
    InitMicrophone(microphoneType);
    InitVolume(volumeType);
}

void IMMgr::InitMicrophone(const std::string& value) { initToggle(Microphone, value); }
void IMMgr::InitVolume(const std::string& value) { initToggle(Volume, value); }
void IMMgr::MicrophoneChange() { flip(Microphone); }
void IMMgr::VolumeChange() { flip(Volume); }

void IMMgr::ShowIMPanel() {
    setActive(IMPanel, true);
    IMPanelShowBool = true;
    // Opening the panel counts as reading everything, so the badge goes back to zero.
    ClearCornerMark();
}

void IMMgr::CloseIMPanel() {
    setActive(IMPanel, false);
    IMPanelShowBool = false;
}

void IMMgr::ClearCornerMark() {
    IMopenButtonNumber = 0;
    setActive(IMopenButtonA, false);
    setActive(IMopenButtonAA, false);
}

void IMMgr::AddCornerMark(int addNumber) {
    // Lines that arrive while the panel is open are already in view and do not count as unread.
    if (IMPanelShowBool) return;
    IMopenButtonNumber += addNumber;
    // One badge is shown at a time. A count of 9 uses the small one with "9", 10 switches to the
    // large one with "10", and from 99 on the large one reads "99+".
    const bool small = IMopenButtonNumber <= 9;
    setActive(IMopenButtonA, small);
    setActive(IMopenButtonAA, !small);
    const std::string count = IMopenButtonNumber >= 99 ? "99+" : std::to_string(IMopenButtonNumber);
    if (small && IMopenButtonAText) IMopenButtonAText->setText(count);
    if (!small && IMopenButtonAAText) IMopenButtonAAText->setText(count);
}

void IMMgr::IMSendMsg() {
    // An empty field adds no line; a text of spaces does.
    if (!IMMsgInputField || IMMsgInputField->text().empty()) return;
    AddIMMsgItem1("名字", IMMsgInputField->text());
    IMMsgInputField->setText("");
}

void IMMgr::AddIMMsgItem1(const std::string& msgName, const std::string& msg) {
    // A reader at or near the bottom follows the new line; one scrolled further up keeps the position.
    if (IMMsgScrollRect && IMMsgScrollRect->verticalNormalizedPosition() <= 0.2f) Invoke(kUpdateToBottom, 0.1f);
    if (!IMMsgItem1 || !IMMsgItemContent) return;
    auto line = engine::Instantiate(*IMMsgItem1, &IMMsgItemContent->transform(), false);
    // The clone is switched on explicitly, so the template itself can stay inactive in the scene.
    line->SetActive(true);
    if (auto text = line->GetComponent<engine::Text>())
        text->setText("<color=#85A7EC>" + msgName + "：</color>" + msg);
    IMMsgItemList.push_back(line);
    // Called for each added line, including the user's own; it does nothing while the panel is
    // open.
    AddCornerMark(1);
}

void IMMgr::UpdateToBottom() {
    if (IMMsgScrollRect) IMMsgScrollRect->setVerticalNormalizedPosition(0);
}

void IMMgr::ClearMsg() {
    if (IMMsgItemList.empty()) return;
    // A line destroyed elsewhere leaves an empty reference, which is skipped. The unread count is
    // not changed by clearing.
    for (auto& line : IMMsgItemList)
        if (line) engine::Destroy(line);
    IMMsgItemList.clear();
}

}  // namespace avm
