/*
 * Turns the avatar description text into slot marks and a count label. readFields fills the button
 * list and the label that SetEmojiSetItemButtomType later writes to, and the parsed map stays in
 * setEmojis until the next call clears it.
 */
#include "avatar_editor/EmojiSetPanelView.h"

#include <nlohmann/json.hpp>

#include "avatar_editor/AvatarCanvasDirector.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/NodeTree.h"
#include "engine/ui/Text.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"

namespace avm {

namespace {
constexpr int kSlots = 23;  // keys 0 to 22
}

void EmojiSetPanelView::SetEmojiSetItemButtomType(const std::string& roleAvatarDataJson) {
    // Cleared before parsing, so text that does not parse leaves an empty map and the label shows
    // 0 instead of the previous character's count.
    setEmojis.clear();
    try {
        if (auto data = JsonTool::Deserialize<RoleAvatarData>(roleAvatarDataJson)) setEmojis = data->setEmojis;
    } catch (const std::exception& e) {
        engine::Log::warning(std::string("SetEmojiSetItemButtomType: ") + e.what());
    }
    int count = 0;
    if (!setEmojis.empty()) {
        for (int key = 0; key < kSlots; ++key) {
            const bool set = setEmojis.count(key) != 0;
            if (set) ++count;
            // Counting goes on past the end of the button list: with 20 buttons and keys 3 and 21
            // set, the count is 2 but only slot 3 is marked.
            if (key >= static_cast<int>(emojiSetItemButtoms.size())) continue;
            const auto& button = emojiSetItemButtoms[key];
            if (button && button->transform().childCount() > 1)
                button->transform().GetChild(1).gameObject().SetActive(!set);
        }
    }
    if (EmojiSetTagText)
        EmojiSetTagText->setText("已设定习惯表情 <color=#EEB606>" + std::to_string(count) + "/22</color>");
    if (auto director = Singleton<AvatarCanvasDirector>::Instance()) director->MoveCamera(SceneBCameraEnum::Head);
}

void EmojiSetPanelView::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) {
    if (fields.contains("emojiSetItemButtoms"))
        for (const auto& path : fields["emojiSetItemButtoms"])
            emojiSetItemButtoms.push_back(context.resolve(path.get<std::string>()));
    if (fields.contains("EmojiSetTagText"))
        EmojiSetTagText = context.resolve(fields["EmojiSetTagText"].get<std::string>())->GetComponent<engine::Text>();
}

}  // namespace avm
