/*
 * Drives the hair panel from two tables: kStyles describes the style tabs, kHairValues the shader
 * values that share one slider. Start wires the buttons, opens the first tab and sends the list
 * requests; the answers arrive later and fill the containers with clickable items. Those clicks,
 * like the slider, change the avatar's data or call its model directly. Answer callbacks hold a
 * reference to the panel and test it first, because the panel may be gone by the time the text
 * arrives.
 */
#include "avatar_editor_face/HairPanelView.h"

#include "avatar/AvatarModel.h"
#include "avatar_editor/ClothingColorRecords.h"
#include "avatar_editor/AvatarCanvasDirector.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/common/Singleton.h"
#include "foundation/web/GlobalIP.h"

namespace avm {

using namespace facekit;

namespace {

// A value of the hair shader on the material page: its body field and slider range.
struct HairValue {
    // Object name of the row's button, looked up once to attach the click and again to mark the
    // row as selected.
    const char* button;
    // A pointer to member lets one slider listener write whichever body field the chosen row
    // names.
    float AvatarModuleBodyData::*field;
    float min;
    float max;
};
using B = AvatarModuleBodyData;
// Start passes the row index to bindValue, so a new value needs only a new row here and a button
// of that name. The range must cover the values the field can hold: row 1, for instance, runs from
// -100 to 0.
const HairValue kHairValues[] = {
    {"hairCustom2basemaptilling", &B::hairbasemaptilling, 0.1f, 5},
    {"hairCustom2BaseMapIntensity", &B::hairBaseMapIntensity, -100, 0},
    {"hairCustom2spec_maptilling", &B::hairspec_maptilling, 0.1f, 10},
    {"hairCustom2spacintensity", &B::hairspacintensity, 0, 2.5f},
    {"hairCustom2_SpecShininess_h", &B::hairSpecShininess_h, 0, 0.5f},
    {"hairCustom2_SpecShininess_l", &B::hairSpecShininess_l, 0, 0.5f},
    {"hairCustom2_SpecShininess_l_x", &B::hairSpecLitDir_l_x, -2, 6},
    {"hairCustom2_SpecShininess_l_y", &B::hairSpecLitDir_l_y, -30, 0},
    {"hairCustom2_DiffuseCelPoint", &B::hairDiffuseCelPoint, 0, 1},
    {"hairCustom2_DiffuseLitDir_x", &B::hairDiffuseLitDir_x, 1, 10},
    {"hairCustom2_DiffuseDepth", &B::hairDiffuseDepth, 0, 1},
};

// One style tab: its button, the page it shows, the container for its items and the moduleType
// sent in the list request. A non-null close makes a second click on the selected item take the
// piece off; with nullptr that click is handled like any other.
struct Style {
    const char* button;
    const char* page;
    const char* content;
    int moduleType;
    CloseOp close;
};
// The row position is also the index into stylePending_, styleData_ and lastStyleItems_. The last
// two are created with three elements in the header, so a fourth row needs them enlarged as well.
const Style kStyles[] = {
    {"frontHairButton", "frontHairPanel", "frontHairPanelContent", 1, nullptr},
    {"behindHairButton", "behindHairPanel", "behindHairPanelContent", 2, nullptr},
    {"stayHairButton", "stayHairPanel", "stayHairPanelContent", 3, &AvatarModel::CloseStayHair},
};

// A style tab's mark: label bold and mark shown, or normal and hidden.
void markTab(const engine::Ref<engine::GameObject>& tab, bool on) {
    // Relies on the tab's child order: child 0 carries the label, child 1 the mark.
    setActive(childAt(tab, 1), on);
    if (auto label = childAt(tab, 0))
        if (auto text = label->GetComponent<engine::Text>())
            text->setFontStyle(on ? engine::FontStyle::Bold : engine::FontStyle::Normal);
}

}  // namespace

void HairPanelView::Start() {
    // Must come before tabClick(0) below, which already reads stylePending_[0].
    for (size_t i = 0; i < std::size(kStyles); ++i) stylePending_.push_back(std::make_shared<Pending>());
    if (!lastSelectButton) {
        lastSelectButton = named(kStyles[0].button);
        markTab(lastSelectButton, true);
    }
    // Listeners already on a tab button are dropped before the panel's own is added, so a click
    // does not also run an earlier handler.
    for (int tab = 0; tab < static_cast<int>(std::size(kStyles)); ++tab) {
        if (auto go = named(kStyles[tab].button))
            if (auto b = go->GetComponent<engine::Button>()) b->onClick.RemoveAllListeners();
        addButton(kStyles[tab].button, [this, tab] { tabClick(tab); });
    }
    tabClick(0);
    auto hair = engine::Ref<engine::GameObject>(&gameObject());
    addButton("HairPanelsBackButton", [this] { pages({"FacePanels"}, {"HairPanels"}); });
    addButton("hairCustom3BackButton", [this, hair] {
        pages({"FacePanels"}, {"HairPanels"});
        setActive(childAt(hair, 0), true);
        setActive(childAt(hair, 9), false);
    });
    // Builds a handler that hides one child of the hair root and shows another. The arguments are
    // child positions, shown page first: swap(7, 9) leaves the presets for the material values,
    // and swap(9, 7) goes back. Reordering the root's children breaks these numbers.
    auto swap = [hair](int show, int hide) {
        return [hair, show, hide] {
            setActive(childAt(hair, hide), false);
            setActive(childAt(hair, show), true);
        };
    };
    addButton("hairCustom2ShowButton", swap(7, 9));
    addButton("hairCustom2BackButton", swap(9, 7));
    addButton("hairCustom2basemap", swap(8, 7));
    addButton("hairBaseMapBackButton", swap(7, 8));
    for (int row = 0; row < static_cast<int>(std::size(kHairValues)); ++row)
        addButton(kHairValues[row].button, [this, row] { bindValue(row); });

    colour_.init();
    // Without the endpoints the buttons, tabs and colour page are already wired; only the lists
    // stay unrequested.
    auto endpoints = Singleton<GlobalIP>::Instance();
    if (!endpoints) return;
    engine::Ref<HairPanelView> self(this);
    // Both lists hand the bare colour to the same apply, so the colour page's current state, not
    // the list a swatch came from, decides what gets coloured.
    for (const auto& [colorType, content] : {std::pair{1, "hairColorPanelContent"}, std::pair{12, "hairEndColorPanelContent"}})
        requestOnce(std::make_shared<Pending>(), endpoints->selectModulePresetColorList,
                    "colorType=" + std::to_string(colorType), [self, content](const std::string& text) {
                        if (!self) return;
                        makeSwatches(self->named(content), entriesOf<SelectModulePresetColorList>(text),
                                     [self](Color32 c) {
                                         if (self) self->colour_.apply(c);
                                     });
                    });
    // Outline swatches bypass the colour page's apply and go straight to the model, whatever
    // colour type is chosen.
    requestOnce(std::make_shared<Pending>(), endpoints->selectModulePresetColorList, "colorType=2",
                [self](const std::string& text) {
                    if (!self) return;
                    makeSwatches(self->named("outLineColorPanelContent"), entriesOf<SelectModulePresetColorList>(text),
                                 [](Color32 c) {
                                     if (auto* model = avatar()) model->ChangeHairOutLineColor(c);
                                 });
                });
    requestOnce(std::make_shared<Pending>(), endpoints->selectModuleList, "moduleType=27&sex=" + gender(),
                [self](const std::string& text) {
                    if (self) self->buildBaseMaps(entriesOf<SelectModuleListData>(text));
                });
    requestOnce(std::make_shared<Pending>(), endpoints->selectPresetHairbaseList, "sex=" + gender(),
                [self](const std::string& text) {
                    if (self) self->buildHairBases(entriesOf<SelectPresetHairbaseList>(text));
                });
}

// The old tab is unmarked before lastSelectButton is replaced, and every page is hidden before one
// is shown, so clicking the current tab again leaves it marked and open.
void HairPanelView::tabClick(int tab) {
    markTab(lastSelectButton, false);
    lastSelectButton = named(kStyles[tab].button);
    markTab(lastSelectButton, true);
    for (const Style& s : kStyles) setActive(named(s.page), false);
    setActive(named(kStyles[tab].page), true);
    auto endpoints = Singleton<GlobalIP>::Instance();
    // A filled list is not requested again. An empty answer is not stored, so the next click on
    // that tab asks once more.
    if (!endpoints || !styleData_[tab].empty()) return;
    engine::Ref<HairPanelView> self(this);
    requestOnce(stylePending_[tab], endpoints->selectModuleList,
                "moduleType=" + std::to_string(kStyles[tab].moduleType) + "&sex=" + gender(),
                [self, tab](const std::string& text) {
                    if (self) self->buildStyle(tab, entriesOf<SelectModuleListData>(text));
                });
}

void HairPanelView::buildStyle(int tab, const std::vector<ProductPtr>& products) {
    if (products.empty()) return;
    styleData_[tab] = products;
    for (const ProductPtr& product : products) {
        // Skipping products without a module here is what lets the click handlers use avatarModule
        // without a test.
        if (!product || !product->avatarModule) continue;
        const auto& m = *product->avatarModule;
        auto item = makeItem(named(kStyles[tab].content), m.name, m.iconUrl, m.name, badgeOf(flagOf(*product)));
        if (!item) return;
        onClick(item, [this, tab, product, item] {
            auto& last = lastStyleItems_[tab];
            // Only the stay hair row has a close operation. Its first click on an item goes to
            // standardClick; clicking the item held in last passes an empty item as the new
            // selection and calls CloseStayHair.
            if (kStyles[tab].close && last && last == item) {
                SetLastPlaneItem(last, {});
                if (auto* model = avatar()) (model->*kStyles[tab].close)();
                return;
            }
            standardClick(product, last, item, {});
        });
    }
}

void HairPanelView::buildBaseMaps(const std::vector<ProductPtr>& products) {
    if (products.empty()) return;
    hairBaseMapData_ = products;
    for (const ProductPtr& product : products) {
        if (!product || !product->avatarModule) continue;
        const auto& m = *product->avatarModule;
        auto item = makeItem(named("hairBaseMapContent"), m.name, m.iconUrl, m.name, badgeOf(flagOf(*product)));
        if (!item) return;
        onClick(item, [this, product, item] {
            auto director = Singleton<AvatarCanvasDirector>::Instance();
            auto* model = avatar();
            auto* b = body();
            // All three are checked before anything changes, so a missing one leaves the shopping
            // list, the mark and the body data as they were.
            if (!director || !model || !b) return;
            director->AddShopping(product);
            SetLastPlaneItem(lastHairBaseMapBackItem, item);
            // The name has to be in the body data before ChangeHairStyle is called, which receives
            // no argument telling it what changed.
            b->hairbasemap = product->avatarModule->partName;
            model->ChangeHairStyle();
        });
    }
}

void HairPanelView::buildHairBases(const std::vector<HairCustomPrefab>& presets) {
    if (presets.empty()) return;
    hairCustom3Data_ = presets;
    for (const HairCustomPrefab& preset : hairCustom3Data_) {
        auto item = makeItem(named("hairCustom3Content"), preset.presetName, preset.iconUrl, preset.presetName, -1);
        if (!item) return;
        // The handler keeps its own copy of the preset and does not depend on hairCustom3Data_
        // staying unchanged.
        onClick(item, [this, preset, item] {
            SetLastPlaneItem(lasthairCustom3Item, item);
            if (auto* model = avatar()) model->ChangeHairCustom(preset);
        });
    }
}

// Points the shared slider at one row of kHairValues. If the slider or the body data is missing it
// returns early, and the previous row stays bound and marked.
void HairPanelView::bindValue(int row) {
    const HairValue& value = kHairValues[row];
    auto sliderObject = named("hairCustom2Slider");
    auto slider = sliderObject ? sliderObject->GetComponent<engine::Slider>() : engine::Ref<engine::Slider>{};
    auto* b = body();
    if (!slider || !b) return;
    // The previous row's listener goes first and the new one is added last, so a change notice
    // raised while range and value are being set cannot write into either field. Going from row 0
    // to row 1 with a stored -40, the slider takes -100 to 0, then -40, and hairbasemaptilling
    // keeps its value.
    slider->onValueChanged.RemoveAllListeners();
    sliderObject->SetActive(true);
    slider->setMinValue(value.min);
    slider->setMaxValue(value.max);
    slider->setValue(b->*value.field);
    // Body and model are looked up on each change instead of being captured, so the listener
    // follows the current avatar and does nothing when there is none.
    slider->onValueChanged.AddListener([field = value.field](float v) {
        auto* b = body();
        auto* model = avatar();
        if (!b || !model) return;
        b->*field = v;
        model->ChangeHairStyle();
    });
    SethairCustom2LastButton(named(value.button));
}

// Moves the mark, child 2 of a row button, from the old button to the new one. An empty reference
// just clears the selection; passing the same button again hides and reshows its mark.
void HairPanelView::SethairCustom2LastButton(engine::Ref<engine::GameObject> button) {
    if (lasthairCustom2Item) setActive(childAt(lasthairCustom2Item, 2), false);
    lasthairCustom2Item = std::move(button);
    if (lasthairCustom2Item) setActive(childAt(lasthairCustom2Item, 2), true);
}

}  // namespace avm
