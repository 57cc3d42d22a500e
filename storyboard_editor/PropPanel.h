#pragma once
// The props panel of the storyboard editor (Singleton<PropPanel>): for an action that can be played with a hand
// prop, one tab per prop category and one item per prop (icons cached in "prop_icon/"). Tapping a prop attaches
// it to the actor and writes it into the shot; tapping it again takes it off. When the list is built, the prop
// used last in the most recently used category is chosen again, and an action that needs a prop gets the first
// one without such a history. The history is the file "PropConfig" of the local stream directory (UTF-8 with a
// byte-order mark, a JSON list of {categoryName, itemModelId, time}), read when the panel starts and written
// only at the storyboard reset.
//
//   panel->InitPropList(reply.data->itemModelResponses, 2);
//   panel->ShowPropPlane();  …  panel->ClosePropPlane2();    // cancel: the shot's earlier prop comes back
#include <map>
#include <string>
#include <vector>

#include "engine/base/Vector3.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/json/Record.h"
#include "engine/time/DateTime.h"
#include "storyboard_editor/ActionRecords.h"
#include "storyboard_editor/VideoEditor.h"

namespace avm {

// The prop used last in one category.
struct PropRecord {
    std::string categoryName;
    std::string itemModelId;
    engine::DateTime time;
};
AVM_RECORD(PropRecord, categoryName, itemModelId, time)

// On each prop item.
class PropData : public engine::Behaviour {
public:
    std::string id;  // the item model id, also its bundle name
    std::string propName;
    std::string nameType;  // the category
    std::string imageUrl;
    engine::Vector3 pos, rot;
    int propType = 0;  // 1 on a humanoid bone, 2 under the prop-animation mount
    int mount = 0;     // humanoid bone index
    float scale = 0;
};

// The shot's prop when the panel opened.
struct PropDataTemp {
    std::string id;
    engine::Vector3 pos, rot;
    int propType = 1;
    int mount = 0;
    float scale = 1;
};

// A candidate of the automatic choice.
struct PropDataListTemp {
    std::string categoryName;
    engine::Ref<PropData> propData;
    engine::Ref<engine::GameObject> gb;
};

class PropPanel : public engine::Behaviour, public EditorPanel {
public:
    std::vector<PropRecord> propRecord;
    engine::Ref<engine::GameObject> m_contentPropMenu;  // (scene) the category tabs
    engine::Ref<engine::GameObject> m_contentProp;      // (scene) the items
    std::vector<engine::Ref<engine::GameObject>> propMenuObj;
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> propObj;
    std::vector<engine::Ref<PropData>> propDatas;
    engine::Ref<engine::GameObject> m_lastPropMenuObj;
    engine::Ref<engine::GameObject> m_lastPropObj;
    engine::Ref<engine::GameObject> _PropSaveBut;  // (scene) covers the save control while the shot has no prop
    engine::Ref<engine::GameObject> confirmButton, cancelButton;  // (scene)
    PropDataTemp showPropTempData;

    void readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) override;
    void Start() override;

    // ---- history ----
    void InitPropConfig();
    std::string GetPropConfig(const std::string& category) const;
    void AddPropConfig(const std::string& category, const std::string& id);
    void WritePropConfig();
    void storyboardReset() override { WritePropConfig(); }
    void tabOpened(const std::string& tab) override {
        if (tab == "prop") ShowPropPlane();
    }
    void ComparePropList(const std::vector<PropDataListTemp>& candidates, int propType);

    // ---- panel ----
    void InitPropList(const std::vector<ActionPropIdMesData3>& data, int propType);
    void ClearPropList();
    void onclick_tab(const engine::Ref<engine::GameObject>& tab);
    void onclick_prop(const engine::Ref<engine::GameObject>& item);
    void ShowPropPlane();
    void ClosePropPlane1();
    void ClosePropPlane2();

private:
    // Deselects the selected item (the actor's prop off) and selects `item` into the shot; false when `item`
    // was the selected one, which is then only taken off.
    bool select(const engine::Ref<engine::GameObject>& item);
    std::string configPath() const;
};

}  // namespace avm
