// The wardrobe panel's start, its tabs and what opening one does (the selected marker, the slot's controls and
// the replay of its remembered card), expanding and collapsing, and the scene references. Page requests and
// cards are in ClothingPanelViewPages.cpp, the colour-setting and blend-shape controls in
// ClothingPanelViewSettings.cpp.
#include "avatar_editor/ClothingPanelView.h"

#include <nlohmann/json.hpp>

#include "avatar/AvatarModel.h"
#include "avatar_editor/ClothingPanelViewShared.h"
#include "engine/core/GameObject.h"
#include "engine/resources/NodeTree.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"

namespace avm {

using namespace clothingPanel;

namespace {

// The two pictures that openFirstTab puts on the boobTubeTop tab for gender "10": the first on
// child 0, the second on child 1, the selected marker.
constexpr const char* kMaleInnerTopIcon = "Prefab/SceneBUI/Image/ClothingPanel/ClothingTag/ClothingTag22_2";
constexpr const char* kMaleInnerTopSelected = "Prefab/SceneBUI/Image/ClothingPanel/ClothingTag/ClothingTag21_2";
// Action played on the character while the glove tab is open; SetClothingTagButton starts and ends
// it.
constexpr const char* kGloveAction = "3749";

// What the panel asks of the director.
void moveCamera(SceneBCameraEnum view) {
    if (auto d = director()) d->MoveCamera(view);
}
void showCloseButton(bool on) {
    if (auto d = director()) setActive(d->CloseButton, on);
}

}  // namespace

// ---- start and tabs ----

void ClothingPanelView::Awake() {
    // Runs the slot's next-page method on every scroll change. The scroll position is dropped, so
    // nothing here checks whether the list's end has been reached.
    auto bindNext = [](const Ref<GameObject>& panel, std::function<void()> next) {
        if (!panel) return;
        if (auto scroll = panel->GetComponent<engine::ScrollRect>())
            scroll->onValueChanged.AddListener([next](Vector2) { next(); });
    };
// For dress this binds dressPanel to NextDressData. The jacket panel is not in the list below.
#define AVM_BIND_NEXT(stem, Stem) bindNext(stem##Panel, [this] { Next##Stem##Data(); });
    AVM_BIND_NEXT(dress, Dress)
    AVM_BIND_NEXT(trousers, Trousers)
    AVM_BIND_NEXT(stockings, Stockings)
    AVM_BIND_NEXT(foot, Foot)
    AVM_BIND_NEXT(headWear, HeadWear)
    AVM_BIND_NEXT(faceWear, FaceWear)
    AVM_BIND_NEXT(frontWear, FrontWear)
    AVM_BIND_NEXT(behindWear, BehindWear)
    AVM_BIND_NEXT(glove, Glove)
    AVM_BIND_NEXT(boobTubeTop, BoobTubeTop)
    AVM_BIND_NEXT(safetyPants, SafetyPants)
#undef AVM_BIND_NEXT
    if (ClothingTagContent) {
        if (auto scroll = ClothingTagContent->gameObject().GetComponentInParent<engine::ScrollRect>())
            scroll->onValueChanged.AddListener([this](Vector2 position) { ClothingTagChange(position); });
    }
    // The close button is looked up at path {0, 0} beneath the tag; a tag without one gets no
    // handler.
    auto bindClose = [](const Ref<GameObject>& tag, std::function<void()> close) {
        if (!tag) return;
        if (auto button = componentAt<Button>(*tag, {0, 0})) button->onClick.AddListener(std::move(close));
    };
// A wear slot holds up to two items, one per tag, and the number passed on says which of the two
// is being closed.
#define AVM_BIND_CLOSE(stem, Stem)                                   \
    bindClose(stem##Tag1, [this] { Stem##TagColse(1); });            \
    bindClose(stem##Tag2, [this] { Stem##TagColse(2); });
    AVM_BIND_CLOSE(headWear, HeadWear)
    AVM_BIND_CLOSE(faceWear, FaceWear)
    AVM_BIND_CLOSE(frontWear, FrontWear)
    AVM_BIND_CLOSE(behindWear, BehindWear)
#undef AVM_BIND_CLOSE
}

void ClothingPanelView::Start() { InitClothingPanel(); }

// Gives an empty Ref when there is no director, so callers test a single result for both missing
// cases.
Ref<AvatarModel> ClothingPanelView::avatarModel() const {
    auto d = director();
    return d ? d->avatarModel : Ref<AvatarModel>();
}

// Wires the tabs, then opens the first one. The order matters because openFirstTab works by
// invoking a tab button's click, which does nothing until its listener is attached. The expand and
// collapse listeners are added without removing old ones, so this is meant to run once, from
// Start.
void ClothingPanelView::InitClothingPanel() {
#define AVM_INIT_BUTTON(stem, Stem) Init##Stem##Button();
    AVM_CLOTHING_SLOTS(AVM_INIT_BUTTON)
#undef AVM_INIT_BUTTON
    openFirstTab();
    started_ = true;
    if (panelShowButton) panelShowButton->onClick.AddListener([this] { PanelShow(); });
    if (panelCloseButton) panelCloseButton->onClick.AddListener([this] { PanelClose(); });
}

// Returns every slot to its state before the first request: product cards destroyed, data emptied,
// page number back to 1, remembered card forgotten. It opens no tab itself; that is left to Start
// or to the next OnEnable.
void ClothingPanelView::ResetClothingPanel() {
    ++listSerial_;  // replies to the earlier set-up's requests are dropped
    for (int i = 0; i < kClothingSlotCount; ++i) {
        SlotList list = listOf(*this, static_cast<ClothingSlot>(i));
        if (list.content) {
            auto& t = list.content->transform();
            for (int c = t.childCount() - 1; c >= 0; --c) {
                auto& go = t.GetChild(c).gameObject();
                // Only children whose name begins with this prefix are product cards; anything
                // else under the content stays.
                if (go.name().starts_with("ClothingProductItem")) engine::Destroy(go.ref());
            }
        }
        list.data.clear();
        list.idex = 1;
        list.nextHave = true;
        list.nextLoading = false;
        list.lastItem.reset();
    }
    jacketItemList.clear();
    jacketItemIdex = 0;
    if (lastSelectButton) setActive(childOf(lastSelectButton->gameObject(), {1}), false);
    lastSelectButton.reset();
    // openFirstTab hides the dress tab for gender "10", and the next character may need it again.
    setActive(dressButton, true);
    // Before Start has run the flag stays false, because Start opens the first tab anyway. After
    // it, the flag makes the next OnEnable do so, exactly once.
    firstTabPending_ = started_;
}

void ClothingPanelView::OnEnable() {
    if (!firstTabPending_) return;
    // Cleared before the tab opens, so that enabling the panel again later keeps whatever tab is
    // open then.
    firstTabPending_ = false;
    openFirstTab();
}

void ClothingPanelView::openFirstTab() {
    // With no tab selected yet, the dress tab is marked first, whatever the gender, so that the
    // tab change that follows has a previous button to unmark.
    if (!lastSelectButton) {
        lastSelectButton = dressButton;
        if (dressButton) setActive(childOf(dressButton->gameObject(), {1}), true);
    }
    auto avatar = avatarModel();
    // Gender "10" has no dress tab: the jacket tab opens instead, and both pictures of the
    // boobTubeTop tab are replaced and resized. Any other gender, or no avatar at all, starts on
    // the dress tab.
    if (avatar && avatar->roleGender == "10") {
        setActive(dressButton, false);
        if (jacketButton) jacketButton->onClick.Invoke();
        if (boobTubeTopButton) {
            // The index is the child's position under the button: 0 is the tab's ordinary picture,
            // 1 the marker that is switched on while the tab is selected.
            const std::pair<int, const char*> icons[] = {{0, kMaleInnerTopIcon}, {1, kMaleInnerTopSelected}};
            for (auto [index, path] : icons) {
                auto child = childOf(boobTubeTopButton->gameObject(), {index});
                if (!child) continue;
                if (auto image = child->GetComponent<engine::Image>())
                    image->setSprite(engine::Resources::Load<engine::Sprite>(path));
                if (auto rect = child->GetComponent<RectTransform>()) rect->setSizeDelta({97.2f, 120.6f});
            }
        }
    } else if (dressButton) {
        dressButton->onClick.Invoke();
    }
}

// Defines the Init method of a plain slot. Old listeners are removed first, so calling it again
// still leaves one click handler on the tab.
#define AVM_TAB_WIRING(stem, Stem)                                           \
    void ClothingPanelView::Init##Stem##Button() {                           \
        if (!stem##Button) return;                                           \
        stem##Button->onClick.RemoveAllListeners();                          \
        stem##Button->onClick.AddListener([this] { Stem##ButtonClick(); });  \
    }
AVM_TAB_WIRING(dress, Dress)
AVM_TAB_WIRING(trousers, Trousers)
AVM_TAB_WIRING(stockings, Stockings)
AVM_TAB_WIRING(foot, Foot)
AVM_TAB_WIRING(behindWear, BehindWear)
AVM_TAB_WIRING(glove, Glove)
AVM_TAB_WIRING(boobTubeTop, BoobTubeTop)
AVM_TAB_WIRING(safetyPants, SafetyPants)
#undef AVM_TAB_WIRING

void ClothingPanelView::InitJacketButton() {
    // Only the tab's listener is replaced here. The slider toggle below is added each time, so a
    // second call would toggle twice per click and leave the slider as it was.
    if (jacketButton) {
        jacketButton->onClick.RemoveAllListeners();
        jacketButton->onClick.AddListener([this] { JacketButtonClick(); });
    }
    // The blend-shape button toggles the slider; earlier listeners stay.
    if (setJacketBsButton)
        setJacketBsButton->onClick.AddListener([this] { setActive(jacketBsSlider, !shown(jacketBsSlider)); });
}

// As for the plain slots, plus the button for the slot's blend-shape controls. That listener is
// added without a removal, so each of these methods should run once.
#define AVM_WEAR_TAB_WIRING(stem, Stem)                                                              \
    void ClothingPanelView::Init##Stem##Button() {                                                   \
        if (stem##Button) {                                                                          \
            stem##Button->onClick.RemoveAllListeners();                                              \
            stem##Button->onClick.AddListener([this] { Stem##ButtonClick(); });                      \
        }                                                                                            \
        if (set##Stem##BsButton) set##Stem##BsButton->onClick.AddListener([this] { Stem##BsButtonClick(); }); \
    }
AVM_WEAR_TAB_WIRING(headWear, HeadWear)
AVM_WEAR_TAB_WIRING(faceWear, FaceWear)
AVM_WEAR_TAB_WIRING(frontWear, FrontWear)
#undef AVM_WEAR_TAB_WIRING

void ClothingPanelView::OpenClothingSlot(ClothingSlot slot) {
    // The tab is switched and the camera moved before any data is considered, so the panel
    // responds even while its cards are still on the way. Products already loaded are kept, and no
    // new request is made for them.
    SlotList list = listOf(*this, slot);
    SetClothingTagButton(list.button, list.panel);
    moveCamera(traits(slot).camera);
    if (!list.data.empty()) return;
    // One first-page request at a time: a reopened tab whose request is still in flight waits for it.
    if (list.nextLoading) return;
    // Set before the request goes out, so that a second click finds it. ResetClothingPanel clears
    // it, which lets a new character's request start while an old one is still running.
    list.nextLoading = true;
    RequestFirstPage(slot);
}

// Moves the selection to another tab. Everything that compares old and new tab has to come before
// lastSelectButton is overwritten; the remembered card is replayed after that, and the panels are
// switched last.
void ClothingPanelView::SetClothingTagButton(Ref<Button> selectButton, Ref<GameObject> selectPanel) {
    if (lastSelectButton) {
        setActive(childOf(lastSelectButton->gameObject(), {1}), false);
        // Only crossing the border of the glove tab matters: entering it starts the glove action,
        // leaving it resets the action, and reopening the glove tab or moving between two others
        // does neither.
        const bool wasGlove = lastSelectButton == gloveButton;
        const bool toGlove = selectButton == gloveButton;
        if (auto avatar = avatarModel()) {
            if (!wasGlove && toGlove) avatar->PlayAction(kGloveAction, 0, 0, 0, 0, -1);
            if (wasGlove && !toGlove) avatar->ResetChangeClothAction();
        }
    }
    // Reopening the current tab keeps the colour-setting buttons as they are. A real change hides
    // them and puts them back in their starting places.
    if (!(selectButton == lastSelectButton)) {
        setActive(settingButton, false);
        setActive(settingButton2, false);
        place(settingButton, kSettingButtonLow);
        place(settingButton2, kSettingButtonMid);
    }
    lastSelectButton = selectButton;
    if (selectButton) setActive(childOf(selectButton->gameObject(), {1}), true);

    // Jacket and trousers share these blend-shape controls, so moving between the two leaves them
    // alone.
    if (!(selectPanel == jacketPanel) && !(selectPanel == trousersPanel)) {
        setActive(setJacketBsButton, false);
        setActive(jacketBsSlider, false);
    }
    // Each wear slot follows one pattern: its own panel refreshes its tags, and any other panel
    // hides its tags and, where it has them, its blend-shape controls.
    if (selectPanel == headWearPanel) {
        RefreshHeadWearTag();
    } else {
        setActive(setHeadWearBsButton, false);
        setActive(headWearBsSlider, false);
        setActive(headWearBsSlider2, false);
        setActive(headWearTag1, false);
        setActive(headWearTag2, false);
    }
    if (selectPanel == faceWearPanel) {
        RefreshFaceWearTag();
    } else {
        setActive(setFaceWearBsButton, false);
        setActive(faceWearBsSlider, false);
        setActive(faceWearBsSlider2, false);
        setActive(faceWearTag1, false);
        setActive(faceWearTag2, false);
    }
    if (selectPanel == frontWearPanel) {
        RefreshFrontWearTag();
    } else {
        setActive(setFrontWearBsButton, false);
        setActive(frontWearBsSlider, false);
        setActive(frontWearBsSlider2, false);
        setActive(frontWearTag1, false);
        setActive(frontWearTag2, false);
    }
    if (selectPanel == behindWearPanel) {
        RefreshBehindWearTag();
    } else {
        setActive(behindWearTag1, false);
        setActive(behindWearTag2, false);
    }

    // Every tab click also collapses an expanded panel.
    PanelClose();

    // The remembered card of the slot being opened; a dress and a jacket or trousers cannot both stay chosen.
    auto dropFrame = [this](Ref<GameObject>& card) {
        // Child 2 of a card is the frame that marks it as chosen. The card is forgotten too, so it
        // is not replayed later.
        if (card) setActive(childOf(*card, {2}), false);
        card = {};
    };
    // When remembered cards conflict, the slot being opened gives way. With a dress and a jacket
    // both remembered, opening the dress tab drops the dress card, while opening the jacket tab
    // drops the jacket card.
    if (selectPanel == dressPanel) {
        if (lastDressPanelItem) {
            if (lastJacketPanelItem || lastTrousersPanelItem)
                dropFrame(lastDressPanelItem);
            else
                ReplayCard(lastDressPanelItem);
        }
    } else if (selectPanel == jacketPanel || selectPanel == trousersPanel) {
        // A reference, so that dropping or replaying the card changes the panel's own member.
        Ref<GameObject>& card = selectPanel == jacketPanel ? lastJacketPanelItem : lastTrousersPanelItem;
        if (card) {
            if (lastDressPanelItem)
                dropFrame(card);
            else
                ReplayCard(card);
        }
    } else if (selectPanel == stockingsPanel) {
        ReplayCard(lastStockingsPanelItem);
    } else if (selectPanel == footPanel) {
        ReplayCard(lastFootPanelItem);
    } else if (selectPanel == glovePanel) {
        ReplayCard(lastGlovePanelItem);
    } else if (selectPanel == boobTubeTopPanel) {
        ReplayCard(lastBoobTubeTopPanelItem);
    } else if (selectPanel == safetyPantsPanel) {
        ReplayCard(lastSafetyPantsPanelItem);
    } else {
        // Holds references, so emptying data1 or data2 through it empties the panel's own member.
        struct Wear {
            Ref<GameObject>& panel;
            Ref<GameObject>& place1;
            Ref<GameObject>& place2;
            ProductPtr& data1;
            ProductPtr& data2;
        };
        Wear wears[] = {
            {headWearPanel, lastHeadWearPanelItem, lastHeadWearPanelItem2, lastHeadWearPanelItemData,
             lastHeadWearPanelItemData2},
            {faceWearPanel, lastFaceWearPanelItem, lastFaceWearPanelItem2, lastFaceWearPanelItemData,
             lastFaceWearPanelItemData2},
            {frontWearPanel, lastFrontWearPanelItem, lastFrontWearPanelItem2, lastFrontWearPanelItemData,
             lastFrontWearPanelItemData2},
            {behindWearPanel, lastBehindWearPanelItem, lastBehindWearPanelItem2, lastBehindWearPanelItemData,
             lastBehindWearPanelItemData2},
        };
        // At most one card is replayed, and the second place comes first. With both places filled,
        // only place 2 is emptied and clicked again, while place 1 keeps its card and data.
        for (Wear& w : wears) {
            if (!(selectPanel == w.panel)) continue;
            // The replayed place is emptied first; the replay fills it again.
            if (w.place2) {
                w.data2 = nullptr;
                ReplayCard(w.place2);
            } else if (w.place1) {
                w.data1 = nullptr;
                ReplayCard(w.place1);
            }
        }
    }

    // All panels go off before the selected one goes on, so exactly one slot's list shows,
    // whichever was open before.
    for (int i = 0; i < kClothingSlotCount; ++i) setActive(listOf(*this, static_cast<ClothingSlot>(i)).panel, false);
    setActive(selectPanel, true);
}

void ClothingPanelView::ReplayCard(Ref<GameObject>& lastPanelItem) {
    // lastPanelItem refers to the panel's member, which is cleared below, so a local copy keeps
    // hold of the card. The member must be empty before the click, so that the card's handler does
    // not find this same card already remembered.
    Ref<GameObject> card = lastPanelItem;
    if (!card) return;
    lastPanelItem = {};
    if (auto button = card->GetComponent<Button>()) button->onClick.Invoke();
}

// Expands the panel and hides the settings block and the director's close button. PanelClose is
// its exact counterpart, so an object added to one belongs in the other too.
void ClothingPanelView::PanelShow() {
    setActive(panelShowButton, false);
    setActive(panelCloseButton, true);
    setActive(clothingSttings, false);
    if (ClothingPanel) {
        if (auto rect = ClothingPanel->GetComponent<RectTransform>()) {
            // In both states y is half the height, 700 of 1400 here and 310 of 620 when collapsed,
            // so a rect with a centred pivot grows upwards while its bottom edge stays put.
            rect->setAnchoredPosition({0, 700});
            rect->setSizeDelta({1080, 1400});
        }
    }
    showCloseButton(false);
}

void ClothingPanelView::PanelClose() {
    setActive(panelShowButton, true);
    setActive(panelCloseButton, false);
    setActive(clothingSttings, true);
    if (ClothingPanel) {
        if (auto rect = ClothingPanel->GetComponent<RectTransform>()) {
            rect->setAnchoredPosition({0, 310});
            rect->setSizeDelta({1080, 620});
        }
    }
    showCloseButton(true);
}

void ClothingPanelView::ClothingTagChange(Vector2) {
    if (!TagButton || !ClothingTagContent) return;
    // Keeps TagButton moving with the scrolled tab row: 615 units right of the row's left offset,
    // at a fixed height. An offset of -200 puts it at x 415.
    TagButton->setAnchoredPosition({ClothingTagContent->offsetMin().x + 615, -50});
}

// ---- scene references ----

void ClothingPanelView::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) {
    // References to objects of other panels are looked up leniently: a scene without them still loads.
    auto object = [&](const char* key, Ref<GameObject>& out) {
        // A key that is absent or not a string leaves the member as it was.
        if (fields.contains(key) && fields.at(key).is_string()) out = context.find(fields.at(key).get<std::string>());
    };
    auto component = [&]<class C>(const char* key, Ref<C>& out) {
        // The object is found first and the component taken from it, so the scene data names
        // objects and never components.
        Ref<GameObject> go;
        object(key, go);
        if (go) out = go->GetComponent<C>();
    };
// Keys are built from the stem: dress reads dressButton, dressPanel, dressPanelContent and
// dressPanelLoding, spelled just so. The content's rect has no key of its own and is taken from
// the content object.
#define AVM_READ_SLOT(stem, Stem)                                 \
    component(#stem "Button", stem##Button);                      \
    object(#stem "Panel", stem##Panel);                           \
    object(#stem "PanelContent", stem##PanelContent);             \
    if (stem##PanelContent) stem##PanelContentRect = stem##PanelContent->GetComponent<RectTransform>(); \
    object(#stem "PanelLoding", stem##PanelLoding);
    AVM_CLOTHING_SLOTS(AVM_READ_SLOT)
#undef AVM_READ_SLOT
    object("ClothingPanel", ClothingPanel);
    object("SettingClothingColorPanel", SettingClothingColorPanel);
    object("SettingClothingColorPanel2", SettingClothingColorPanel2);
    component("settingButton", settingButton);
    component("settingButton2", settingButton2);
    component("panelShowButton", panelShowButton);
    component("panelCloseButton", panelCloseButton);
    // The key repeats the member's spelling, and the two must change together with the scene data.
    object("clothingSttings", clothingSttings);
    component("ClothingTagContent", ClothingTagContent);
    component("TagButton", TagButton);
    component("setJacketBsButton", setJacketBsButton);
    component("jacketBsSlider", jacketBsSlider);
// The tags exist for all four wear slots, the blend-shape controls read further down for three of
// them: behindWear has none.
#define AVM_READ_WEAR(stem, Stem)           \
    object(#stem "Tag1", stem##Tag1);       \
    object(#stem "Tag2", stem##Tag2);
    AVM_READ_WEAR(headWear, HeadWear)
    AVM_READ_WEAR(faceWear, FaceWear)
    AVM_READ_WEAR(frontWear, FrontWear)
    AVM_READ_WEAR(behindWear, BehindWear)
#undef AVM_READ_WEAR
#define AVM_READ_WEAR_BS(stem, Stem)                         \
    component("set" #Stem "BsButton", set##Stem##BsButton);  \
    component(#stem "BsSlider", stem##BsSlider);             \
    component(#stem "BsSlider2", stem##BsSlider2);
    AVM_READ_WEAR_BS(headWear, HeadWear)
    AVM_READ_WEAR_BS(faceWear, FaceWear)
    AVM_READ_WEAR_BS(frontWear, FrontWear)
#undef AVM_READ_WEAR_BS
}

}  // namespace avm
