#pragma once
// What the clothing colour setting panel and its twin share: one row per colour and outline that an item's
// material records allow to change, preset swatches and the free-colour picker for the chosen row, every change
// written at once into the item's own records and put on the character, and the save to the web API. The two
// differ only in how the item is put on the character (ApplyItem).
//
// Pages: the setting page (rows) -> the swatch page (a row chosen) -> the free-colour page; back buttons return
// one page, the setting page's back closes the panel and removes its rows. Swatches stay for the scene.
#include <string>
#include <vector>

#include "avatar/AvatarRecords.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/image/Texture2D.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace avm {

class ClothingColorPanelBase : public engine::Behaviour {
public:
    static constexpr const char* kSwatchTemplate = "Prefab/SceneBUI/Prefab/ColorItem";
    static constexpr const char* kRowTemplate = "Prefab/SceneBUI/Prefab/ColorItem2";

    // ---- scene references ----
    engine::Ref<engine::GameObject> ClothingPanel;
    engine::Ref<engine::GameObject> SettingClothingColorPanel;
    engine::Ref<engine::Text> SettingClothingColorPanelTag;
    engine::Ref<engine::GameObject> SettingPanel;
    engine::Ref<engine::Button> SettingPanelBackButton;
    engine::Ref<engine::Button> SettingPanelAffirmButton;
    engine::Ref<engine::GameObject> SettingClothingContent;
    engine::Ref<engine::GameObject> ClothingColorPanel;
    engine::Ref<engine::Button> ClothingColorPanelBackButton;
    engine::Ref<engine::Button> ShowClothingSetColorPanelButton;
    engine::Ref<engine::GameObject> ClothingSetColorContent;
    engine::Ref<engine::GameObject> ClothingSetColorPanel;
    engine::Ref<engine::Button> ClothingSetColorPanelBackButton;
    engine::Ref<engine::Button> ClothingSetColorPanelAffirmButton;

    // ---- state ----
    std::vector<engine::Ref<engine::GameObject>> ClothingSetColorItems;  // swatches, in reply order
    ModuleData AvatarModuleData;  // the item being edited: the catalogue item's own record
    std::string ModuleType;
    std::string PartName;

    void Start() override;

    void CloseSettingClothingColorPanel();
    void SaveSettingClothingColorPanel();
    void ShowClothingColorPanel();
    void ShowClothingSetColorPanel();
    void CloseClothingColorPanel();
    void CloseClothingSetColorPanel();
    void SaveClothingSetColorPanel();
    // Destroys every row, last first.
    void ClearContent();

    void readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) override;

protected:
    // Fills the panel for one item (see the two panels' InitSettingClothingColorPanel).
    void InitPanel(const std::string& moduleType, ModuleData item, const std::string& partName,
                   const std::string& fbxName);
    // Puts the item, with its changed records, on the character.
    virtual void ApplyItem() = 0;

private:
    enum class ColourField { Main, OutLine };
    void OnPresetColors(const std::string& reply);
    void AddRow(const MaterialsData& record, ColourField field, int position);
    void ChooseRow(engine::Ref<engine::GameObject> row, MaterialsData record, ColourField field);
    void Save();
    static void SetField(AvatarModuleMaterialsData& record, ColourField field, engine::Color32 colour);
};

}  // namespace avm
