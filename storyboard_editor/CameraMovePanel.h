#pragma once
// The camera-move list of the storyboard editor (Singleton<CameraMovePanel>): one button per preset of
// "config/FancyCameraJson", in file order. Choosing an action covers every move; the web API's reply for the
// action uncovers those it allows (ids count the presets from 1). Choosing a move plays it at once and writes it
// into the current shot; choosing it again takes it back.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/image/Texture2D.h"
#include "storyboard/FancyCameraManger.h"
#include "storyboard_editor/ChoiceRecords.h"
#include "storyboard_editor/VideoEditor.h"

namespace avm {

class FancyCameraData : public engine::Behaviour {
public:
    engine::Ref<engine::Texture2D> m_curText;
    std::string m_name;
    std::int64_t m_FancyCameraId = 0;
    int m_fc = 0;
};

class CameraMovePanel : public engine::Behaviour, public FancyCameraEditor, public EditorPanel {
public:
    engine::Ref<engine::GameObject> m_contentFancyCamera;  // (scene)
    std::vector<FancyCameraDataJson> m_fcData;
    std::vector<engine::Ref<engine::GameObject>> m_fancyCameraObj;
    engine::Ref<engine::GameObject> m_lastfancyCameraObj;

    void Awake() override;
    void readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) override;

    void init_fancyCamera(const std::string& fcJsonStr) override;
    void initfancyCamera(const std::vector<FancyCameraDataJson>& fancyCameras);
    // Uncovers the moves of the reply; ids outside the preset list are logged and skipped.
    void SetOpenfancyCamera(const std::vector<CameraActionModelIdMesDataJson>& fancyCameras);
    void ClosefancyCamera();
    void onclick_fancyCamera(const engine::Ref<engine::GameObject>& item);
    // Hides the chosen move's mark and forgets it (a selection or a new shot): the shot keeps its move.
    void resetFancyCameraSelect();
    void selectionReset() override { resetFancyCameraSelect(); }
};

}  // namespace avm
