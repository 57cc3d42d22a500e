#pragma once
// What the director calls of the habitual-expression editor, a panel of the face editor's library above this
// one. The panel's component implements it; the director finds it on the "EmojiSetPanel" object.
#include <string>

namespace avm {

class EmojiSetPanelHooks {
public:
    virtual ~EmojiSetPanelHooks() = default;
    // Takes the expressions of the avatar description text, marks the slots and shows their count.
    virtual void SetEmojiSetItemButtomType(const std::string& roleAvatarDataJson) = 0;
};

}  // namespace avm
