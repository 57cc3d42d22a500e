#pragma once
// The habitual-expression editor (business type "50"): 23 expression slots; opening one shows its expression on
// the character and edits a working set of the expressions (kept apart from the avatar description) with the
// strength of the built-in expression, a blush toggle and three slider groups. Back and Recover return to the
// snapshot taken at the opening; Save stores the slot in the description and posts every set expression.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "avatar/AvatarRecords.h"
#include "avatar_editor/EmojiSetPanelHooks.h"
#include "avatar_editor_face/FacePanelKit.h"

namespace avm {

class EmojiSetPanelView : public FacePanelKit, public EmojiSetPanelHooks {
public:
    using EmojiSet = std::map<int, std::vector<ModuleBlendShape>>;

    std::optional<EmojiSet> setEmojis;  // the working set; absent until the description has one
    std::string setEmojisJson;         // the snapshot taken when a slot opens
    int NowEmojiIndex = 0;

    void Start() override;  // InitEmojiSetPanel
    void SetEmojiSetItemButtomType(const std::string& roleAvatarDataJson) override;
    void SetEmojiSetItemButtomType();
    void AddRoleSetEmoji(int emojiId, const std::string& blendShapeName, int blendShapeIndex, float value,
                         int interval);

    void OpenSlot(int slot);
    void ShowSystemSlider();
    void CloseSystemSlider();
    void ChangeEmojiFaceButtonOpen();
    void ChangeEmojiFaceButtonClose();
    void EmojiSetingPanelBack();
    void RecoverEmojiSeting();
    void EmojiSetingPanelSave();
    void CloseSetPanels();

private:
    engine::Ref<engine::GameObject> slotButton(int slot) const;
    void restoreSnapshot();
    void setBlush(bool on);
    void bindSystemSlider();
    void bindGroupButton(const char* slider, const std::string& key, const std::string& button, int index);
    void bindShapeButton(const char* slider, const char* key, const char* button, int index, int interval);
};

}  // namespace avm
