#pragma once
// The habitual-expression editor panel. The director shows and hides it; it marks the expression slots the
// character has set and shows their count.
#include <map>
#include <string>
#include <vector>

#include "avatar/AvatarRecords.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace avm {

class EmojiSetPanelView : public engine::Behaviour {
public:
    // The expression-slot buttons by key 0 to 22; child 1 of a button is its "not set" look.
    std::vector<engine::Ref<engine::GameObject>> emojiSetItemButtoms;
    engine::Ref<engine::Text> EmojiSetTagText;
    std::map<int, std::vector<ModuleBlendShape>> setEmojis;

    // Reads the character's user-set expressions, marks their slots, shows the count and turns the camera to
    // the head.
    void SetEmojiSetItemButtomType(const std::string& roleAvatarDataJson);

    void readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) override;
};

}  // namespace avm
