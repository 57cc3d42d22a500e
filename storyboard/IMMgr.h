#pragma once
// The storyboard scene's chat overlay (Singleton<IMMgr>): an open button with an unread badge, the chat panel
// with its message list, a text field with a send button, and the microphone and speaker toggles. Lines typed
// into the field are shown in the list; nothing is sent anywhere. Its objects are set in the scene.
//
//   overlay->Init("1", "0", history);      // the host's InitUnityIm
//   overlay->AddIMMsgItem1("名字", "你好");  // one line; counted as unread while the panel is closed
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class ScrollRect;
class Text;
}  // namespace engine

namespace avm {

class IMMgr : public engine::Behaviour {
public:
    // A toggle button with the pictures of its two states.
    struct Toggle {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::GameObject> open, close;
        bool state = false;
    };

    engine::Ref<engine::Button> IMopenButton;
    engine::Ref<engine::GameObject> IMopenButtonA, IMopenButtonAA;  // the small and the large badge
    engine::Ref<engine::Text> IMopenButtonAText, IMopenButtonAAText;
    engine::Ref<engine::GameObject> IMPanel;
    engine::Ref<engine::Button> IMPanelBG;
    engine::Ref<engine::InputField> IMMsgInputField;
    engine::Ref<engine::Button> IMMsgSendButton;
    Toggle Microphone;  // MicrophoneChangeButton, MicrophoneOpen, MicrophoneClose, MicrophoneState
    Toggle Volume;      // VolumeChangeButton, VolumeOpen, VolumeClose, VolumeState
    engine::Ref<engine::ScrollRect> IMMsgScrollRect;
    engine::Ref<engine::GameObject> IMMsgItemContent;
    engine::Ref<engine::GameObject> IMMsgItem1;  // the template of one line (a text)

    int IMopenButtonNumber = 0;
    bool IMPanelShowBool = false;
    std::vector<engine::Ref<engine::GameObject>> IMMsgItemList;

    void Awake() override;
    void readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) override;

    void Init(const std::string& microphoneType, const std::string& volumeType, const std::string& history);
    void InitMicrophone(const std::string& Microphone);
    void InitVolume(const std::string& Volume);
    void MicrophoneChange();
    void VolumeChange();
    void ShowIMPanel();
    void CloseIMPanel();
    void ClearCornerMark();
    void AddCornerMark(int addNumber);
    void IMSendMsg();
    void AddIMMsgItem1(const std::string& msgName, const std::string& msg);
    void UpdateToBottom();
    void ClearMsg();
    void AddIMMsg() {}
};

}  // namespace avm
