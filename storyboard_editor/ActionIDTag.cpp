/*
 * Turns catalogue replies into rows of clickable items. initTagID stores the tag tree and builds
 * the first row; a click there builds the second row and chooses its first tag; choosing a
 * second-level tag requests the actions that setActionSpData turns into groups. m_curTagID serves
 * both levels: it holds the first-level id while the second row is built and a second-level id
 * afterwards. Items carry their data in a component that the click handlers read back.
 * buildActionItem makes the items of the groups and of the lists passed to InitActionItem.
 */
#include "storyboard_editor/ActionIDTag.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/resources/NodeTree.h"
#include "engine/core/Transform.h"
#include "engine/text/Parse.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "foundation/common/Singleton.h"
#include "storyboard/PlotDirector.h"
#include "storyboard_editor/VideoEditor.h"
#include "storyboard/RequestData.h"
#include "storyboard_editor/ActionLists.h"
#include "storyboard_editor/PanelUi.h"

namespace avm {

using engine::GameObject;
using engine::Ref;
using namespace panelUi;

// Removes a body-size suffix: "305_l" gives "305", while "305" and "305_x" come back unchanged.
// The cut is made at the first underscore, not at the suffix, so an id with an earlier underscore
// is shortened to the part before that one.
std::string baseActionId(const std::string& actionModelId) {
    const auto ends = [&](const char* suffix) {
        return actionModelId.size() >= 2 && actionModelId.compare(actionModelId.size() - 2, 2, suffix) == 0;
    };
    if (ends("_s") || ends("_l")) return actionModelId.substr(0, actionModelId.find('_'));
    return actionModelId;
}

namespace {
// kGroupUp is the title button's sprite for an open group and kGroupDown the one for a folded
// group.
constexpr const char* kGroupUp = "Prefab/Image/ActionPanel/Group_UP";
constexpr const char* kGroupDown = "Prefab/Image/ActionPanel/Group_DOWN";

Ref<ActionIDTagInfo> infoOf(const Ref<GameObject>& item) {
    return item ? item->GetComponent<ActionIDTagInfo>() : Ref<ActionIDTagInfo>{};
}

// A second-level item's look.
void markSecond(GameObject* item, bool chosen) {
    setCaption(child(item, "Button/Text"), chosen);
    show(child(item, "Image"), chosen);
    show(child(item, "ImageForSelect"), chosen);
}

// The id and caption are kept in ActionIDTagInfo because the click handlers receive only the item
// and find its tag through that component. A prefab that already has the component keeps it. The
// result is empty when the prefab can't be instantiated, and callers stop building their row then.
Ref<GameObject> makeTagItem(const char* path, const Ref<GameObject>& parent, const std::string& id,
                            const std::string& caption) {
    auto item = instantiate(path, parent);
    if (!item) return {};
    item->transform().setLocalScale({1, 1, 1});
    item->setName("Tag" + id);
    auto info = item->GetComponent<ActionIDTagInfo>();
    if (!info) info = item->AddComponent<ActionIDTagInfo>();
    info->m_id = id;
    info->m_name = caption;
    setText(child(item, "Button/Text"), caption);
    return item;
}

// A missing text and one that is not a number both give 0, so an incomplete camera pose still
// yields a usable vector.
float cameraNumber(const std::optional<std::string>& text) {
    return engine::text::tryParseFloat(text.value_or("")).value_or(0.0f);
}
}  // namespace

// refreshLayout starts the delayed rebuild by this name, so the string here and the one given to
// Invoke have to stay the same.
void ActionIDTag::Awake() { expose("UpdateLayout", [this] { UpdateLayout(); }); }

void ActionIDTag::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) {
    m_content = context.resolveField(fields, "m_content");
    m_contentForTwo = context.resolveField(fields, "m_contentForTwo");
    m_contentForList = context.resolveField(fields, "m_contentForList");
    m_parentRT = context.resolveField(fields, "m_parentRT");
    m_drawable = context.resolveField(fields, "m_drawable");
}

// Returns a copy, or an empty list before a tree has been stored. The loops over it keep that copy
// alive until they end, so their node references stay valid even if a handler replaces the stored
// tree.
std::vector<ActionTagNode> ActionIDTag::tree() const {
    auto data = Singleton<ActionIDTagData>::Instance();
    return data && data->m_actionTagFindTagTree ? data->m_actionTagFindTagTree->data : std::vector<ActionTagNode>{};
}

void ActionIDTag::catalogue(const std::string& kind, const std::string& reply, int) {
    if (kind == "tagTree") initTagID(reply);
    if (kind == "labelList") setActionSpData(reply);
}

// An unreadable reply leaves the stored tree and the row as they were. The tree has to be stored
// before the loop, since tree() reads it back.
void ActionIDTag::initTagID(const std::string& reply) {
    auto data = Singleton<ActionIDTagData>::Instance();
    auto parsed = readReply<ActionTagFindTagTree>(reply, "actionTag/findTagTree");
    if (!data || !parsed) return;
    data->m_actionTagFindTagTree = std::move(*parsed);
    Ref<ActionIDTag> self(*this);
    for (const auto& node : tree()) {
        auto item = makeTagItem("Prefab/New_UI/actionTag", m_content, std::to_string(node.tagId), node.content.value_or(""));
        if (!item) {
            engine::Log::error("初始化动作出现异常");
            return;
        }
        // The item is captured as well as the picker, because click_action identifies the tag by
        // the item's component.
        onClick(child(item, "Button"), [self, item] {
            if (self) self->click_action(item);
        });
        m_firstIDObj.push_back(item);
    }
    // Reached only when the whole first row was built; the picker then starts on the hot list with
    // no tag marked.
    if (auto lists = Singleton<ActionLists>::Instance()) lists->OpenHotActionPanel();
}

// setCurTag does the main work, down to requesting the actions of the first second-level tag. When
// it returns, m_curTagID may therefore already be a second-level id and no longer the clicked
// tag's.
void ActionIDTag::click_action(const Ref<GameObject>& tagItem) {
    show(m_drawable, true);
    auto info = infoOf(tagItem);
    if (!info) return;
    for (const auto& node : tree()) {
        if (std::to_string(node.tagId) != info->m_id) continue;
        m_curTagID = info->m_id;
        setCurTag(tagItem);
        // The groups on display belong to the previously chosen tag and have to go before the new
        // ones are added.
        ClearPrefab(m_actionObj);
        oneTag = node.content.value_or("");
    }
}

void ActionIDTag::setCurTag(const Ref<GameObject>& tagItem) {
    ResetAllCurTag();
    if (auto lists = Singleton<ActionLists>::Instance()) {
        // Passing true brings the tag lists back, which the recent and hot panels hide while they
        // are open.
        if (lists->historyActionPanel && lists->historyActionPanel->activeSelf()) lists->ClosehistoryActionPanel(true);
        if (lists->hotActionPanel && lists->hotActionPanel->activeSelf()) lists->CloseHotActionPanel(true);
    }
    setCaption(child(tagItem, "Button/Text"), true);
    show(child(tagItem, "Button/Image"), true);
    if (auto info = infoOf(tagItem)) {
        m_curTagID = info->m_id;
        oneTag = info->m_name;
    }
    // Comes last because it looks up the node by the m_curTagID set just above.
    getCurFirstActionTagData();
}

void ActionIDTag::ResetAllCurTag() {
    for (const auto& item : m_firstIDObj) {
        setCaption(child(item, "Button/Text"), false);
        show(child(item, "Button/Image"), false);
    }
}

// The tag id is compared as a number here, so an m_curTagID that can't be parsed matches no node
// and the second row stays as it is.
void ActionIDTag::getCurFirstActionTagData() {
    const auto id = engine::text::tryParseInt64(m_curTagID);
    for (const auto& node : tree()) {
        if (!id || node.tagId != *id) continue;
        m_curData = node.children;
        setActionIDTagForTwo();
    }
}

// Rebuilds the second row and chooses its first tag without a click. With first-level tag 3 and
// children 31 and 32, m_curTagID is "3" while the items are built, then becomes "31", and the
// actions of 31 are requested.
void ActionIDTag::setActionIDTagForTwo() {
    destroyAll(m_secondIDObj);
    Ref<ActionIDTag> self(*this);
    for (const auto& tag : m_curData) {
        // This comparison needs the first-level id, so m_curTagID must not be advanced to the
        // second level until the loop is over.
        if (std::to_string(tag.parentId) != m_curTagID) continue;
        auto item = makeTagItem("Prefab/New_UI/actionTagForTwo", m_contentForTwo, std::to_string(tag.tagId),
                                tag.content.value_or(""));
        if (!item) break;
        markSecond(item.tryGet(), false);
        onClick(child(item, "Button"), [self, item] {
            if (self) self->click_actionForTwo(item);
        });
        m_secondIDObj.push_back(item);
    }
    if (m_curData.empty() || m_secondIDObj.empty()) return;
    m_curTagID = std::to_string(m_curData.front().tagId);
    twoTag = m_curData.front().content.value_or("");
    // The first item built stands for the first child only if that child was not skipped in the
    // loop, so the ids are compared before the item is marked.
    if (auto info = infoOf(m_secondIDObj.front()); info && info->m_id == m_curTagID)
        markSecond(m_secondIDObj.front().tryGet(), true);
    if (auto requests = Singleton<RequestData>::Instance()) requests->RequestActionData(m_curTagID);
}

void ActionIDTag::click_actionForTwo(const Ref<GameObject>& tagItem) {
    auto info = infoOf(tagItem);
    if (!info) return;
    // Going through the whole row marks the clicked item and unmarks the previous one in a single
    // pass.
    for (const auto& item : m_secondIDObj) markSecond(item.tryGet(), infoOf(item) && infoOf(item)->m_id == info->m_id);
    m_curTagID = info->m_id;
    twoTag = info->m_name;
    ClearPrefab(m_actionObj);
    if (auto requests = Singleton<RequestData>::Instance()) requests->RequestActionData(m_curTagID);
    // m_drawable covers the emptied third level until setActionSpData has groups to show.
    show(m_drawable, true);
}

void ActionIDTag::ClearPrefab(std::vector<Ref<GameObject>>& groups) { destroyAll(groups); }

// Groups are added to m_actionObj without clearing it; the tag clicks do the clearing. An
// unreadable or empty reply returns before m_drawable is hidden, so it stays on display over the
// empty level.
void ActionIDTag::setActionSpData(const std::string& reply) {
    auto parsed = readReply<FindListByLabelId>(reply, "action/findListByLabelId");
    if (!parsed || parsed->data.empty()) return;
    m_findListByLabelId = std::move(*parsed);
    show(m_drawable, false);
    // A lone group starts open, and its tag becomes threeTag at once because no click is needed to
    // reach its items. With two or more groups all start folded.
    const bool single = m_findListByLabelId.data.size() == 1;
    Ref<ActionIDTag> self(*this);
    for (const auto& group : m_findListByLabelId.data) {
        auto groupObj = instantiate("Prefab/New_UI/groupTag", m_contentForList);
        if (!groupObj) return;
        groupObj->setName("Group" + std::to_string(group.tag.tagId));
        setText(child(groupObj, "Title/Text"), group.tag.content.value_or(""));
        // Both the title text and the button react to a click and both get the data, but
        // click_groupIco keeps the fold state on the button alone.
        for (const char* part : {"Title/Text", "Title/Button"}) {
            GameObject* control = child(groupObj, part);
            if (!control) continue;
            Ref<GameObject> ref = control->ref();
            onClick(control, [self, ref] {
                if (self) self->click_groupIco(ref);
            });
            auto select = control->GetComponent<GroupSelectData>();
            if (!select) select = control->AddComponent<GroupSelectData>();
            select->m_selectID = std::to_string(group.tag.tagId);
            select->m_isUp = !single;
            if (auto* container = child(groupObj, "groupForAction")) select->m_groupTag = container->ref();
        }
        setSprite(child(groupObj, "Title/Button"), single ? kGroupUp : kGroupDown);
        if (single) threeTag = group.tag.content.value_or("");
        initChildElementData(group, groupObj, single);
        m_actionObj.push_back(groupObj);
    }
    // The heights depend on the groups just added, so the layout is rebuilt after the loop.
    refreshLayout({m_contentForList.tryGet(), m_contentForTwo.tryGet()});
}

void ActionIDTag::initChildElementData(const FindListByLabelIdData& group, const Ref<GameObject>& groupObj,
                                       bool unfolded) {
    makeIconFolder("action_icon");
    // A group without actions keeps its title in the list but gets no items.
    if (group.actionList.empty()) {
        engine::Log::error("UI - " + group.tag.content.value_or("") + "没有子元素");
        return;
    }
    GameObject* container = child(groupObj, "groupForAction");
    if (!container) return;
    show(container, unfolded);
    for (const auto& action : group.actionList) buildActionItem(action, container->ref());
}

// Toggles one group. For a folded group m_isUp goes from true to false, the open sprite is set,
// the container is shown and threeTag takes the group's title. Folding it again leaves threeTag
// unchanged.
void ActionIDTag::click_groupIco(const Ref<GameObject>& control) {
    if (!control) return;
    GameObject* button = control.tryGet();
    // A click on the title text is redirected to the button beside it, so that both controls flip
    // the same m_isUp instead of two separate ones.
    if (control->name() == "Text" && control->parent()) button = child(control->parent(), "Button");
    auto select = button ? button->GetComponent<GroupSelectData>() : Ref<GroupSelectData>{};
    if (!select) return;
    select->m_isUp = !select->m_isUp;
    setSprite(button, select->m_isUp ? kGroupDown : kGroupUp);
    show(select->m_groupTag, !select->m_isUp);
    if (!select->m_isUp && button->parent()) threeTag = textOf(child(button->parent(), "Text"));
    refreshLayout({select->m_groupTag.tryGet()});
}

void ActionIDTag::UpdateLayout() {
    if (!m_parentRT) return;
    if (auto rect = m_parentRT->GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// The inner containers are rebuilt before m_parentRT, whose layout encloses theirs. Null entries
// are skipped, so callers can pass references that may be empty.
void ActionIDTag::refreshLayout(std::initializer_list<GameObject*> containers) {
    for (auto* container : containers)
        if (auto rect = container ? container->GetComponent<engine::RectTransform>() : Ref<engine::RectTransform>{})
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    UpdateLayout();
    Invoke("UpdateLayout", 1.0f);
}

// ---- action items ----

void ActionIDTag::InitActionItem(const std::vector<actionModelList>& list, int listType) {
    auto lists = Singleton<ActionLists>::Instance();
    if (!lists) return;
    makeIconFolder("action_icon");
    Ref<GameObject> container;
    std::vector<Ref<GameObject>>* built = nullptr;
    switch (listType) {
        case 1:
            container = lists->m_contentActionTask;
            // Recorded before the check for an empty list, so an empty reply also replaces the
            // previous tasks.
            lists->m_actionTaskList = list;
            built = &lists->actionTaskObj;
            break;
        case 2:
            container = lists->historyActionContent;
            built = &lists->historyActionObj;
            break;
        case 3:
            // Each hot group gets a container of its own below its headline. The content therefore
            // holds pairs, and half the child count numbers the group: 2 children give
            // "HotGroup1", 4 give "HotGroup2".
            container = instantiate("Prefab/New_UI/hotActionTag", lists->hotActionContent);
            if (container) container->setName("HotGroup" + std::to_string(lists->hotActionContent->transform().childCount() / 2));
            built = &lists->hotActionObj;
            break;
        case 4:
            container = lists->findActionContent;
            built = &lists->findActionObj;
            break;
        default:
            return;
    }
    if (list.empty()) {
        engine::Log::info("UI - actionTack没有子元素");
        return;
    }
    for (const auto& action : list)
        if (auto item = buildActionItem(action, container)) built->push_back(item);
}

// Builds one item and copies the action's data into its ActionData, so that a later click needs
// only the item. Without a director the id gets no suffix and no ban is shown.
Ref<GameObject> ActionIDTag::buildActionItem(const actionModelList& action, const Ref<GameObject>& container) {
    auto item = instantiate("Prefab/New_UI/ActionInfoTag", container);
    if (!item) return {};
    auto d = director();
    const std::string id = action.actionModelId.value_or("");
    item->setName("Action" + id);
    auto data = item->GetComponent<ActionData>();
    if (!data) data = item->AddComponent<ActionData>();
    data->m_actionName = action.actionName.value_or("");
    data->m_actionModelId = id;
    // Only actions with hasBodySize 1 depend on the figure. Id "305" becomes "305_s" for bodySize
    // 0 and "305_l" for bodySize 2; other sizes keep "305".
    if (action.hasBodySize == 1 && d) {
        if (d->bodySize == 0) data->m_actionModelId = id + "_s";
        if (d->bodySize == 2) data->m_actionModelId = id + "_l";
    }
    data->m_moveTime = action.moveTime.value_or("");
    data->m_isLoop = action.isLoop;
    data->m_isMove = action.isMove;
    data->m_birthPoint = action.birthPoint;
    data->m_cameraPos = {cameraNumber(action.cameraX), cameraNumber(action.cameraY), cameraNumber(action.cameraZ)};
    data->m_cameraRot = {cameraNumber(action.cameraRx), cameraNumber(action.cameraRy), cameraNumber(action.cameraRz)};
    data->isSupportProps = action.itemMoveType;
    data->actionIsDelay = action.actionIsDelay;
    show(child(item, "PropMark"), action.itemMoveType > 0);
    // iconType counts from 1 while children count from 0, so type 1 shows the first badge and type
    // 0 shows none.
    if (action.iconType > 0) show(child(child(item, "Badges"), action.iconType - 1), true);
    if (d) {
        for (const auto& ban : d->personModelBanLists) {
            // Bans are listed by the plain id, so the comparison uses id and not m_actionModelId,
            // which may carry a suffix.
            if (ban.actionModelId != id) continue;
            // Type 1 lays a cover over the item whose click only warns; type 0 just adds a mark.
            if (ban.banType == 1) {
                show(child(item, "BanCover"), true);
                onClick(child(item, "BanCover"), [] { warn("该动作不支持当前角色"); });
            } else if (ban.banType == 0) {
                show(child(item, "BanMark"), true);
            }
        }
    }
    Ref<ActionIDTag> self(*this);
    onClick(child(item, "RawImage"), [self, item] {
        if (self) self->onclick_selectAction(item);
    });
    setText(child(item, "Text"), data->m_actionName);
    // The icon may arrive after the list has been rebuilt, hence the check that the item still
    // exists before its picture is set.
    loadIcon("action_icon", action.imageUrl.value_or(""), true, [item](Ref<engine::Texture2D> texture) {
        if (!item) return;
        setTexture(child(item, "RawImage"), texture);
        if (auto a = item->GetComponent<ActionData>()) a->m_image = texture;
        // The editor keeps every loaded action icon, so that the storyboard's reset releases them.
        if (auto editor = Singleton<VideoEditor>::Instance(); editor && texture) editor->m_actionTex.push_back(texture);
    });
    return item;
}

}  // namespace avm
