#pragma once
// The wardrobe panel of the avatar editor: twelve tabs, one per garment or wear slot, each with a list that is
// filled page by page from the web API's grouped product list; a tap on an item card tries the item on.
//
//   panel->InitClothingPanel();                       // once, when the panel first starts
//   panel->SetClothingTagButton(jacketButton, jacketPanel);   // what every tab handler begins with
//
// Every slot has the same list fields and operations, named by the slot's stem (dress, jacket, trousers,
// stockings, foot, headWear, faceWear, frontWear, behindWear, glove, boobTubeTop, safetyPants). For the dress:
//   dressButton (tab; its child 1 is the selected marker), dressPanel (the list's scroll view; one panel shows),
//   dressPanelContent and dressPanelContentRect (the vertical list of category rows and its rectangle),
//   dressPanelLoding (shown while a further page loads), dressData (every row received), dressIdex (next page
//   number), dressNextHave (more pages may exist), dressNextLoading (a request is in flight),
//   lastDressPanelItem (the card whose selection frame is shown), InitDressButton, NextDressData, InitDressPanel.
//
// What the slots share is in three files: ClothingPanelView.cpp (start, tabs, expanding and collapsing, scene
// references), ClothingPanelViewPages.cpp (page requests and paging, page building, cards) and
// ClothingPanelViewSettings.cpp (the selection frame, the colour-setting entry and the wear blend-shape
// sliders). The tab, card and tag handlers of the slot families live in ClothingPanelViewSingleSlots.cpp and
// ClothingPanelViewWearSlots.cpp, declared in their sections below.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "avatar_editor/CatalogueRecords.h"
#include "engine/base/Vector2.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Slider;
}  // namespace engine

namespace avm {

class AvatarModel;

// The slots in the order the panel wires them.
enum class ClothingSlot {
    Dress,
    Jacket,
    Trousers,
    Stockings,
    Foot,
    HeadWear,
    FaceWear,
    FrontWear,
    BehindWear,
    Glove,
    BoobTubeTop,
    SafetyPants,
};
inline constexpr int kClothingSlotCount = 12;

// What a card's tap handler keeps: the card itself, its item and its category row (read for the row title).
struct ClothingCard {
    engine::Ref<engine::GameObject> item;
    ProductPtr product;
    std::shared_ptr<const ClothingProduct> row;
};

// Fields of one slot's list, generated per stem.
#define AVM_CLOTHING_SLOT_FIELDS(stem, Stem)                                  \
    engine::Ref<engine::Button> stem##Button;                                 \
    engine::Ref<engine::GameObject> stem##Panel;                              \
    engine::Ref<engine::GameObject> stem##PanelContent;                       \
    engine::Ref<engine::RectTransform> stem##PanelContentRect;                \
    engine::Ref<engine::GameObject> stem##PanelLoding;                        \
    std::vector<ClothingProduct> stem##Data;                                  \
    int stem##Idex = 1;                                                       \
    bool stem##NextHave = true;                                               \
    bool stem##NextLoading = false;                                           \
    engine::Ref<engine::GameObject> last##Stem##PanelItem;

// The list operations of one slot, generated per stem (NextJacketData is the jacket's own, below).
#define AVM_CLOTHING_SLOT_OPERATIONS(stem, Stem)                              \
    void Init##Stem##Button();                                                \
    void Init##Stem##Panel(const std::vector<ClothingProduct>& stem##Data_);

// Every slot: (stem, Stem).
#define AVM_CLOTHING_SLOTS(X) \
    X(dress, Dress)           \
    X(jacket, Jacket)         \
    X(trousers, Trousers)     \
    X(stockings, Stockings)   \
    X(foot, Foot)             \
    X(headWear, HeadWear)     \
    X(faceWear, FaceWear)     \
    X(frontWear, FrontWear)   \
    X(behindWear, BehindWear) \
    X(glove, Glove)           \
    X(boobTubeTop, BoobTubeTop) \
    X(safetyPants, SafetyPants)

class ClothingPanelView : public engine::Behaviour {
public:
    // ==== shared panel (ClothingPanelView.cpp, ...Pages.cpp, ...Settings.cpp) ====
    AVM_CLOTHING_SLOTS(AVM_CLOTHING_SLOT_FIELDS)

    engine::Ref<engine::GameObject> ClothingPanel;  // the panel's root; its rectangle expands and collapses
    engine::Ref<engine::GameObject> SettingClothingColorPanel;
    engine::Ref<engine::GameObject> SettingClothingColorPanel2;
    engine::Ref<engine::Button> lastSelectButton;  // the selected tab, none at first
    engine::Ref<engine::Button> settingButton;
    engine::Ref<engine::Button> settingButton2;
    engine::Ref<engine::Button> panelShowButton;
    engine::Ref<engine::Button> panelCloseButton;
    engine::Ref<engine::GameObject> clothingSttings;  // shown only while the panel is collapsed
    engine::Ref<engine::RectTransform> ClothingTagContent;  // the tab bar's scrolling content
    engine::Ref<engine::RectTransform> TagButton;           // kept in line with the scrolled tab bar

    // Binds the lists' scroll positions to their next-page operations, the tab bar's to ClothingTagChange
    // and each wear tag's close control to its slot's tag close.
    void Awake() override;
    void Start() override;
    // Hiding the panel ends its page requests: their slots may ask again.
    void InitClothingPanel();
    // A new set-up: every list, page number, remembered card and the tab choice start again; the first tab of
    // the new character opens when the panel is next shown.
    void ResetClothingPanel();
    void OnEnable() override;
    // Replies to requests of an earlier set-up carry an older serial and are dropped.
    int listSerial_ = 0;
    AVM_CLOTHING_SLOTS(AVM_CLOTHING_SLOT_OPERATIONS)
    // Next page of a list scrolled near its end (every slot but the jacket, whose rule is NextJacketData).
    void NextDressData();
    void NextTrousersData();
    void NextStockingsData();
    void NextFootData();
    void NextHeadWearData();
    void NextFaceWearData();
    void NextFrontWearData();
    void NextBehindWearData();
    void NextGloveData();
    void NextBoobTubeTopData();
    void NextSafetyPantsData();

    void SetClothingTagButton(engine::Ref<engine::Button> selectButton, engine::Ref<engine::GameObject> selectPanel);
    void PanelShow();
    void PanelClose();
    // Moves the selection frame: hides the old card's, remembers newItem (may be none) and shows its frame.
    void SetLastPlaneItem(engine::Ref<engine::GameObject>& lastPanelItem, engine::Ref<engine::GameObject> newItem);
    // Wires the colour-setting buttons for up to two worn items of a wear slot.
    void SetSettingPlane(ProductPtr SettingData1, ProductPtr SettingData2, const std::string& partName1,
                         const std::string& partName2, std::function<void(ModuleData)> ChangeModule);
    // Puts the worn items that carry a shape fix on the sliders; sliderNumber gets how many.
    void SetWearBS(engine::Ref<engine::Button> setWearBsButton, ProductPtr wearData1, ProductPtr wearData2,
                   engine::Ref<engine::Slider> wearBsSlider1, engine::Ref<engine::Slider> wearBsSlider2,
                   const std::string& wearType1, const std::string& wearType2, int& sliderNumber);
    void ClothingTagChange(engine::Vector2 position);

    // Shared steps that the slot families' handlers use.
    // Opening a tab: switch to it, move the camera to the slot's view and, while its list is empty and no
    // request is in flight, ask for the first page.
    void OpenClothingSlot(ClothingSlot slot);
    // The next page of a list (paging condition and indicator as for every slot).
    void RequestNextPage(ClothingSlot slot);
    // Builds one received page into the slot's rows and cards.
    void BuildClothingPage(ClothingSlot slot, const std::vector<ClothingProduct>& page);
    // Fills a card from its item (name label, price area) and loads its icon.
    void FillClothingCard(engine::GameObject& card, const Product& product);
    // Restores a slot's remembered card: forgets it, then runs its click as if tapped.
    void ReplayCard(engine::Ref<engine::GameObject>& lastPanelItem);
    engine::Ref<AvatarModel> avatarModel() const;

    void readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) override;

    // ==== single-item garment slots (ClothingPanelViewSingleSlots.cpp) ====
    // Tab handlers, wired by the slot's Init...Button.
    void DressButtonClick();
    void JacketButtonClick();
    void TrousersButtonClick();
    void StockingsButtonClick();
    void FootButtonClick();
    void GloveButtonClick();
    void BoobTubeTopButtonClick();
    void SafetyPantsButtonClick();
    // Card taps: the plain variant (isSetting below 1) and the colour-settable one.
    void DressItemClick(const ClothingCard& card);
    void DressSettingItemClick(const ClothingCard& card);
    void JacketItemClick(const ClothingCard& card);
    void JacketSettingItemClick(const ClothingCard& card);
    void TrousersItemClick(const ClothingCard& card);
    void TrousersSettingItemClick(const ClothingCard& card);
    void StockingsItemClick(const ClothingCard& card);
    void StockingsSettingItemClick(const ClothingCard& card);
    void FootItemClick(const ClothingCard& card);
    void FootSettingItemClick(const ClothingCard& card);
    void GloveItemClick(const ClothingCard& card);
    void GloveSettingItemClick(const ClothingCard& card);
    void BoobTubeTopItemClick(const ClothingCard& card);
    void BoobTubeTopSettingItemClick(const ClothingCard& card);
    void SafetyPantsItemClick(const ClothingCard& card);
    void SafetyPantsSettingItemClick(const ClothingCard& card);
    // The jacket list: every jacket row in the order built (rows beyond 25 are built inactive), the first row
    // of the active window, and the next page / window step run at the end of drags.
    std::vector<engine::Ref<engine::GameObject>> jacketItemList;
    int jacketItemIdex = 0;
    void NextJacketData();
    // The jacket's garment blend-shape button and slider (kept on the trousers tab too).
    engine::Ref<engine::Button> setJacketBsButton;
    engine::Ref<engine::Slider> jacketBsSlider;
    struct SingleSlotRule;

private:
    void openFirstTab();
    bool started_ = false;
    bool firstTabPending_ = false;
    void SingleSlotCardClick(const SingleSlotRule& rule, const ClothingCard& card, bool settable);
    void JacketShapeControls(const ModuleData& jacket, bool settable);
    void ApplyJacketBs(const ModuleData& jacket, float value);
    void JacketLog(const AvatarModuleData& item);
    void MoveJacketWindow();
    // The jacket's prefetch: the next page of 5 whatever the scroll position.
    void RequestJacketPage();

public:
    // ==== end of single-item garment slots ====

    // ==== two-item wear slots (ClothingPanelViewWearSlots.cpp) ====
    // Per wear slot: place 1 and place 2 (card and item), the row titles of the colour-settable items chosen
    // into them, the two tags (child 0 the icon, its child 0 the close control), and for head, face and front
    // wear the blend-shape button with its two sliders and how many of them are in use.
#define AVM_WEAR_SLOT_FIELDS(stem, Stem)                     \
    engine::Ref<engine::GameObject> last##Stem##PanelItem2;  \
    ProductPtr last##Stem##PanelItemData;                    \
    ProductPtr last##Stem##PanelItemData2;                   \
    std::string stem##TypeName1;                             \
    std::string stem##TypeName2;                             \
    engine::Ref<engine::GameObject> stem##Tag1;              \
    engine::Ref<engine::GameObject> stem##Tag2;              \
    void Stem##ButtonClick();                                \
    void Stem##ItemClick(const ClothingCard& card);          \
    void Stem##SettingItemClick(const ClothingCard& card);   \
    void Refresh##Stem##Tag();                               \
    void Stem##TagColse(int colseNumber);
#define AVM_WEAR_BS_FIELDS(stem, Stem)                       \
    engine::Ref<engine::Button> set##Stem##BsButton;         \
    engine::Ref<engine::Slider> stem##BsSlider;              \
    engine::Ref<engine::Slider> stem##BsSlider2;             \
    int stem##BsSliderNumber = 0;                            \
    void Stem##BsButtonClick();
    AVM_WEAR_SLOT_FIELDS(headWear, HeadWear)
    AVM_WEAR_SLOT_FIELDS(faceWear, FaceWear)
    AVM_WEAR_SLOT_FIELDS(frontWear, FrontWear)
    AVM_WEAR_SLOT_FIELDS(behindWear, BehindWear)
    AVM_WEAR_BS_FIELDS(headWear, HeadWear)
    AVM_WEAR_BS_FIELDS(faceWear, FaceWear)
    AVM_WEAR_BS_FIELDS(frontWear, FrontWear)
#undef AVM_WEAR_SLOT_FIELDS
#undef AVM_WEAR_BS_FIELDS
    struct WearSlotRule;

private:
    void WearSlotOpen(const WearSlotRule& rule);
    void WearSlotCardClick(const WearSlotRule& rule, const ClothingCard& card, bool settable);
    // SetWearBS with the slot's controls (nothing for behind wear).
    void WearSlotShapes(const WearSlotRule& rule, const ProductPtr& first, const ProductPtr& second);
    void WearSlotBsButton(const WearSlotRule& rule);
    void WearSlotRefreshTags(const WearSlotRule& rule);
    void WearSlotDrawTag(const WearSlotRule& rule, int number);
    void WearSlotTagClose(const WearSlotRule& rule, int colseNumber);

public:
    // ==== end of two-item wear slots ====

private:
    // Runs a card's tap handler of its slot, the colour-settable variant or the plain one.
    void CardClick(ClothingSlot slot, const ClothingCard& card, bool settable);
    void RequestFirstPage(ClothingSlot slot);
    // Asks for the slot's page numbered by its idex; the reply is built unless the panel was set up again.
    void SendPageRequest(ClothingSlot slot, int pageSize, bool firstPage);
    void OnPageReply(ClothingSlot slot, const std::string& reply, bool firstPage);
    void OpenFirstColourPanel(const Product& item, const std::string& fbxName);
    void OpenSecondColourPanel(const Product& item, const std::string& fbxName,
                               std::function<void(ModuleData)> changeModule);
};

#undef AVM_CLOTHING_SLOT_FIELDS
#undef AVM_CLOTHING_SLOT_OPERATIONS

}  // namespace avm
