#pragma once
// The sticker and role-expression lists of the storyboard editor (Singleton<StickerPanel>). A sticker (a still
// picture or an animated GIF from the web catalogue, icons cached in "emoji_icon/") goes over the actor's head;
// an expression comes from the character's own list. A shot carries at most one sticker: choosing one kind
// removes the other, and choosing the chosen sticker again takes it back. Every choice is written into the
// director's current frame and stored on the shot.
//
//   panel->setEmojiData(replyText, 2);         // builds the buttons, shows the animated ones
//   panel->initRoleEmoji({"正常", "开心"});     // the first expression counts as chosen
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/image/Texture2D.h"
#include "storyboard_editor/ChoiceRecords.h"
#include "storyboard_editor/VideoEditor.h"

namespace avm {

// On a sticker button ("EmojiTag").
class EmojiData : public engine::Behaviour {
public:
    engine::Ref<engine::Texture2D> m_curText;
    std::string m_name;
    std::string m_type;  // the catalogue's imgType
    std::int64_t m_emojiModelId = 0;
};

// On an expression item.
class RoleEmojiData : public engine::Behaviour {
public:
    engine::Ref<engine::Texture2D> m_curText;
    std::string m_name;
    std::int64_t m_emojiModelId = 0;
};

class StickerPanel : public engine::Behaviour, public EditorPanel {
public:
    engine::Ref<engine::GameObject> m_contentRoleEmoji;  // (scene)
    std::vector<std::string> m_roleEmojiData;
    std::vector<engine::Ref<engine::GameObject>> m_roleEmojiObj;
    engine::Ref<engine::GameObject> m_lastRoleEmojiObj;
    engine::Ref<engine::GameObject> m_contentEmoji;  // (scene)
    emojiJsonData m_emojiData;
    std::vector<engine::Ref<engine::GameObject>> m_emojiObj;     // the instances
    std::vector<engine::Ref<engine::GameObject>> m_gifEmojiObj;  // animated ones
    std::vector<engine::Ref<engine::GameObject>> m_pngEmojiObj;  // still ones
    engine::Ref<engine::GameObject> m_lastEmojiObj;              // the chosen "EmojiTag"
    std::vector<engine::Ref<engine::Texture2D>> m_emojiTex;

    void readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) override;

    // ---- the editor core's calls ----
    void selectionReset() override;
    void storyboardReset() override;
    void catalogue(const std::string& kind, const std::string& reply, int type) override;
    void roleEmojis(const std::vector<std::string>& emojis) override { initRoleEmoji(emojis); }
    // The sticker tabs ask for the catalogue while none has arrived.
    void tabOpened(const std::string& tab) override {
        if (tab == "gifEmoji") init_emoji(2);
        if (tab == "pngEmoji") init_emoji(1);
    }

    // Asks for the catalogue while none has arrived (the sticker tabs: 2 animated, 1 still).
    void init_emoji(int type);
    // The catalogue reply: builds the buttons, then shows only the animated (2) or the still (1) ones.
    void setEmojiData(const std::string& reply, int type);
    void onclick_GIFemoji(const engine::Ref<engine::GameObject>& tag);
    void onclick_emoji(const engine::Ref<engine::GameObject>& tag);
    void Clear_emoji();
    // Hides every sticker's mark and forgets the choice, so that a click on another shot chooses anew.
    void resetEmojiSelect();
    void initRoleEmoji(const std::vector<std::string>& emojis);
    void onclick_roleEmoji(const engine::Ref<engine::GameObject>& item);
    // Hides the last expression's mark; with resetRole the character shows "正常" again.
    void resetRoleEmojiSelect(bool resetRole);
    // The storyboard reset's share: the sticker buttons and their textures go.
    void ResetAll();

private:
    void buildEmoji(const emojiListDataArry& entry);
    static void mark(const engine::Ref<engine::GameObject>& tag, bool on);
    void forgetGif();
};

}  // namespace avm
