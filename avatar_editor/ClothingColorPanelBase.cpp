/*
 * Edits the colours of one clothing item in place. Start wires the buttons and fetches the preset
 * swatches once; InitPanel then builds rows for the item it is given. Choosing a row points the
 * swatches and the free-colour picker at that row's material record, so the last chosen row is the
 * one they change. A new colour goes into the record first, then onto the row's picture, then
 * through ApplyItem to the character. Save sends the whole item, not just the changed colour.
 */
#include "avatar_editor/ClothingColorPanelBase.h"

#include <utility>

#include "avatar_editor/AvatarCanvasDirector.h"
#include "avatar_editor/ClothingColorRecords.h"
#include "avatar_editor/ColorPick.h"
#include "avatar_editor/DirectorScene.h"
#include "avatar_editor/EditorRequests.h"
#include "avatar_editor/EditorSceneRefs.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/json/JsonError.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "engine/text/Parse.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"
#include "foundation/web/CallServer.h"
#include "foundation/web/GlobalIP.h"

namespace avm {

namespace {

using editorScene::instantiateTemplate;
using editorScene::setActive;

// A button the scene does not provide is skipped. Listeners are added without removing earlier
// ones, so wiring the same button twice would run its handler twice.
void wire(const engine::Ref<engine::Button>& button, std::function<void()> handler) {
    if (button) button->onClick.AddListener(std::move(handler));
}



}  // namespace

void ClothingColorPanelBase::Start() {
    ClothingSetColorItems.clear();
    wire(SettingPanelBackButton, [this] { CloseSettingClothingColorPanel(); });
    wire(SettingPanelAffirmButton, [this] { SaveSettingClothingColorPanel(); });
    wire(ClothingColorPanelBackButton, [this] { CloseClothingColorPanel(); });
    wire(ClothingSetColorPanelBackButton, [this] { CloseClothingSetColorPanel(); });
    wire(ClothingSetColorPanelAffirmButton, [this] { SaveClothingSetColorPanel(); });
    wire(ShowClothingSetColorPanelButton, [this] { ShowClothingSetColorPanel(); });

    auto endpoints = Singleton<GlobalIP>::Instance();
    if (!endpoints) return;
    // The reply can arrive after the panel is gone, so the callback holds a Ref and tests it
    // instead of using a bare this.
    engine::Ref<ClothingColorPanelBase> self(this);
    EditorRequests::Run(CallServer::TokenGetWebRequest(endpoints->selectModulePresetColorList, "colorType=13",
                                                      [self](const std::string& reply) {
                                                          if (self) self->OnPresetColors(reply);
                                                      }));
}

// Builds one swatch per preset colour. An unreadable reply is logged and an empty one ignored; in
// both cases the panel works on without swatches, and the free-colour picker remains.
void ClothingColorPanelBase::OnPresetColors(const std::string& reply) {
    std::optional<SelectModulePresetColorList> list;
    try {
        list = JsonTool::Deserialize<SelectModulePresetColorList>(reply);
    } catch (const engine::json::JsonError& e) {
        engine::Log::warning(std::string("colour presets: ") + e.what());
        return;
    }
    if (!list) return;
    for (const auto& colour : list->data) {
        auto swatch = instantiateTemplate(kSwatchTemplate, ClothingSetColorContent);
        // Every swatch comes from the same template and goes under the same parent, so one failure
        // ends the loop.
        if (!swatch) return;
        // The swatch's picture is the only place its colour is kept; the click handler set in
        // ChooseRow reads it back from there.
        if (auto image = swatch->GetComponent<engine::Image>()) image->setColor(ColorPick::ToColor(colour));
        ClothingSetColorItems.push_back(swatch);
    }
}

// Rows are added after whatever the content already holds, so the previous item's rows must have
// been removed by ClearContent, which closing the panel does. The title is set even when the item
// is null; such an item gets no rows.
void ClothingColorPanelBase::InitPanel(const std::string& moduleType, ModuleData item, const std::string& partName,
                                       const std::string& fbxName) {
    ModuleType = moduleType;
    PartName = partName;
    AvatarModuleData = std::move(item);
    if (SettingClothingColorPanelTag) SettingClothingColorPanelTag->setText(fbxName + " 颜色搭配");
    if (!AvatarModuleData) return;
    const auto& records = AvatarModuleData->materialsDataList;
    for (size_t i = 0; i < records.size(); ++i) {
        const auto& record = records[i];
        // A null record gets no row but still uses up its index. With a null first record and a
        // second that allows both changes, the rows are labelled 材质2 and 描边2.
        if (!record) continue;
        if (record->changeColorBool) AddRow(record, ColourField::Main, static_cast<int>(i));
        if (record->changeOutLineBool) AddRow(record, ColourField::OutLine, static_cast<int>(i));
    }
}

// Makes the row for one colour of one record. The row's picture shows the current colour and its
// second child, where present, carries the label, numbered from 1.
void ClothingColorPanelBase::AddRow(const MaterialsData& record, ColourField field, int position) {
    auto row = instantiateTemplate(kRowTemplate, SettingClothingContent);
    if (!row) return;
    const bool main = field == ColourField::Main;
    if (auto image = row->GetComponent<engine::Image>())
        image->setColor(ColorPick::ToColor(main ? record->mainColor : record->outLineColor));
    if (row->transform().childCount() > 1) {
        if (auto text = row->transform().GetChild(1).gameObject().GetComponent<engine::Text>())
            text->setText((main ? "材质" : "描边") + std::to_string(position + 1));
    }
    if (auto button = row->GetComponent<engine::Button>())
        button->onClick.AddListener([this, row, record, field] { ChooseRow(row, record, field); });
}

// The conditional yields the member itself, not a copy, so the assignment lands in the record.
void ClothingColorPanelBase::SetField(AvatarModuleMaterialsData& record, ColourField field, engine::Color32 colour) {
    (field == ColourField::Main ? record.mainColor : record.outLineColor) = colour;
}

// Makes the given row the target of every swatch and of the picker, then moves from the setting
// page to the swatch page.
void ClothingColorPanelBase::ChooseRow(engine::Ref<engine::GameObject> row, MaterialsData record, ColourField field) {
    for (const auto& swatch : ClothingSetColorItems) {
        if (!swatch) continue;
        auto button = swatch->GetComponent<engine::Button>();
        if (!button) continue;
        // Without this, handlers from earlier choices would stay: after choosing row 1 and then
        // row 2, one swatch click would recolour both.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this, swatch, row, record, field] {
            auto swatchImage = swatch ? swatch->GetComponent<engine::Image>() : engine::Ref<engine::Image>();
            if (!swatchImage) return;
            // The record must change before ApplyItem and Save run, since Save serialises the item
            // that holds it.
            SetField(*record, field, ColorPick::ToColor32(swatchImage->color()));
            if (row)
                if (auto image = row->GetComponent<engine::Image>()) image->setColor(swatchImage->color());
            ApplyItem();
            Save();
        });
    }
    setActive(SettingPanel, false);
    setActive(ClothingColorPanel, true);
    if (ClothingSetColorPanel) {
        if (auto picker = ClothingSetColorPanel->GetComponentInChildren<ColorPick>(true)) {
            // Assigning the action replaces the previous row's. Unlike a swatch click, a picked
            // colour is applied but not saved here; the save comes with the affirm button of the
            // free-colour page.
            picker->action = [this, row, record, field](engine::Color32 colour) {
                SetField(*record, field, colour);
                if (row)
                    if (auto image = row->GetComponent<engine::Image>()) image->setColor(ColorPick::ToColor(colour));
                ApplyItem();
            };
        }
    }
}

// Sends the current item for the director's character. Nothing is sent without a director, an item
// or a numeric character id; the last case is logged.
void ClothingColorPanelBase::Save() {
    auto director = Singleton<AvatarCanvasDirector>::Instance();
    if (!director || !AvatarModuleData) return;
    const auto roleId = engine::text::tryParseInt64(director->avatarRoleId);
    if (!roleId) {
        engine::Log::warning("colour setting not saved: the character id \"" + director->avatarRoleId +
                             "\" is not a number");
        return;
    }
    SetFbxDataClass body;
    body.avatarRoleId = *roleId;
    body.partName = PartName;
    // The item becomes JSON text first and is then a string field of the body, so it is serialised
    // a second time, with its quotes escaped, when the body is.
    body.settingData = JsonTool::Serialize(*AvatarModuleData);
    auto endpoints = Singleton<GlobalIP>::Instance();
    if (!endpoints) return;
    EditorRequests::Run(CallServer::TokenPostWebRequestFun(JsonTool::Serialize(body), endpoints->setFbx,
                                                           [](const std::string&) {}));
}

// Closing neither saves nor undoes: colours chosen so far stay in the item's records.
void ClothingColorPanelBase::CloseSettingClothingColorPanel() {
    setActive(ClothingPanel, true);
    setActive(SettingClothingColorPanel, false);
    ClearContent();
}

void ClothingColorPanelBase::SaveSettingClothingColorPanel() { Save(); }

void ClothingColorPanelBase::ShowClothingColorPanel() {
    setActive(SettingPanel, false);
    setActive(ClothingColorPanel, true);
}

void ClothingColorPanelBase::CloseClothingColorPanel() {
    setActive(SettingPanel, true);
    setActive(ClothingColorPanel, false);
}

void ClothingColorPanelBase::ShowClothingSetColorPanel() {
    setActive(ClothingColorPanel, false);
    setActive(ClothingSetColorPanel, true);
}

void ClothingColorPanelBase::CloseClothingSetColorPanel() {
    setActive(ClothingColorPanel, true);
    setActive(ClothingSetColorPanel, false);
}

// Returns straight to the setting page, passing over the swatch page, and saves what the picker
// has written into the record.
void ClothingColorPanelBase::SaveClothingSetColorPanel() {
    setActive(SettingPanel, true);
    setActive(ClothingSetColorPanel, false);
    Save();
}

void ClothingColorPanelBase::ClearContent() {
    if (!SettingClothingContent) return;
    // Immediate destruction shrinks the child list during the loop, hence the backward count. With
    // three rows, going forward would destroy row 0, then find the old row 2 at index 1 and leave
    // the old row 1 behind.
    auto& content = SettingClothingContent->transform();
    // Rows go at once (not at the frame's end) so that a new item opened in the same frame shows only its own.
    for (int i = content.childCount() - 1; i >= 0; --i) engine::DestroyImmediate(content.GetChild(i).gameObject());
}

// Each key is spelled exactly like the member it fills, so renaming a member here does not rename
// the key in the scene data.
void ClothingColorPanelBase::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) {
    using editorRefs::component;
    using editorRefs::object;
    ClothingPanel = object(fields, "ClothingPanel", context);
    SettingClothingColorPanel = object(fields, "SettingClothingColorPanel", context);
    SettingClothingColorPanelTag = component<engine::Text>(fields, "SettingClothingColorPanelTag", context);
    SettingPanel = object(fields, "SettingPanel", context);
    SettingPanelBackButton = component<engine::Button>(fields, "SettingPanelBackButton", context);
    SettingPanelAffirmButton = component<engine::Button>(fields, "SettingPanelAffirmButton", context);
    SettingClothingContent = object(fields, "SettingClothingContent", context);
    ClothingColorPanel = object(fields, "ClothingColorPanel", context);
    ClothingColorPanelBackButton = component<engine::Button>(fields, "ClothingColorPanelBackButton", context);
    ShowClothingSetColorPanelButton = component<engine::Button>(fields, "ShowClothingSetColorPanelButton", context);
    ClothingSetColorContent = object(fields, "ClothingSetColorContent", context);
    ClothingSetColorPanel = object(fields, "ClothingSetColorPanel", context);
    ClothingSetColorPanelBackButton = component<engine::Button>(fields, "ClothingSetColorPanelBackButton", context);
    ClothingSetColorPanelAffirmButton = component<engine::Button>(fields, "ClothingSetColorPanelAffirmButton", context);
}

}  // namespace avm
