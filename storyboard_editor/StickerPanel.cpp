/*
 * Offers two kinds of faces for the current shot: stickers from a fetched catalogue, as GIF or
 * PNG, and expressions from a list of names. A click becomes a command to the director for the
 * current actor, followed by storeShot. Both sticker handlers share m_lastEmojiObj, so one sticker
 * is selected at a time and switching kind first removes the other kind. The catalogue comes in
 * through init_emoji and setEmojiData, and ResetAll drops it so that it can be fetched again.
 */
#include "storyboard_editor/StickerPanel.h"

#include "engine/core/GameObject.h"
#include "engine/resources/NodeTree.h"
#include "engine/core/Transform.h"
#include "engine/image/Texture2D.h"
#include "engine/resources/Resources.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/common/Singleton.h"
#include "storyboard/PlotDirector.h"
#include "storyboard/RequestData.h"
#include "storyboard/Role.h"
#include "storyboard_editor/PanelUi.h"

namespace avm {

using engine::GameObject;
using engine::Ref;
using namespace panelUi;

namespace {
constexpr const char* kEmojiTemplate = "Prefab/New_UI/EmojiTags";
constexpr const char* kRoleEmojiTemplate = "Prefab/New_UI/RoleEmojiTags";

Ref<EmojiData> emojiOf(const Ref<GameObject>& tag) { return tag ? tag->GetComponent<EmojiData>() : Ref<EmojiData>{}; }

// A shot whose actor has no action yet takes no expression; nothing at all without an actor.
bool shotHasAction() {
    auto editor = Singleton<VideoEditor>::Instance();
    const PlotFrame* frame = editor ? editor->currentActionFrame() : nullptr;
    if (!frame || frame->m_roles.empty()) return false;
    // Only the first role of the frame is looked at.
    if (frame->m_roles.front().action().empty()) {
        warn("请先添加一个动作");
        return false;
    }
    return true;
}
}  // namespace

void StickerPanel::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) {
    m_contentEmoji = context.resolveField(fields, "m_contentEmoji");
    m_contentRoleEmoji = context.resolveField(fields, "m_contentRoleEmoji");
}

void StickerPanel::selectionReset() {
    resetEmojiSelect();
    resetRoleEmojiSelect(true);
}

// Goes further than a new selection, since the sticker catalogue is dropped as well, but leaves
// the character's face alone.
void StickerPanel::storyboardReset() {
    resetRoleEmojiSelect(false);
    ResetAll();
}

void StickerPanel::catalogue(const std::string& kind, const std::string& reply, int type) {
    if (kind == "emoji") setEmojiData(reply, type);
}

// A filled list counts as loaded and stops a second request. After ResetAll, or a reply without
// entries, the next call asks again.
void StickerPanel::init_emoji(int type) {
    if (!m_emojiData.data.empty()) return;
    if (auto requests = Singleton<RequestData>::Instance()) requests->RequestEmojiInfo(type);
}

void StickerPanel::setEmojiData(const std::string& reply, int type) {
    auto data = readReply<emojiJsonData>(reply, "emoji/list");
    // An unreadable reply leaves the present stickers in place.
    if (!data) return;
    m_emojiData = *data;
    // Prepared before the loop because buildEmoji loads its icons under this same folder name.
    makeIconFolder("emoji_icon");
    for (const auto& entry : m_emojiData.data) buildEmoji(entry);
    // Items of both kinds are built whatever the type, then one group is shown: 2 for GIF, 1 for
    // PNG. Any other type hides both.
    for (const auto& go : m_gifEmojiObj) show(go, type == 2);
    for (const auto& go : m_pngEmojiObj) show(go, type == 1);
}

void StickerPanel::buildEmoji(const emojiListDataArry& entry) {
    auto item = instantiate(kEmojiTemplate, m_contentEmoji);
    if (!item) return;
    item->transform().setLocalScale({1, 1, 1});
    item->setName("Emoji" + std::to_string(entry.emojiModelId));
    GameObject* tagObject = child(item, "EmojiTag");
    if (!tagObject) return;
    // The click and the icon callback outlive this call, so they hold a Ref they can test instead
    // of the raw pointer.
    Ref<GameObject> tag = tagObject->ref();
    auto data = tagObject->GetComponent<EmojiData>();
    if (!data) data = tagObject->AddComponent<EmojiData>();
    data->m_name = entry.emojiName.value_or("");
    data->m_emojiModelId = entry.emojiModelId;
    data->m_type = entry.imgType.value_or("");
    Ref<StickerPanel> self(*this);
    // Anything not marked "GIF" is grouped and handled as a PNG.
    const bool gif = data->m_type == "GIF";
    onClick(tagObject, [self, tag, gif] {
        if (!self) return;
        if (gif)
            self->onclick_GIFemoji(tag);
        else
            self->onclick_emoji(tag);
    });
    (gif ? m_gifEmojiObj : m_pngEmojiObj).push_back(item);
    // Only the first image of an entry is used; without one the template's own picture stays.
    if (!entry.imageList.empty() && entry.imageList.front().imageUrl) {
        loadIcon("emoji_icon", *entry.imageList.front().imageUrl, false, [self, tag](Ref<engine::Texture2D> texture) {
            if (!self || !tag) return;
            setTexture(tag.tryGet(), texture);
            if (auto d = tag->GetComponent<EmojiData>()) d->m_curText = texture;
            self->m_emojiTex.push_back(texture);
        });
    }
    m_emojiObj.push_back(item);
}

// Selections are remembered as tags, but the highlight is the tag's sibling "Image", hence the way
// through the parent. m_emojiObj holds the parents, which is why the loops elsewhere look up
// "Image" directly.
void StickerPanel::mark(const Ref<GameObject>& tag, bool on) {
    if (tag && tag->parent()) show(child(tag->parent(), "Image"), on);
}

void StickerPanel::forgetGif() {
    auto d = director();
    if (d && d->Sticker_gif) d->Sticker_gif->SetActive(false);
    // The actor's entry in the frame is blanked before clearunuseGif runs, so that call already
    // finds the actor without a GIF.
    if (d && d->m_curFrame) d->m_curFrame->setActorGifPhoto(actorName(), "");
    if (d) d->clearunuseGif();
}

// Clicks are ignored while the storyboard plays. With PNG 12 selected, a click on GIF 7 clears and
// stores the PNG, then selects "7.gif" and stores again. A click on the selected GIF takes it off
// and ends there.
void StickerPanel::onclick_GIFemoji(const Ref<GameObject>& tag) {
    auto d = director();
    auto data = emojiOf(tag);
    if (!d || !data || d->m_playing) return;
    if (auto last = emojiOf(m_lastEmojiObj); last && last->m_type == "PNG") {
        mark(m_lastEmojiObj, false);
        Clear_emoji();
        storeShot();
    }
    if (m_lastEmojiObj == tag) {
        // Forgotten on removal, so a further click selects the same GIF anew.
        m_lastEmojiObj = {};
        mark(tag, false);
        forgetGif();
        storeShot();
        return;
    }
    for (const auto& go : m_emojiObj) show(child(go, "Image"), false);
    mark(tag, true);
    m_lastEmojiObj = tag;
    CmdU2MPhotoGifSticker cmd;
    cmd.actor = actorName();
    // The GIF command carries the file ending; the PNG command below carries the bare id and adds
    // ".png" only for the statistics.
    cmd.sticker = std::to_string(data->m_emojiModelId) + ".gif";
    d->SetPhotoGifSticker(&cmd);
    storeShot();
    MsgMgr::Statistics("unity_click_express", ExpressStatisticsMsg{cmd.sticker, "GIF"});
}

void StickerPanel::onclick_emoji(const Ref<GameObject>& tag) {
    auto d = director();
    auto data = emojiOf(tag);
    if (!d || !data || d->m_playing) return;
    // Hiding and forgetting the GIF comes first because the PNG command that follows does not
    // remove it, and the shot would keep both.
    if (auto last = emojiOf(m_lastEmojiObj); last && last->m_type == "GIF") {
        mark(m_lastEmojiObj, false);
        forgetGif();
        storeShot();
    }
    if (m_lastEmojiObj == tag) {
        m_lastEmojiObj = {};
        mark(tag, false);
        Clear_emoji();
        storeShot();
        return;
    }
    for (const auto& go : m_emojiObj) show(child(go, "Image"), false);
    mark(tag, true);
    m_lastEmojiObj = tag;
    CmdU2MPhotoSticker cmd;
    cmd.actor = actorName();
    cmd.sticker = std::to_string(data->m_emojiModelId);
    d->SetPhotoSticker(&cmd);
    storeShot();
    MsgMgr::Statistics("unity_click_express", ExpressStatisticsMsg{cmd.sticker + ".png", "PNG"});
}

// A PNG is removed by setting the sticker "Empty_emoji" in its place. Storing the shot is left to
// the caller.
void StickerPanel::Clear_emoji() {
    auto d = director();
    if (!d) return;
    CmdU2MPhotoSticker cmd;
    cmd.actor = actorName();
    cmd.sticker = "Empty_emoji";
    d->SetPhotoSticker(&cmd);
}

// Touches the highlights only; the sticker in the frame stays.
void StickerPanel::resetEmojiSelect() {
    for (const auto& go : m_emojiObj) show(child(go, "Image"), false);
    m_lastEmojiObj = {};
}

void StickerPanel::initRoleEmoji(const std::vector<std::string>& emojis) {
    m_roleEmojiData = emojis;
    // The old items and every Ref to them go before the empty check, so an empty list leaves an
    // empty panel with no selection.
    destroyChildren(m_contentRoleEmoji);
    m_roleEmojiObj.clear();
    m_lastRoleEmojiObj = {};
    if (emojis.empty()) return;
    Ref<StickerPanel> self(*this);
    for (const auto& name : emojis) {
        auto item = instantiate(kRoleEmojiTemplate, m_contentRoleEmoji);
        // Stopping here also protects the end of the method: reaching it means every name produced
        // an item, so front() exists.
        if (!item) return;
        item->setName("RoleEmoji_" + name);
        auto picture = engine::Resources::Load<engine::Texture2D>("Prefab/Image/RoleEmoji/" + name);
        setTexture(child(item, "EmojiTag"), picture);
        setText(child(item, "Text"), name);
        auto data = item->GetComponent<RoleEmojiData>();
        if (!data) data = item->AddComponent<RoleEmojiData>();
        data->m_name = name;
        data->m_curText = picture;
        onClick(child(item, 2), [self, item] {
            if (self) self->onclick_roleEmoji(item);
        });
        m_roleEmojiObj.push_back(item);
    }
    // The first expression is highlighted as the default, but no command is sent, so the frame is
    // unchanged.
    show(child(m_roleEmojiObj.front(), 1), true);
    m_lastRoleEmojiObj = m_roleEmojiObj.front();
}

void StickerPanel::onclick_roleEmoji(const Ref<GameObject>& item) {
    auto d = director();
    auto data = item ? item->GetComponent<RoleEmojiData>() : Ref<RoleEmojiData>{};
    // shotHasAction is tested last because it can show a warning, which should appear only when
    // the click could otherwise work.
    if (!d || !data || !shotHasAction()) return;
    MsgMgr::Statistics("unity_click_express", ExpressStatisticsMsg{data->m_name, "角色表情"});
    // Hiding comes before showing, so clicking the selected expression again keeps its mark and
    // applies it anew. Unlike stickers, expressions do not toggle off.
    show(child(m_lastRoleEmojiObj, 1), false);
    show(child(item, 1), true);
    m_lastRoleEmojiObj = item;
    CmdU2MMorph cmd;
    cmd.actor = actorName();
    cmd.morph = data->m_name;
    cmd.speed = 1;
    d->setCurFrameActorMorph(&cmd);
    storeShot();
}

void StickerPanel::resetRoleEmojiSelect(bool resetRole) {
    // The frame keeps its expression either way; a selection also gives the character its plain face back.
    show(child(m_lastRoleEmojiObj, 1), false);
    if (!resetRole) return;
    if (auto role = Role::Instance()) role->playMorph("正常", 1);
}

void StickerPanel::ResetAll() {
    // Has to precede destroyAll, as it walks the items to hide their highlights.
    resetEmojiSelect();
    destroyAll(m_emojiObj);
    // These two lists hold the same items that m_emojiObj held, so they are only emptied, not
    // destroyed a second time.
    m_gifEmojiObj.clear();
    m_pngEmojiObj.clear();
    m_emojiData.data.clear();
    m_emojiTex.clear();
}

}  // namespace avm
