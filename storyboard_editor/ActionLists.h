#pragma once
// The action tab's further lists (Singleton<ActionLists>): the script's task or recommended actions, the hot
// actions in headed groups (fetched once while it holds items), the recent actions (fetched at every opening)
// and the search by name. Items are built by the action picker's item builder. The panels' switching is here
// too: the action tab shows at one time the tag lists, the hot panel or the recent panel.
//
//   lists->OpenHotActionPanel();
//   lists->findInputField->setText("挥");  lists->FindActionFind();
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "storyboard_editor/ActionRecords.h"
#include "storyboard_editor/VideoEditor.h"

namespace engine {
class InputField;
}

namespace avm {

class ActionLists : public engine::Behaviour, public EditorPanel {
public:
    // ---- lists (scene containers) ----
    engine::Ref<engine::GameObject> m_contentActionTask;
    std::vector<engine::Ref<engine::GameObject>> actionTaskObj;
    std::vector<actionModelList> m_actionTaskList;
    engine::Ref<engine::GameObject> historyActionContent;
    std::vector<engine::Ref<engine::GameObject>> historyActionObj;
    engine::Ref<engine::GameObject> hotActionContent;
    std::vector<engine::Ref<engine::GameObject>> hotActionObj;
    engine::Ref<engine::GameObject> findActionContent;
    std::vector<engine::Ref<engine::GameObject>> findActionObj;
    engine::Ref<engine::InputField> findInputField;
    engine::Ref<engine::GameObject> resetFindInputFieldBut;
    engine::Ref<engine::GameObject> findActionBut;  // first child: field empty; second: filled
    std::string nextFindActionInputText;

    // ---- panels and buttons of the action tab (scene) ----
    engine::Ref<engine::GameObject> m_listObj;  // the second and third tag levels
    engine::Ref<engine::GameObject> m_actionTaskPanel, m_actionTaskBut, m_actionRecommendBut;
    engine::Ref<engine::GameObject> historyActionButton, historyActionPanel;
    engine::Ref<engine::GameObject> hotActionButton, hotActionPanel;
    engine::Ref<engine::GameObject> findActionPanel;
    engine::Ref<engine::GameObject> findOpenButton;  // the search opener beside the tags

    void readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) override;
    void Start() override;

    // ---- search ----
    void FindActionInputFieldChange(const std::string& text);
    void FindActionInputFieldOnEndEdit(const std::string& text);
    void FindActionFind();
    void ResetFindInputField();
    // ---- fetches ----
    void HotActionInit();
    void HistoryActionInit();
    // The task list's reply (the storyboard's start-up requests).
    void InitTaskActions(const std::string& reply);

    // ---- panels ----
    void ShowAntionTaskPanel();
    void CloseActionTaskPanel();
    void ShowAntionRecommendPanel();
    void CloseActionRecommendPanel();
    void OpenHotActionPanel();
    void CloseHotActionPanel(bool normal);
    void OpenhistoryActionPanel();
    void ClosehistoryActionPanel(bool normal);
    void OpenFindActionPanel();
    void CloseFindActionPanel();
    // The storyboard reset's share: the task, recent and hot items go.
    void ResetAll();
    void storyboardReset() override { ResetAll(); }
    void catalogue(const std::string& kind, const std::string& reply, int type) override {
        if (kind == "actionTask" && type == 1) InitTaskActions(reply);
    }

private:
    static engine::GameObject* loadingMark(const engine::Ref<engine::GameObject>& content);
    static engine::GameObject* emptyMark(const engine::Ref<engine::GameObject>& content);
    std::uint64_t searchSerial_ = 0;  // only the latest search's reply is built
};

}  // namespace avm
