/*
 * Builds the prop tabs and items, keeps one item selected, and carries that selection into the
 * shot, the actor and the sheet's prop button. Start reads the history, which InitPropList needs
 * for its automatic choice through ComparePropList. Taps and automatic choices both go through
 * select, which changes the shot at once, while the prop is attached later, when its load arrives.
 * m_lastPropObj links the two steps: a load started by a choice is used only if that item is still
 * selected. ShowPropPlane takes the snapshot that ClosePropPlane2 restores.
 */
#include "storyboard_editor/PropPanel.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/NodeTree.h"
#include "engine/fs/File.h"
#include "engine/time/WallClock.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "storyboard/PlotDirector.h"
#include "storyboard/Role.h"
#include "storyboard_editor/PanelUi.h"

namespace avm {

using engine::GameObject;
using engine::Ref;
using namespace panelUi;

namespace {
// Four tabs fit; from the fifth on the row scrolls.
constexpr int kMoreTabsThanFit = 4;

void tabLook(GameObject* tab, bool selected) {
    setCaption(child(tab, 0), selected);
    show(child(tab, 1), selected);
}

// The selected or normal frames of a prop item, and optionally its label colour.
void itemFrames(GameObject* item, bool selected) {
    show(child(item, 0), selected);
    show(child(item, 1), !selected);
}
void itemLook(GameObject* item, bool selected) {
    itemFrames(item, selected);
    setColour(child(item, 2), selected ? "#272E36" : "#AFB7C5");
}

Ref<PropData> dataOf(const Ref<GameObject>& item) { return item ? item->GetComponent<PropData>() : Ref<PropData>{}; }

void setFrameProp(const std::string& id, engine::Vector3 pos, engine::Vector3 rot, int mount, float scale) {
    auto d = director();
    if (d && d->m_curFrame) d->m_curFrame->setProp(actorName(), id, pos, rot, mount, scale);
}

// Loads the prop and hands it to `arrived` while `still` holds.
void loadProp(const std::string& id, std::function<bool()> still, std::function<void(Ref<GameObject>)> arrived) {
    auto pool = Singleton<PoolManger>::Instance();
    if (!pool) return;
    pool->LoadProp(id, [still = std::move(still), arrived = std::move(arrived)](const std::string&, Ref<GameObject> prop) {
        // Asked on arrival, right before arrived, so arrived may rely on what still tested, as
        // onclick_prop does with self. A failed load ends here without a call.
        if (prop && still()) arrived(prop);
    });
}

engine::DateTime now() { return engine::Engine::current().wallClock().now(); }
}  // namespace

void PropPanel::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) {
    m_contentPropMenu = context.resolveField(fields, "m_contentPropMenu");
    m_contentProp = context.resolveField(fields, "m_contentProp");
    _PropSaveBut = context.resolveField(fields, "_PropSaveBut");
    confirmButton = context.resolveField(fields, "confirmButton");
    cancelButton = context.resolveField(fields, "cancelButton");
}

void PropPanel::Start() {
    Ref<PropPanel> self(*this);
    onClick(confirmButton.tryGet(), [self] {
        if (self) self->ClosePropPlane1();
    });
    onClick(cancelButton.tryGet(), [self] {
        if (self) self->ClosePropPlane2();
    });
    InitPropConfig();
}

// ---- history ----

std::string PropPanel::configPath() const {
    auto pool = Singleton<PoolManger>::Instance();
    return pool ? pool->getLocalStreamDir() + "PropConfig" : std::string();
}

// Leaves the history empty without a pool, for a new or empty file, and for text that readReply
// cannot read; the panel works on without it.
void PropPanel::InitPropConfig() {
    propRecord.clear();
    const std::string path = configPath();
    if (path.empty()) return;
    engine::File::createDirectory(path.substr(0, path.rfind('/')));
    if (!engine::File::exists(path)) {
        engine::File::writeAllText(path, "");
        return;
    }
    // The reader drops the byte-order mark the writer puts first. A file that is not a list is replaced at the
    // next write.
    const auto text = engine::File::readAllText(path);
    if (!text || text->empty()) return;
    if (auto records = readReply<std::vector<PropRecord>>(*text, "PropConfig")) propRecord = std::move(*records);
}

std::string PropPanel::GetPropConfig(const std::string& category) const {
    for (const auto& r : propRecord)
        if (r.categoryName == category) return r.itemModelId;
    return {};
}

// Keeps one entry per category: choosing prop "7" after "3" in the same category overwrites id and
// time instead of adding a second record. The file is unchanged until WritePropConfig.
void PropPanel::AddPropConfig(const std::string& category, const std::string& id) {
    for (auto& r : propRecord) {
        if (r.categoryName != category) continue;
        r.itemModelId = id;
        r.time = now();
        return;
    }
    propRecord.push_back({category, id, now()});
}

void PropPanel::WritePropConfig() {
    const std::string path = configPath();
    if (path.empty()) return;
    if (!engine::File::writeAllTextWithBom(path, JsonTool::Serialize(propRecord)))
        engine::Log::error("PropConfig: the prop history could not be written");
}

// Picks the candidate whose category has the newest record: with A used at 10:00 and B at 10:05,
// B's candidate wins. Ids are not compared here, because InitPropList has matched them for all but
// the fallback it appends for propType 2.
void PropPanel::ComparePropList(const std::vector<PropDataListTemp>& candidates, int propType) {
    const std::int64_t since = engine::DateTime::fromLocal(2000, 1, 1, 0, 0, 0, 0, 0).localTicks();
    std::int64_t best = since;
    const PropDataListTemp* chosen = nullptr;
    for (const auto& candidate : candidates) {
        for (const auto& r : propRecord) {
            // The strict comparison keeps the earlier candidate on equal times, so a remembered
            // prop wins over the fallback of the same category, which stands later in the list.
            if (r.categoryName == candidate.categoryName && best < r.time.localTicks()) {
                best = r.time.localTicks();
                chosen = &candidate;
            }
        }
    }
    // Without a usable record for the candidates' categories, propType 2 still gets a prop; other
    // types stay without one.
    if (!chosen && propType == 2 && !candidates.empty()) chosen = &candidates.front();
    if (!chosen || !chosen->gb) return;
    const Ref<GameObject> item = chosen->gb;
    if (!select(item)) return;
    auto data = dataOf(item);
    Ref<PropPanel> self(*this);
    // Unlike a tap, an automatic choice does not call AddPropConfig, so the record keeps its old
    // time.
    loadProp(data->id, [self, item] { return self && self->m_lastPropObj == item; }, [data](Ref<GameObject> prop) {
        if (auto role = panelUi::actor(); role && data)
            role->AddProp(prop, data->mount, data->pos, data->rot, data->scale, data->propType);
    });
}

// ---- panel ----

void PropPanel::InitPropList(const std::vector<ActionPropIdMesData3>& data, int propType) {
    // Expects empty containers: without ClearPropList before a second call, new items would join
    // the old ones, and propDatas.front() below would be an old entry.
    makeIconFolder("prop_icon");
    if (data.empty()) return;
    Ref<PropPanel> self(*this);
    std::vector<PropDataListTemp> candidates;
    for (const auto& entry : data) {
        const std::string category = entry.categoryName.value_or("");
        // The first entry of a category creates its tab, so tabs follow the order of the data, not
        // the sorted order of propObj.
        if (!propObj.count(category)) {
            auto tab = instantiate("Prefab/New_UI/PropTag", m_contentPropMenu);
            if (!tab) return;
            tab->setName("PropTag_" + category);
            // The caption doubles as the key into propObj: onclick_tab reads it back to find the
            // tab's items, so it must stay equal to the category.
            setText(child(tab, 0), category);
            show(child(tab, 1), false);
            onClick(tab.tryGet(), [self, tab] {
                if (self) self->onclick_tab(tab);
            });
            propMenuObj.push_back(tab);
            propObj[category] = {};
        }
        auto item = instantiate("Prefab/New_UI/PropItem", m_contentProp);
        if (!item) return;
        const std::string id = entry.itemModelId.value_or("");
        item->setName("Prop" + id);
        auto prop = item->GetComponent<PropData>();
        if (!prop) prop = item->AddComponent<PropData>();
        prop->id = id;
        prop->propName = entry.itemName.value_or("");
        prop->nameType = category;
        prop->pos = {entry.positionX, entry.positionY, entry.positionZ};
        prop->rot = {entry.rotationX, entry.rotationY, entry.rotationZ};
        prop->propType = entry.itemMoveType;
        prop->scale = entry.propScale;
        prop->imageUrl = entry.propUrl.value_or("");
        prop->mount = entry.propMount;
        setText(child(item, 2), prop->propName);
        propDatas.push_back(prop);
        loadIcon("prop_icon", prop->imageUrl, true, [item](Ref<engine::Texture2D> texture) {
            if (item) setTexture(child(item, 3), texture);
        });
        show(child(item, 4), false);
        // iconType counts from 1: 3 shows child 2 of child 5, while 0 or less shows none. A number
        // beyond the children gives a null child, which show ignores.
        if (entry.iconType > 0) show(child(child(item, 5), entry.iconType - 1), true);
        onClick(child(item, 3), [self, item] {
            if (self) self->onclick_prop(item);
        });
        show(item, false);
        propObj[category].push_back(item);
        // Only an item whose id equals its category's record becomes a candidate, so a remembered
        // prop that is absent from this list adds none.
        const std::string last = GetPropConfig(category);
        if (!last.empty() && last == id) candidates.push_back({category, prop, item});
    }
    // The first category's first prop goes in last, so a prop can be chosen even without history.
    if (propType == 2) {
        const std::string first = data.front().categoryName.value_or("");
        candidates.push_back({first, propDatas.front(), propObj[first].front()});
    }
    if (!candidates.empty()) ComparePropList(candidates, propType);
    if (!propMenuObj.empty()) {
        // The first tab opens even if the automatic choice lies in another category; that item is
        // then selected but hidden.
        const auto& tab = propMenuObj.front();
        tabLook(tab.tryGet(), true);
        m_lastPropMenuObj = tab;
        for (const auto& item : propObj[textOf(child(tab, 0))]) show(item, true);
    }
    if (m_contentPropMenu) {
        auto fitter = m_contentPropMenu->GetComponent<engine::ContentSizeFitter>();
        const bool scrolls = static_cast<int>(propMenuObj.size()) > kMoreTabsThanFit;
        if (fitter)
            fitter->horizontalFit = scrolls ? engine::ContentSizeFitter::FitMode::PreferredSize
                                            : engine::ContentSizeFitter::FitMode::Unconstrained;
        // A row that fits gets its left and right offsets set to 0, so no scrolled position
        // remains; the vertical offsets stay.
        if (auto rect = m_contentPropMenu->GetComponent<engine::RectTransform>(); rect && !scrolls) {
            rect->setOffsetMin({0, rect->offsetMin().y});
            rect->setOffsetMax({0, rect->offsetMax().y});
        }
    }
}

void PropPanel::ClearPropList() {
    m_lastPropMenuObj = {};
    m_lastPropObj = {};
    destroyAll(propMenuObj);
    for (auto& [category, items] : propObj) destroyAll(items);
    propObj.clear();
    propDatas.clear();
}

// Switches only what is visible. The selected prop stays selected, even when its tab is no longer
// the open one.
void PropPanel::onclick_tab(const Ref<GameObject>& tab) {
    if (!tab || tab == m_lastPropMenuObj) return;
    if (m_lastPropMenuObj) {
        tabLook(m_lastPropMenuObj.tryGet(), false);
        for (const auto& item : propObj[textOf(child(m_lastPropMenuObj, 0))]) show(item, false);
    }
    tabLook(tab.tryGet(), true);
    for (const auto& item : propObj[textOf(child(tab, 0))]) show(item, true);
    m_lastPropMenuObj = tab;
}

bool PropPanel::select(const Ref<GameObject>& item) {
    show(_PropSaveBut, false);
    if (m_lastPropObj) {
        itemLook(m_lastPropObj.tryGet(), false);
        if (auto role = panelUi::actor()) role->RemoveProp();
        if (m_lastPropObj == item) {
            m_lastPropObj = {};
            // Writes the state without a prop: an empty id at scale 1, the same values as
            // PropDataTemp's defaults.
            setFrameProp("", {}, {}, 0, 1);
            propButton(1);
            storeShot();
            return false;
        }
    }
    auto data = dataOf(item);
    if (!data) return false;
    itemLook(item.tryGet(), true);
    // Set before the caller starts the load, since the load's still test compares against it.
    m_lastPropObj = item;
    setFrameProp(data->id, data->pos, data->rot, data->mount, data->scale);
    propButton(2);
    storeShot();
    return true;
}

void PropPanel::onclick_prop(const Ref<GameObject>& item) {
    if (!select(item)) return;
    auto data = dataOf(item);
    Ref<PropPanel> self(*this);
    // A prop that arrives after the user chose another (or none) is not attached nor remembered.
    loadProp(data->id, [self, item] { return self && self->m_lastPropObj == item; }, [self, data](Ref<GameObject> prop) {
        if (auto role = panelUi::actor())
            role->AddProp(prop, data->mount, data->pos, data->rot, data->scale, data->propType);
        if (auto d = director()) d->ResetAnim();
        // Recorded on arrival, so a prop that failed to load or was replaced meanwhile does not
        // enter the history.
        self->AddPropConfig(data->nameType, data->id);
    });
}

// Takes the snapshot for a cancel. Without a prop in the shot it holds the defaults, whose empty
// id makes ClosePropPlane2 remove the prop instead of loading one.
void PropPanel::ShowPropPlane() {
    auto d = director();
    const RoleInfo* shot = d && d->m_curFrame ? d->m_curFrame->getProp(actorName()) : nullptr;
    show(_PropSaveBut, !shot);
    showPropTempData = shot ? PropDataTemp{shot->m_propID.value_or(""), shot->m_propPos, shot->m_propRot,
                                           shot->m_isSupportProps, shot->m_propMount, shot->m_propScale}
                            : PropDataTemp{};
    doneButton("0", "");
}

// Confirming writes nothing to the shot, because select has already put the choice there and
// stored it.
void PropPanel::ClosePropPlane1() {
    actionTab();
    doneButton("1", "确定");
}

// Undoes the choices made since ShowPropPlane: the snapshot goes back into the shot first, then
// the actor and the item frames follow it.
void PropPanel::ClosePropPlane2() {
    actionTab();
    doneButton("1", "确定");
    // A copy, so the load's callback does not depend on the member, which the next ShowPropPlane
    // overwrites.
    const PropDataTemp snapshot = showPropTempData;
    setFrameProp(snapshot.id, snapshot.pos, snapshot.rot, snapshot.mount, snapshot.scale);
    storeShot();
    propButton(snapshot.id.empty() ? 1 : 2);
    if (snapshot.id.empty()) {
        if (auto role = panelUi::actor()) role->RemoveProp();
        if (m_lastPropObj) itemFrames(m_lastPropObj.tryGet(), false);
        m_lastPropObj = {};
    } else {
        loadProp(snapshot.id, [] { return true; }, [snapshot](Ref<GameObject> prop) {
            if (auto role = panelUi::actor())
                role->AddProp(prop, snapshot.mount, snapshot.pos, snapshot.rot, snapshot.scale, snapshot.propType);
            if (auto d = director()) d->ResetAnim();
        });
        for (const auto& [category, items] : propObj) {
            for (const auto& item : items) {
                auto data = dataOf(item);
                if (!data || data->id != snapshot.id) continue;
                // Off before on: if this item is already the selected one, it still ends with its
                // selected frame.
                if (m_lastPropObj) itemFrames(m_lastPropObj.tryGet(), false);
                itemFrames(item.tryGet(), true);
                m_lastPropObj = item;
            }
        }
    }
    doneButton("1", "确定");
}

}  // namespace avm
