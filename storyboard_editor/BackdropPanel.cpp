/*
 * Builds the foreground and background lists from the web catalogue's replies and plays the chosen
 * entry's GIF in the current shot. Opening a tab requests its list while that is empty; the reply
 * comes in through catalogue, is kept as text and goes to build, which makes one item per entry. A
 * tap leads to choose, which sets or takes back the GIF and stores the shot. Both lists run
 * through the same code, told apart by Kind, but each has its own container, items and chosen
 * item, so a foreground and a background can be chosen at the same time.
 */
#include "storyboard_editor/BackdropPanel.h"

#include "engine/core/GameObject.h"
#include "engine/resources/NodeTree.h"
#include "engine/resources/Resources.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/common/Singleton.h"
#include "storyboard/CameraController.h"
#include "storyboard/PlotDirector.h"
#include "storyboard/RequestData.h"
#include "storyboard_editor/ChoiceRecords.h"
#include "storyboard_editor/PanelUi.h"

namespace avm {

using engine::GameObject;
using engine::Ref;
using namespace panelUi;

namespace {

// The shape common to both replies, which lets build work without knowing which record an entry
// came from.
struct Entry {
    std::string content;
    std::int64_t id = 0;
};

// The entries of a foreground or background reply; a reply without its list has none.
template <class Reply>
std::vector<Entry> entriesOf(const std::string& reply, const char* what) {
    // Stays empty when the reply cannot be read, so build then leaves an empty list.
    std::vector<Entry> entries;
    if (auto data = readReply<Reply>(reply, what)) {
        for (const auto& e : data->data) {
            // Decided at compile time by the record's field: entries with foreGroundId use it, the
            // others must have backGroundId. An entry without content is kept under an empty name.
            if constexpr (requires { e.foreGroundId; })
                entries.push_back({e.content.value_or(""), e.foreGroundId});
            else
                entries.push_back({e.content.value_or(""), e.backGroundId});
        }
    }
    return entries;
}

// An item carries one of the two data components, depending on the list it was built for; an item
// with neither gives an empty name.
std::string nameOf(const Ref<GameObject>& item) {
    if (!item) return {};
    if (auto f = item->GetComponent<ForeGroundData>()) return f->m_name;
    if (auto b = item->GetComponent<BackGroudData>()) return b->m_name;
    return {};
}

}  // namespace

void BackdropPanel::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) {
    m_contentForeground = context.resolveField(fields, "m_contentForeground");
    m_contentBackGround = context.resolveField(fields, "m_contentBackGround");
}

// Kinds other than these two are ignored, since every panel may be handed replies meant for
// another.
void BackdropPanel::catalogue(const std::string& kind, const std::string& reply, int) {
    if (kind == "foreground") initForeGround(reply);
    if (kind == "background") initBackGroud(reply);
}

// The built items serve as the "already loaded" flag. A reply without entries leaves the list
// empty, so the next opening of the tab asks again.
void BackdropPanel::init_foreGround() {
    if (!m_foregroundObj.empty()) return;
    if (auto requests = Singleton<RequestData>::Instance()) requests->RequestforeGroundInfo();
}

void BackdropPanel::init_backGroud() {
    if (!m_backGroundObj.empty()) return;
    if (auto requests = Singleton<RequestData>::Instance()) requests->RequestbackGroundInfo();
}

void BackdropPanel::initForeGround(const std::string& reply) {
    m_foregroundData = reply;
    build(Kind::Fore, reply);
}

void BackdropPanel::initBackGroud(const std::string& reply) {
    m_backGroundData = reply;
    build(Kind::Back, reply);
}

// Rebuilds one list from nothing. The chosen item is forgotten together with the destroyed items,
// as it would otherwise refer to one of them; the other list is not touched.
void BackdropPanel::build(Kind kind, const std::string& reply) {
    const bool fore = kind == Kind::Fore;
    auto& content = fore ? m_contentForeground : m_contentBackGround;
    auto& objects = fore ? m_foregroundObj : m_backGroundObj;
    destroyChildren(content);
    objects.clear();
    (fore ? m_lastforegroundObj : m_lastbackGroundObj) = {};
    const auto entries = fore ? entriesOf<foregroundJsonData>(reply, "foreGround/list")
                              : entriesOf<backgroudJsonData>(reply, "backGround/list");
    // The tap handlers below outlive this call, so they hold their own reference to the panel and
    // test it before use.
    Ref<BackdropPanel> self(*this);
    for (const auto& entry : entries) {
        auto item = instantiate(fore ? "Prefab/New_UI/ForeGroundTags" : "Prefab/New_UI/BackGroudTags", content);
        // Ends the whole build, not just this entry; items made so far stay in the list.
        if (!item) return;
        // For a foreground entry with content "rain" the item is named "ForeGround_rain" and its
        // picture is loaded from "Prefab/Image/ForeGround/rain".
        item->setName((fore ? "ForeGround_" : "BackGround_") + entry.content);
        auto picture = engine::Resources::Load<engine::Texture2D>(
            (fore ? "Prefab/Image/ForeGround/" : "Prefab/Image/BackGround/") + entry.content);
        setTexture(child(item, "PictureTag"), picture);
        if (fore) {
            // nameOf reads this component when the item is tapped, so m_name must stay the bare
            // content without ".gif".
            auto data = item->AddComponent<ForeGroundData>();
            data->m_name = entry.content;
            data->m_foreGroundId = entry.id;
            data->m_curText = picture;
        } else {
            auto data = item->AddComponent<BackGroudData>();
            data->m_name = entry.content;
            data->m_backGroudId = entry.id;
            data->m_curText = picture;
        }
        // Child 2 takes the tap; child 1 is the mark that choose shows and hides.
        onClick(child(item, 2), [self, item, kind] {
            if (self) self->choose(kind, item);
        });
        objects.push_back(item);
    }
}

void BackdropPanel::onclick_foreGround(const Ref<GameObject>& item) { choose(Kind::Fore, item); }
void BackdropPanel::onclick_backGroud(const Ref<GameObject>& item) { choose(Kind::Back, item); }

// Works as a switch: a new item replaces the chosen one of its kind, and the chosen item tapped
// again is taken back.
void BackdropPanel::choose(Kind kind, const Ref<GameObject>& item) {
    const bool fore = kind == Kind::Fore;
    auto d = director();
    if (!d || !item) return;
    if (!fore) {
        // Done before the test for a second tap, so taking a background back closes a running post
        // effect too. Foregrounds leave it running.
        if (auto camera = PlotDirector::rig(); camera && camera->GetPostprofileRuning()) camera->ClosePostpro();
    }
    // A reference to the member itself, so the assignments below change what the panel remembers.
    auto& last = fore ? m_lastforegroundObj : m_lastbackGroundObj;
    if (last) {
        show(child(last, 1), false);
        // Without a current frame there is nothing to clear, and a second tap runs on below like a
        // new choice. Otherwise the name is cleared first, then readyScene runs, and the shot is
        // stored last.
        if (last == item && d->m_curFrame) {
            (fore ? d->m_curFrame->m_forgif : d->m_curFrame->m_backgif).clear();
            d->readyScene();
            last = {};
            storeShot();
            return;
        }
    }
    show(child(item, 1), true);
    last = item;
    const std::string gif = nameOf(item) + ".gif";
    if (fore) {
        CmdU2MGifForeground cmd;
        cmd.gifname = gif;
        cmd.play = true;
        d->setCurFrameGifForeground(&cmd);
    } else {
        CmdU2MGifBackground cmd;
        cmd.gifname = gif;
        cmd.play = true;
        d->setCurFrameGifBackground(&cmd);
    }
    // Stored after the command, so that the shot includes the new GIF.
    storeShot();
    MsgMgr::Statistics("unity_click_process", ProcessStatisticsMsg{gif, fore ? "前景" : "背景"});
}

void BackdropPanel::resetGroudSelect() {
    // Loops over the members' addresses, as copies of the references would leave the panel still
    // remembering its items.
    for (auto* last : {&m_lastforegroundObj, &m_lastbackGroundObj}) {
        if (*last) show(child(*last, 1), false);
        *last = {};
    }
}

}  // namespace avm
