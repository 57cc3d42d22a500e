/*
 * Fetches the hot, recent and search lists and switches between their panels, while the picker's
 * InitActionItem builds the items and fills the lists kept here. Opening the hot or recent panel
 * hides the tag lists, closes the other panel and unmarks the first-level tags, so one view is
 * shown at a time. Hot items are kept between openings, whereas recent ones are fetched at each
 * opening. Searches carry a serial number, so that late replies can be told from the latest one.
 */
#include "storyboard_editor/ActionLists.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/NodeTree.h"
#include "engine/text/UrlEncode.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "foundation/common/Singleton.h"
#include "foundation/web/CallServer.h"
#include "foundation/web/GlobalIP.h"
#include "storyboard_editor/ActionIDTag.h"
#include "storyboard_editor/PanelUi.h"
#include "storyboard_editor/VideoEditor.h"

namespace avm {

using engine::GameObject;
using engine::Ref;
using namespace panelUi;

namespace {
Ref<ActionIDTag> picker() { return Singleton<ActionIDTag>::Instance(); }

// Points into the editor's own data, so it is looked up for each use and not stored. It is null
// while there is no editor.
const StoryboardEditorLists* taskLists() {
    auto editor = Singleton<VideoEditor>::Instance();
    return editor ? &editor->editorLists : nullptr;
}

// A button with a closed look (first child) and an open look (second child).
void setLook(const Ref<GameObject>& button, bool open) {
    show(child(button, 0), !open);
    show(child(button, 1), open);
}
}  // namespace

void ActionLists::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) {
    auto object = [&](const char* key) { return context.resolveField(fields, key); };
    m_contentActionTask = object("m_contentActionTask");
    historyActionContent = object("historyActionContent");
    hotActionContent = object("hotActionContent");
    findActionContent = object("findActionContent");
    // This field needs the InputField component, not the object that carries it. It stays unset if
    // the object is absent, and later uses check for that.
    if (auto field = object("findInputField")) findInputField = field->GetComponent<engine::InputField>();
    resetFindInputFieldBut = object("resetFindInputFieldBut");
    findActionBut = object("findActionBut");
    m_listObj = object("m_listObj");
    m_actionTaskPanel = object("m_actionTaskPanel");
    m_actionTaskBut = object("m_actionTaskBut");
    m_actionRecommendBut = object("m_actionRecommendBut");
    historyActionButton = object("historyActionButton");
    historyActionPanel = object("historyActionPanel");
    hotActionButton = object("hotActionButton");
    hotActionPanel = object("hotActionPanel");
    findActionPanel = object("findActionPanel");
    findOpenButton = object("findOpenButton");
}

void ActionLists::Start() {
    Ref<ActionLists> self(*this);
    // Lets one handler serve all parameterless methods: the member pointer is captured and called
    // on the panel if it still exists at the click.
    auto bind = [&](GameObject* go, void (ActionLists::*fn)()) {
        onClick(go, [self, fn] {
            if (self) (self.tryGet()->*fn)();
        });
    };
    bind(child(hotActionButton, "Button"), &ActionLists::OpenHotActionPanel);
    bind(historyActionButton.tryGet(), &ActionLists::OpenhistoryActionPanel);
    bind(findActionBut.tryGet(), &ActionLists::FindActionFind);
    bind(resetFindInputFieldBut.tryGet(), &ActionLists::ResetFindInputField);
    // The action tab's search buttons: the one beside the tags opens the panel, its own back button closes it.
    bind(findOpenButton.tryGet(), &ActionLists::OpenFindActionPanel);
    bind(child(findActionPanel, "BackButton"), &ActionLists::CloseFindActionPanel);
    if (findInputField) {
        findInputField->onValueChanged.AddListener([self](const std::string& text) {
            if (self) self->FindActionInputFieldChange(text);
        });
        findInputField->onEndEdit.AddListener([self](const std::string& text) {
            if (self) self->FindActionInputFieldOnEndEdit(text);
        });
    }
}

// The loading and empty marks are found by position, as the first and second child of the
// content's parent. Reordering those children in the scene would show the wrong mark. Without a
// content or parent the result is null.
engine::GameObject* ActionLists::loadingMark(const Ref<GameObject>& content) {
    return content && content->parent() ? child(content->parent(), 0) : nullptr;
}

engine::GameObject* ActionLists::emptyMark(const Ref<GameObject>& content) {
    return content && content->parent() ? child(content->parent(), 1) : nullptr;
}

// ---- search ----

void ActionLists::FindActionInputFieldChange(const std::string& text) {
    show(resetFindInputFieldBut, !text.empty());
    setLook(findActionBut, !text.empty());
}

void ActionLists::FindActionInputFieldOnEndEdit(const std::string& text) {
    // Leaving the field with the text last searched starts no new request. After a search for
    // "run", ending the edit with "run" does nothing, while "jump" searches. The search button
    // repeats the same text regardless.
    if (text != nextFindActionInputText) FindActionFind();
}

// An empty text starts no search and leaves the current results alone.
void ActionLists::FindActionFind() {
    auto ip = Singleton<GlobalIP>::Instance();
    const std::string text = findInputField ? findInputField->text() : std::string();
    if (text.empty() || !ip) return;
    // Remembered before the request is sent, so that an end of edit during the wait doesn't search
    // for the same text again.
    nextFindActionInputText = text;
    destroyAll(findActionObj);
    show(loadingMark(findActionContent), true);
    show(emptyMark(findActionContent), false);
    // The reply handler keeps its own copy of this number. If search 5 starts while search 4 is
    // waiting, the reply to 4 no longer equals searchSerial_ and can't mix its items into the
    // results of 5.
    const std::uint64_t serial = ++searchSerial_;
    Ref<ActionLists> self(*this);
    StartCoroutine(CallServer::TokenGetWebRequest(
        ip->selectLikeActionNameList,
        "screenType=" + engine::text::escapeQueryValue(businessType()) +
            "&likeActionName=" + engine::text::escapeQueryValue(text),
        [self, serial](const std::string& reply) {
            // A reply to an earlier search is dropped: only the latest search is shown.
            if (!self || serial != self->searchSerial_) return;
            // An outdated reply never gets here, so the loading mark stays until the latest search
            // is answered.
            show(loadingMark(self->findActionContent), false);
            auto list = readReply<ActionTaskData>(reply, "selectLikeActionNameList");
            if (!list || list->data.empty()) {
                show(emptyMark(self->findActionContent), true);
                return;
            }
            // Items already in the list mean that the results are on display, and adding more
            // would show them twice.
            if (!self->findActionObj.empty()) return;
            if (auto p = picker()) p->InitActionItem(list->data, 4);
        }));
}

void ActionLists::ResetFindInputField() {
    if (findInputField) findInputField->setText("");
}

// ---- fetches ----

void ActionLists::HotActionInit() {
    auto ip = Singleton<GlobalIP>::Instance();
    if (!ip) return;
    Ref<ActionLists> self(*this);
    StartCoroutine(CallServer::TokenGetWebRequest(
        ip->selectHotActionList, "screenType=" + engine::text::escapeQueryValue(businessType()),
        [self](const std::string& reply) {
            if (!self) return;
            show(loadingMark(self->hotActionContent), false);
            auto hot = readReply<HotActionMsg>(reply, "selectHotActionGroupNewList");
            if (!hot) return;
            // A reply that built no items is fetched again at the next opening: its headlines go first.
            destroyChildren(self->hotActionContent);
            // The items sit below the content destroyed above, so only the references to them are
            // left to drop.
            self->hotActionObj.clear();
            for (const auto& group : hot->data) {
                // The headline has to be added before InitActionItem adds the group's container,
                // because the container's number is taken from the child count.
                auto headline = instantiate("Prefab/New_UI/hotActionHeadLine", self->hotActionContent);
                setText(child(headline, "Text"), group.typeName.value_or(""));
                if (auto p = picker()) p->InitActionItem(group.actionList, 3);
            }
        }));
}

// Old items are cleared before the request, so the panel shows the loading mark alone until the
// reply. An unreadable reply is treated like an empty list and shows the empty mark.
void ActionLists::HistoryActionInit() {
    auto ip = Singleton<GlobalIP>::Instance();
    if (!ip) return;
    destroyAll(historyActionObj);
    show(loadingMark(historyActionContent), true);
    Ref<ActionLists> self(*this);
    StartCoroutine(CallServer::TokenGetWebRequest(
        ip->selectRecentActionList, "screenType=" + engine::text::escapeQueryValue(businessType()) + "&relationType=10",
        [self](const std::string& reply) {
            if (!self) return;
            show(loadingMark(self->historyActionContent), false);
            auto list = readReply<ActionTaskData>(reply, "selectRecentActionList");
            const bool empty = !list || list->data.empty();
            show(emptyMark(self->historyActionContent), empty);
            if (!empty)
                if (auto p = picker()) p->InitActionItem(list->data, 2);
        }));
}

void ActionLists::InitTaskActions(const std::string& reply) {
    auto list = readReply<ActionTaskData>(reply, "selectActionListByIds");
    if (!list) return;
    // An empty list is passed on too, because InitActionItem records it as the current tasks.
    if (auto p = picker()) p->InitActionItem(list->data, 1);
}

// ---- panels ----

void ActionLists::ShowAntionTaskPanel() {
    show(m_actionTaskBut, true);
    setLook(m_actionTaskBut, true);
    show(m_actionTaskPanel, true);
}

// The button stays, in its closed look, only while the editor has task actions or task tags by
// which the panel can be reopened. Without either it disappears along with the panel.
void ActionLists::CloseActionTaskPanel() {
    const auto* lists = taskLists();
    const bool tasks = lists && (!lists->m_actionStringList.empty() || !lists->m_actionTagStringList.empty());
    show(m_actionTaskBut, tasks);
    if (tasks) setLook(m_actionTaskBut, false);
    show(m_actionTaskPanel, false);
}

// Tasks and recommendations share m_actionTaskPanel and differ only in their button, so closing
// either one hides the same panel.
void ActionLists::ShowAntionRecommendPanel() {
    show(m_actionRecommendBut, true);
    setLook(m_actionRecommendBut, true);
    show(m_actionTaskPanel, true);
}

void ActionLists::CloseActionRecommendPanel() {
    const auto* lists = taskLists();
    const bool recommended =
        lists && (!lists->actionRecommendStringList.empty() || !lists->actionRecommendTagStringList.empty());
    show(m_actionRecommendBut, recommended);
    if (recommended) setLook(m_actionRecommendBut, false);
    show(m_actionTaskPanel, false);
}

void ActionLists::OpenHotActionPanel() {
    show(m_listObj, false);
    // false keeps the tag lists hidden, since the hot panel takes the place of the recent one;
    // true would bring them back underneath.
    ClosehistoryActionPanel(false);
    if (auto p = picker()) p->ResetAllCurTag();
    setCaption(child(hotActionButton, "Button/Text"), true);
    show(child(hotActionButton, "Button/Image"), true);
    show(hotActionPanel, true);
    // Items from an earlier opening are shown again without a request. A fetch that built none
    // leaves the list empty, so the next opening tries again.
    if (hotActionObj.empty()) HotActionInit();
}

// normal is true when the user returns to the tags, and false when another panel takes over.
void ActionLists::CloseHotActionPanel(bool normal) {
    if (normal) show(m_listObj, true);
    setCaption(child(hotActionButton, "Button/Text"), false);
    show(child(hotActionButton, "Button/Image"), false);
    show(hotActionPanel, false);
}

void ActionLists::OpenhistoryActionPanel() {
    show(m_listObj, false);
    CloseHotActionPanel(false);
    if (auto p = picker()) p->ResetAllCurTag();
    show(child(historyActionButton, 1), true);
    show(historyActionPanel, true);
    // Fetched even if items are present, so actions used since the last opening can appear.
    HistoryActionInit();
}

void ActionLists::ClosehistoryActionPanel(bool normal) {
    if (normal) show(m_listObj, true);
    show(child(historyActionButton, 1), false);
    show(historyActionPanel, false);
}

void ActionLists::OpenFindActionPanel() {
    // The panel is shown first, so that the field is already active when it receives the focus.
    show(findActionPanel, true);
    if (auto* field = child(findActionPanel, "Tag/InputField")) {
        engine::EventSystem::current().SetSelectedGameObject(field->ref());
        if (auto input = field->GetComponent<engine::InputField>()) input->ActivateInputField();
    }
}

void ActionLists::CloseFindActionPanel() { show(findActionPanel, false); }

void ActionLists::ResetAll() {
    destroyAll(actionTaskObj);
    destroyAll(historyActionObj);
    destroyAll(hotActionObj);
    // The content also holds headlines and group containers, which hotActionObj does not record,
    // so destroying the items alone would leave those behind.
    destroyChildren(hotActionContent);
    m_actionTaskList.clear();
}

}  // namespace avm
