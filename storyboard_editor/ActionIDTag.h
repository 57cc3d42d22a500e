#pragma once
// The action picker of the storyboard editor (Singleton<ActionIDTag>): the first-level tags of the web API's tag
// tree as a row, the second level of the chosen tag as a second row, and for the chosen second-level tag one
// collapsible group per third-level tag. One item builder serves the groups and the task, recent, hot and search
// lists (ActionLists). Choosing an item gives the current shot's actor that action with its camera pose, fetches
// the camera moves and props the action allows, and reports "unity_click_action".
//
//   picker->initTagID(treeReply);        // first level, then the hot list
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Vector3.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/image/Texture2D.h"
#include "storyboard_editor/ActionRecords.h"
#include "storyboard_editor/VideoEditor.h"

namespace avm {

// On every first- and second-level tag item.
class ActionIDTagInfo : public engine::Behaviour {
public:
    std::string m_name;
    std::string m_id;
};

// On every action item.
class ActionData : public engine::Behaviour {
public:
    std::string m_actionName;
    std::string m_actionModelId;  // with its body-size suffix
    std::string m_moveTime;
    int m_isLoop = 0, m_isMove = 0, m_birthPoint = 0;
    engine::Ref<engine::Texture2D> m_image;
    engine::Vector3 m_cameraPos, m_cameraRot;
    int isSupportProps = 0;
    int actionIsDelay = 0;
};

// On a group's title button and title text.
class GroupSelectData : public engine::Behaviour {
public:
    std::string m_selectID;
    bool m_isUp = false;  // folded
    engine::Ref<engine::GameObject> m_groupTag;  // the group's item container
};

// The last tag tree.
class ActionIDTagData : public engine::Behaviour {
public:
    std::optional<ActionTagFindTagTree> m_actionTagFindTagTree;
};

class ActionIDTag : public engine::Behaviour, public EditorPanel {
public:
    engine::Ref<engine::GameObject> m_content;         // (scene) first-level items
    engine::Ref<engine::GameObject> m_contentForTwo;   // (scene) second-level items
    engine::Ref<engine::GameObject> m_contentForList;  // (scene) third-level groups
    std::vector<engine::Ref<engine::GameObject>> m_firstIDObj, m_secondIDObj, m_actionObj;
    std::string m_curTagID;
    std::vector<Children> m_curData;
    FindListByLabelId m_findListByLabelId;
    engine::Ref<engine::GameObject> m_parentRT;  // (scene)
    engine::Ref<engine::GameObject> m_oldSelectObj;
    engine::Ref<engine::GameObject> m_drawable;  // (scene) shown while the third level is empty
    std::string oneTag, twoTag, threeTag;

    void Awake() override;
    void readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) override;

    // ---- the editor core's calls; the shot being edited is the core's m_curObj ----
    void selectionReset() override { RestoreSelectAction(); }
    void storyboardReset() override { m_curData.clear(); }
    void catalogue(const std::string& kind, const std::string& reply, int type) override;

    // ---- tag levels ----
    void initTagID(const std::string& reply);
    void click_action(const engine::Ref<engine::GameObject>& tagItem);
    void setCurTag(const engine::Ref<engine::GameObject>& tagItem);
    void ResetAllCurTag();
    void getCurFirstActionTagData();
    void setActionIDTagForTwo();
    void click_actionForTwo(const engine::Ref<engine::GameObject>& tagItem);
    static void ClearPrefab(std::vector<engine::Ref<engine::GameObject>>& groups);
    void setActionSpData(const std::string& reply);
    void initChildElementData(const FindListByLabelIdData& group, const engine::Ref<engine::GameObject>& groupObj,
                              bool unfolded);
    void click_groupIco(const engine::Ref<engine::GameObject>& control);
    // Rebuilds the layout of m_parentRT now (also called by name 1 s after a rebuild).
    void UpdateLayout();

    // ---- action items: 1 task or recommended, 2 recent, 3 one hot group, 4 search results ----
    void InitActionItem(const std::vector<actionModelList>& list, int listType);
    void onclick_selectAction(const engine::Ref<engine::GameObject>& item);
    // Unmarks the last selected item; it stays the last selected.
    void RestoreSelectAction(int);
    // Unmarks the last selected item and forgets it (another shot is chosen).
    void RestoreSelectAction();
    void GetPropList(const std::string& actionId, int propType);

private:
    engine::Ref<engine::GameObject> buildActionItem(const actionModelList& action,
                                                    const engine::Ref<engine::GameObject>& container);
    void requestCameraMoves(const std::string& baseId);
    std::vector<ActionTagNode> tree() const;
    // After a rebuild: the containers and m_parentRT now, m_parentRT again 1 s later.
    void refreshLayout(std::initializer_list<engine::GameObject*> containers);
};

}  // namespace avm
