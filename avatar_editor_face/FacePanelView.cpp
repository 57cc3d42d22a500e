/*
 * Switches between preset tabs, fetches a tab's presets while its list is empty, and puts a
 * clicked preset's products and shapes on the character. Start creates the pending flags and wires
 * the buttons before it opens the hair tab. From then on a tab click runs through tabClick and
 * requestOnce to buildHair or buildPresets, and an item click runs through putOnProducts. A tab's
 * position in kTabs is the shared index of the flags, the stored presets and the last clicked
 * items. Entry buttons go through open instead, which swaps the hub for a detail panel.
 */
#include "avatar_editor_face/FacePanelView.h"

#include "avatar/AvatarModel.h"
#include "avatar_editor/AvatarCanvasDirector.h"
#include "avatar_editor_face/FaceDetailPanels.h"
#include "avatar_editor_face/HairPanelView.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "foundation/common/Singleton.h"
#include "foundation/web/GlobalIP.h"

namespace avm {

using namespace facekit;

namespace {

// The row number also indexes pending_, presetData and lastItems_, and the last two are created
// with 8 slots, so adding or moving a row means checking those sizes and the constants below. The
// makeup row can have null content because tabClick returns before a list is requested or built
// for it.
const FacePanelView::Tab kTabs[] = {
    {"hairButton", "hairPanel", "hairPanelContent", 0},
    {"faceButton", "facePanel", "facePanelContent", 2},
    {"eyeButton", "eyePanel", "eyePanelContent", 3},
    {"pupilsButton", "pupilsPanel", "pupilsPanelContent", 4},
    {"eyebrowButton", "eyebrowPanel", "eyebrowPanelContent", 5},
    {"noseButton", "nosePanel", "nosePanelContent", 6},
    {"mouthButton", "mouthPanel", "mouthPanelContent", 8},
    {"makeupButton", "makeupPanel", nullptr, -1},
};
constexpr int kHairTab = 0;
constexpr int kFaceTab = 1;
constexpr int kMakeupTab = 7;

// An entry button of the hub: the detail panel it opens, the child it shows (-1: the last shown page) and
// whether child 0 is hidden first.
struct Entry {
    const char* button;
    const char* root;
    int showChild;
    bool hideFirst;
};
// The hairSetPanels2 row, for example, hides child 0 of HairPanels and shows child 9. The first
// matching child names are looked up at click time, so a row holds only names and positions.
const Entry kEntries[] = {
    {"hairSetPanels", "HairPanels", -1, false},       {"hairSetPanels2", "HairPanels", 9, true},
    {"hairColorPanels", "HairPanels", 1, true},       {"featureSetPanels", "FeaturePanels", -1, false},
    {"featureColorPanels", "FeaturePanels", 2, true}, {"eyeSetPanels", "EyePanels", -1, false},
    {"eyeColorPanels", "EyePanels", 3, true},         {"pupilsSetPanels", "PupilsPanels", -1, false},
    {"pupilsColorPanels", "PupilsPanels", 2, true},   {"eyebrowSetPanels", "EyebrowPanels", -1, false},
    {"eyebrowColorPanels", "EyebrowPanels", 2, true}, {"noseSetPanels", "NosePanels", -1, false},
    {"mouthSetPanels", "MouthPanels", -1, false},     {"mouthColorPanels", "MouthPanels", 2, true},
    {"eyeShadowPanels", "MakeupPanels", 0, false},    {"eyeShadowColorPanels", "MakeupPanels", 2, false},
    {"blusherPanels", "MakeupPanels", 4, false},      {"blusherColorPanels", "MakeupPanels", 5, false},
    {"tattooPanels", "MakeupPanels", 7, false},       {"tattooColorPanels", "MakeupPanels", 8, false},
};

// Does nothing when the object or its Button is absent, so callers pass the result of a lookup
// straight in. With replace set, listeners already on the button are dropped first and the new
// action is the one left.
void wire(const engine::Ref<engine::GameObject>& go, std::function<void()> action, bool replace = false) {
    if (!go) return;
    auto button = go->GetComponent<engine::Button>();
    if (!button) return;
    if (replace) button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(action));
}

engine::Ref<engine::Slider> sliderOf(const engine::Ref<engine::GameObject>& go) {
    return go ? go->GetComponent<engine::Slider>() : engine::Ref<engine::Slider>{};
}

}  // namespace

engine::Ref<engine::GameObject> FacePanelView::named(const std::string& name) const {
    auto hub = root("FacePanels");
    return hub ? findNamed(*hub, name) : engine::Ref<engine::GameObject>{};
}

// Compares direct children only, unlike named, which searches the whole tree below "FacePanels".
engine::Ref<engine::GameObject> FacePanelView::root(const std::string& name) const {
    for (const auto& child : gameObject().children())
        if (child->name() == name) return engine::Ref<engine::GameObject>(child.get());
    return {};
}

void FacePanelView::Start() {
    // One flag per tab must exist before the tabClick call further down, which indexes pending_ at
    // once.
    for (size_t i = 0; i < std::size(kTabs); ++i) pending_.push_back(std::make_shared<Pending>());
    if (!lastSelectButton) {
        lastSelectButton = named(kTabs[kHairTab].button);
        setActive(childAt(lastSelectButton, 1), true);
    }
    for (int tab = 0; tab < static_cast<int>(std::size(kTabs)); ++tab)
        wire(named(kTabs[tab].button), [this, tab] { tabClick(tab); }, true);
    tabClick(kHairTab);
    // The handler copies the row, and the row's strings are literals, so nothing it holds can go
    // out of scope before a click.
    for (const Entry& e : kEntries)
        wire(named(e.button), [this, e] {
            open(e.root, e.showChild, e.hideFirst);
            if (std::string(e.root) == "MakeupPanels") CloseTattooTextureScaleSlider();
            if (std::string(e.button) == "hairColorPanels")
                if (auto hair = root("HairPanels"); hair)
                    if (auto view = hair->GetComponent<HairPanelView>()) {
                        view->SetChangeHairColorButton();
                        view->ChangeHairColors();
                    }
            // The highlight button is tinted only when the description has a highlight with a set
            // colour; otherwise it keeps the tint it has.
            if (std::string(e.button) == "pupilsSetPanels")
                if (auto* b = body(); b && b->eyeHighLight && isSet(b->eyeHighLight->mainColor))
                    if (auto pupils = root("PupilsPanels"))
                        if (auto view = pupils->GetComponent<PupilsPanelView>())
                            tintChild0(view->eyeHighLightColorButton(), b->eyeHighLight->mainColor);
        });
    wire(named("tattooTextureScale"), [this] { ShowTattooTextureScaleSlider(); });
    // The model is looked up at each slider move instead of being captured, so a move with no
    // character present is ignored.
    if (auto x = sliderOf(named("tattooTextureScaleSliderX")))
        x->onValueChanged.AddListener([](float v) {
            if (auto* model = avatar()) model->ChangeHeadTattoo1X(v);
        });
    if (auto y = sliderOf(named("tattooTextureScaleSliderY")))
        y->onValueChanged.AddListener([](float v) {
            if (auto* model = avatar()) model->ChangeHeadTattoo1Y(v);
        });
}

void FacePanelView::SetClothingTagButton(int tab) {
    auto director = Singleton<AvatarCanvasDirector>::Instance();
    if (director) director->MoveCamera(SceneBCameraEnum::Head);
    // The old button's mark has to go off before lastSelectButton is overwritten, or two tabs
    // would look selected.
    setActive(childAt(lastSelectButton, 1), false);
    lastSelectButton = named(kTabs[tab].button);
    setActive(childAt(lastSelectButton, 1), true);
    for (const Tab& t : kTabs) setActive(named(t.page), false);
    setActive(named(kTabs[tab].page), true);
    if (director) director->ChangeRoleStyle(3);
}

void FacePanelView::tabClick(int tab) {
    SetClothingTagButton(tab);
    auto director = Singleton<AvatarCanvasDirector>::Instance();
    // Must follow SetClothingTagButton, which ends by setting style 3; the face tab then finishes
    // on style 2.
    if (tab == kFaceTab && director) director->ChangeRoleStyle(2);
    if (tab == kMakeupTab) {
        if (auto makeup = root("MakeupPanels"))
            if (auto view = makeup->GetComponent<MakeupPanelView>()) view->ChangeMakeupColors();
        return;
    }
    auto endpoints = Singleton<GlobalIP>::Instance();
    if (!endpoints) return;
    engine::Ref<FacePanelView> self(this);
    if (tab == kHairTab) {
        // A filled list means the items are already built. An empty or unreadable reply leaves the
        // list empty, so the next click on the tab asks again.
        if (!hairData.empty()) return;
        requestOnce(pending_[tab], endpoints->selectHairProductList, "sex=" + gender(),
                    [self](const std::string& text) {
                        if (self) self->buildHair(entriesOf<SelectHairProductList>(text));
                    });
        return;
    }
    if (!presetData[tab].empty()) return;
    // The set type is sent, not the tab position: the eye tab is at position 2 but asks with
    // setType=3. The reply comes back with the position, which selects the slot to fill.
    requestOnce(pending_[tab], endpoints->selectAvatarPresetList,
                "setType=" + std::to_string(kTabs[tab].setType) + "&sex=" + gender(),
                [self, tab](const std::string& text) {
                    if (self) self->buildPresets(tab, entriesOf<SelectAvatarPresetList>(text));
                });
}

namespace {

// Every product of a preset through the cart and onto the character, in list order.
void putOnProducts(const std::vector<ProductPtr>& products) {
    auto director = Singleton<AvatarCanvasDirector>::Instance();
    auto* model = avatar();
    if (!director || !model) return;
    for (const ProductPtr& product : products) {
        // A null product, one without a module, or one lacking its required material is skipped on
        // its own; the rest of the preset still goes on.
        if (!product || !product->avatarModule || lacksRequiredMaterial(*product->avatarModule)) continue;
        director->AddShopping(product);
        model->ChangeModule(product->avatarModule->moduleType, product->avatarModule);
    }
}

}  // namespace

void FacePanelView::buildHair(const std::vector<HairPresetModuleData>& presets) {
    if (presets.empty()) return;
    // Stored before the items are made, which is what stops later tab clicks from requesting and
    // building the same list twice.
    hairData = presets;
    auto content = named(kTabs[kHairTab].content);
    for (const auto& preset : hairData) {
        bool diamond = false, coin = false;
        for (const auto& p : preset.moduleProductList) {
            if (!p) continue;
            diamond = diamond || flagOf(*p) == productflag::Diamonds;
            coin = coin || flagOf(*p) == productflag::Coins;
        }
        // Diamond outranks coin: a preset with one coin and one diamond product gets badge 1, one
        // with coin products and no diamond gets 0, and one with neither gets -1.
        auto item = makeItem(content, preset.presetName, preset.iconUrl, preset.presetName, diamond ? 1 : coin ? 0 : -1);
        if (!item) return;
        // The preset is captured by value, so a click does not depend on hairData staying
        // unchanged.
        wire(item, [this, item, preset] {
            SetLastPlaneItem(lastItems_[kHairTab], item);
            putOnProducts(preset.moduleProductList);
            // The hair base is applied after the products, and a preset without one leaves the
            // current base alone.
            if (preset.hairbase)
                if (auto* model = avatar()) model->ChangeHairCustom(*preset.hairbase);
        });
    }
}

void FacePanelView::buildPresets(int tab, const std::vector<PresetModuleData>& presets) {
    if (presets.empty()) return;
    presetData[tab] = presets;
    auto content = named(kTabs[tab].content);
    for (const auto& preset : presetData[tab]) {
        auto item = makeItem(content, preset.presetName, preset.iconUrl, preset.presetName, -1);
        if (!item) return;
        wire(item, [this, tab, item, preset] {
            SetLastPlaneItem(lastItems_[tab], item);
            putOnProducts(preset.moduleProductList);
            auto* model = avatar();
            if (!model || !model->roleAvatarData) return;
            for (const ModuleBlendShape& shape : preset.moduleBlendShapes) {
                // A shape name the character's description does not hold is passed over, so one
                // preset can serve characters with different shape sets.
                if (!model->roleAvatarData->avatarModuleBlendShapes.count(shape.blendShapeName)) continue;
                // An interval of 0 marks a one-sided shape and takes the two-argument call;
                // another value is handed on with the shape.
                if (shape.interval != 0)
                    model->ChangeBlendShape(shape.blendShapeName, shape.blendShapeSliderValue, shape.interval);
                else
                    model->ChangeBlendShape(shape.blendShapeName, shape.blendShapeSliderValue);
            }
        });
    }
}

// A showChild of -1 leaves the children's states alone, so the panel reappears on the page it was
// left at. Hiding child 0 comes before showing the target, so the two steps cannot cancel each
// other.
void FacePanelView::open(const char* rootName, int showChild, bool hideFirst) {
    auto detail = root(rootName);
    setActive(root("FacePanels"), false);
    setActive(detail, true);
    if (hideFirst) setActive(childAt(detail, 0), false);
    if (showChild >= 0) setActive(childAt(detail, showChild), true);
}

void FacePanelView::ShowTattooTextureScaleSlider() {
    setActive(named("tattooTextureScaleSliderX"), true);
    setActive(named("tattooTextureScaleSliderY"), true);
    SetLastPlaneItem(lastMakeupPanelItem, named("tattooTextureScale"));
}

// Clears the button's mark directly and leaves lastMakeupPanelItem as it is. Start calls this
// after opening a MakeupPanels entry, so the two sliders do not stay open behind that panel.
void FacePanelView::CloseTattooTextureScaleSlider() {
    setActive(named("tattooTextureScaleSliderX"), false);
    setActive(named("tattooTextureScaleSliderY"), false);
    mark(named("tattooTextureScale"), false);
}

}  // namespace avm
