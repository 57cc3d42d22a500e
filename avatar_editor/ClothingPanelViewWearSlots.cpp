// The four two-item wear slots of the wardrobe (head, face, front and behind wear). Each slot has two places:
// the first item chosen goes into place 1, later ones into place 2; tapping a worn item takes it off, and taking
// off place 1 moves place 2 up. A strip of two tags shows what the description wears in the two places, and
// head, face and front wear have a blend-shape button over two sliders.
//
// The try-on cart keeps one entry per place, so two priced items worn together are both paid for.
#include "avatar/AvatarModel.h"
#include "avatar_editor/AvatarCanvasDirector.h"
#include "avatar_editor/ClothingPanelView.h"
#include "avatar_editor/ClothingPanelViewShared.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"

namespace avm {

// Everything by which one wear slot differs from the others.
struct ClothingPanelView::WearSlotRule {
    ClothingSlot slot;
    // The slot's panel fields are named by pointers to members, so one constant rule works on
    // whichever panel applies it with this->*, and the shared methods below need no branch per
    // slot.
    std::vector<ClothingProduct> ClothingPanelView::*rows;
    const char* entry1;  // its two keys in the description's wears
    const char* entry2;
    // The cards worn in places 1 and 2. WearSlotCardClick chooses place 2 only while item1 is set,
    // and moves item2 up when place 1 is taken off, so a later card finds the free place by
    // testing item1 alone.
    engine::Ref<engine::GameObject> ClothingPanelView::*item1;
    engine::Ref<engine::GameObject> ClothingPanelView::*item2;
    ProductPtr ClothingPanelView::*data1;
    ProductPtr ClothingPanelView::*data2;
    std::string ClothingPanelView::*typeName1;
    std::string ClothingPanelView::*typeName2;
    engine::Ref<engine::GameObject> ClothingPanelView::*tag1;
    engine::Ref<engine::GameObject> ClothingPanelView::*tag2;
    // Puts a module on in place 2. Place 1 has no counterpart here because it goes through
    // AvatarModel::ChangeModule with the module's own type.
    void (AvatarModel::*change2)(const ModuleData&);
    // Takes the place number, 1 or 2, so one method serves both places.
    void (AvatarModel::*close)(int);
    // The blend-shape controls; all null for behind wear, which has none.
    engine::Ref<engine::Button> ClothingPanelView::*bsButton;
    engine::Ref<engine::Slider> ClothingPanelView::*slider1;
    engine::Ref<engine::Slider> ClothingPanelView::*slider2;
    // How many sliders the blend-shape button works on. It is handed to SetWearBS and read by
    // WearSlotBsButton.
    int ClothingPanelView::*sliderNumber;
};

namespace {

using namespace clothingPanel;
using Wear = ClothingPanelView;
using Rule = ClothingPanelView::WearSlotRule;

// The values are matched to the fields by position. Many neighbours share a type, such as item1
// and item2 or the two tags, so a swapped pair still compiles and would mix up the places. Keep
// the order of WearSlotRule in all four rules.
const Rule kHeadWear{ClothingSlot::HeadWear, &Wear::headWearData, "HeadWear", "HeadWear2", &Wear::lastHeadWearPanelItem,
                     &Wear::lastHeadWearPanelItem2, &Wear::lastHeadWearPanelItemData, &Wear::lastHeadWearPanelItemData2,
                     &Wear::headWearTypeName1, &Wear::headWearTypeName2, &Wear::headWearTag1, &Wear::headWearTag2,
                     &AvatarModel::ChangeHeadWear2, &AvatarModel::CloseHeadWear, &Wear::setHeadWearBsButton,
                     &Wear::headWearBsSlider, &Wear::headWearBsSlider2, &Wear::headWearBsSliderNumber};
const Rule kFaceWear{ClothingSlot::FaceWear, &Wear::faceWearData, "FaceWear", "FaceWear2", &Wear::lastFaceWearPanelItem,
                     &Wear::lastFaceWearPanelItem2, &Wear::lastFaceWearPanelItemData, &Wear::lastFaceWearPanelItemData2,
                     &Wear::faceWearTypeName1, &Wear::faceWearTypeName2, &Wear::faceWearTag1, &Wear::faceWearTag2,
                     &AvatarModel::ChangeFaceWear2, &AvatarModel::CloseFaceWear, &Wear::setFaceWearBsButton,
                     &Wear::faceWearBsSlider, &Wear::faceWearBsSlider2, &Wear::faceWearBsSliderNumber};
const Rule kFrontWear{ClothingSlot::FrontWear, &Wear::frontWearData, "FrontWear", "FrontWear2", &Wear::lastFrontWearPanelItem,
                      &Wear::lastFrontWearPanelItem2, &Wear::lastFrontWearPanelItemData,
                      &Wear::lastFrontWearPanelItemData2, &Wear::frontWearTypeName1, &Wear::frontWearTypeName2,
                      &Wear::frontWearTag1, &Wear::frontWearTag2, &AvatarModel::ChangeFrontWear2,
                      &AvatarModel::CloseFrontWear, &Wear::setFrontWearBsButton, &Wear::frontWearBsSlider,
                      &Wear::frontWearBsSlider2, &Wear::frontWearBsSliderNumber};
// The four nulls at the end must stay together: WearSlotShapes tests only bsButton, and
// WearSlotBsButton, which tests nothing, is not called with this rule.
const Rule kBehindWear{ClothingSlot::BehindWear, &Wear::behindWearData, "BehindWear", "BehindWear2", &Wear::lastBehindWearPanelItem,
                       &Wear::lastBehindWearPanelItem2, &Wear::lastBehindWearPanelItemData,
                       &Wear::lastBehindWearPanelItemData2, &Wear::behindWearTypeName1, &Wear::behindWearTypeName2,
                       &Wear::behindWearTag1, &Wear::behindWearTag2, &AvatarModel::ChangeBehindWear2,
                       &AvatarModel::CloseBehindWear, nullptr, nullptr, nullptr, nullptr};

// Gives an empty reference both for a missing object and for an index past the last child, so
// calls can be chained: childOf(childOf(tag, 0), 0) needs no test in between.
engine::Ref<engine::GameObject> childOf(const engine::Ref<engine::GameObject>& go, int index) {
    if (!go || go->transform().childCount() <= index) return {};
    return go->transform().GetChild(index).gameObject().ref();
}

// The picture a tag shows while its place is empty: the texture of the tag object's own image.
engine::Ref<engine::Texture> emptyPicture(const engine::GameObject& tag) {
    // A RawImage decides the result even when it has no texture; the Image is looked at only when
    // there is no RawImage.
    if (auto raw = tag.GetComponent<engine::RawImage>()) return raw->texture();
    if (auto image = tag.GetComponent<engine::Image>(); image && image->sprite())
        return engine::Ref<engine::Texture>(image->sprite()->texture());
    return {};
}

}  // namespace

// ---- per-slot operations ----

#define AVM_WEAR_SLOT_OPERATIONS(Stem, rule)                                                       \
    void ClothingPanelView::Stem##ButtonClick() { WearSlotOpen(rule); }                            \
    void ClothingPanelView::Stem##ItemClick(const ClothingCard& card) {                            \
        WearSlotCardClick(rule, card, false);                                                      \
    }                                                                                              \
    void ClothingPanelView::Stem##SettingItemClick(const ClothingCard& card) {                     \
        WearSlotCardClick(rule, card, true);                                                       \
    }                                                                                              \
    void ClothingPanelView::Refresh##Stem##Tag() { WearSlotRefreshTags(rule); }                    \
    void ClothingPanelView::Stem##TagColse(int colseNumber) { WearSlotTagClose(rule, colseNumber); }
// Each use defines five members for one slot. ItemClick and SettingItemClick differ only in the
// settable flag, which decides whether the row title is recorded and whether the colour-setting
// controls are updated when an item is taken off.
AVM_WEAR_SLOT_OPERATIONS(HeadWear, kHeadWear)
AVM_WEAR_SLOT_OPERATIONS(FaceWear, kFaceWear)
AVM_WEAR_SLOT_OPERATIONS(FrontWear, kFrontWear)
AVM_WEAR_SLOT_OPERATIONS(BehindWear, kBehindWear)
#undef AVM_WEAR_SLOT_OPERATIONS

void ClothingPanelView::HeadWearBsButtonClick() { WearSlotBsButton(kHeadWear); }
void ClothingPanelView::FaceWearBsButtonClick() { WearSlotBsButton(kFaceWear); }
void ClothingPanelView::FrontWearBsButtonClick() { WearSlotBsButton(kFrontWear); }

// ---- opening the tab ----

void ClothingPanelView::WearSlotOpen(const WearSlotRule& rule) {
    // Read before OpenClothingSlot, so the test sees the rows as they were at the tap, whatever
    // that call does to them.
    const bool empty = (this->*rule.rows).empty();
    OpenClothingSlot(rule.slot);
    // With no rows yet the tags are drawn at once, without waiting for the first page.
    if (empty) WearSlotRefreshTags(rule);
}

// ---- choosing a card ----

void ClothingPanelView::WearSlotCardClick(const WearSlotRule& rule, const ClothingCard& card, bool settable) {
    // One tap has three outcomes: the card in place 1 is taken off, the card in place 2 is taken
    // off, or another card is put on. The cart and the panel's fields are changed first, then the
    // model, and last the tags, colour controls and sliders that follow from them.
    auto director = Singleton<AvatarCanvasDirector>::Instance();
    auto model = avatarModel();
    // All tests come before the first change, so a tap that cannot be carried out leaves cart,
    // fields and model alone. The code below relies on them when it dereferences the module.
    if (!director || !model || !card.product || !card.product->avatarModule) return;
    const ProductPtr& product = card.product;
    // These are references to the panel's own fields, not copies: assigning to them changes the
    // slot, and the later uses of data1 and data2 see the result.
    engine::Ref<engine::GameObject>& item1 = this->*rule.item1;
    engine::Ref<engine::GameObject>& item2 = this->*rule.item2;
    ProductPtr& data1 = this->*rule.data1;
    ProductPtr& data2 = this->*rule.data2;
    const std::string rowTitle = card.row ? card.row->clothingTypeName : std::string();

    // 0 means that an item was put on; 1 or 2 is the place that was emptied and is passed on to
    // the rule's close method.
    int takenOff = 0;
    // Cards are compared by their object, not by product. The test of card.item matters: without
    // it a card with no object would equal an empty place 1 and be treated as worn.
    if (card.item && item1 == card.item) {
        director->RemoveShopping(product, 1);
        SetLastPlaneItem(item1, {});
        data1 = nullptr;
        // With A in place 1 and B in place 2, a tap on A leaves B in item1 and data1 and place 2
        // empty. The next new card then goes into place 2 again.
        if (item2) {
            // Place 2 moves up, keeping its selection frame (the cart moves its entry the same way).
            item1 = item2;
            data1 = data2;
            this->*rule.typeName1 = this->*rule.typeName2;
            item2 = {};
            data2 = nullptr;
        }
        takenOff = 1;
    } else if (card.item && item2 == card.item) {
        // Place 1 is untouched here, so nothing has to move.
        director->RemoveShopping(product, 2);
        SetLastPlaneItem(item2, {});
        data2 = nullptr;
        takenOff = 2;
    } else {
        // Only place 1 is tested, so with both places taken a further card replaces the second
        // one: A and B worn, then a tap on C, gives A and C.
        const int placeNumber = item1 ? 2 : 1;
        director->AddShopping(product, placeNumber);
        // The cart entry has been added by now, but the return comes before any field, model or
        // tag changes. The item is in the cart while the slot goes on showing what it wore before.
        if (flagOf(*product) == productflag::Limited) return;  // never worn from this panel
        const ModuleData& module = product->avatarModule;
        if (placeNumber == 1) {
            data1 = product;
            SetLastPlaneItem(item1, card.item);
            model->ChangeModule(module->moduleType, module);
            // The title is recorded per place because SetSettingPlane is given one for each; cards
            // that are not settable leave the earlier title standing.
            if (settable) this->*rule.typeName1 = rowTitle;
        } else {
            data2 = product;
            SetLastPlaneItem(item2, card.item);
            ((*model).*rule.change2)(module);
            if (settable) this->*rule.typeName2 = rowTitle;
        }
    }

    // After a removal at most place 1 is filled. Either place 2 has moved up into data1 or data1
    // was never touched, so data1 with an empty second product describes both cases.
    if (takenOff != 0) {
        ((*model).*rule.close)(takenOff);
        if (settable) {
            WearSlotShapes(rule, data1, nullptr);
            // The last argument is the handler for changes to the item in place 2; that place is
            // now empty, so none is given.
            SetSettingPlane(data1, nullptr, this->*rule.typeName1, this->*rule.typeName2, {});
            WearSlotRefreshTags(rule);
        } else {
            // The colour-setting buttons keep their state.
            WearSlotRefreshTags(rule);
            WearSlotShapes(rule, data1, nullptr);
        }
        return;
    }
    // The tags are drawn from the model's wears and not from data1 and data2, so this has to
    // follow the change to the model.
    WearSlotRefreshTags(rule);
    // The handler outlives this call, so it captures copies of the model reference and the method
    // pointer instead of locals, and tests the reference each time it runs.
    engine::Ref<AvatarModel> wearer = model;
    auto change2 = rule.change2;
    SetSettingPlane(data1, data2, this->*rule.typeName1, this->*rule.typeName2, [wearer, change2](ModuleData item) {
        if (wearer) ((*wearer).*change2)(item);
    });
    WearSlotShapes(rule, data1, data2);
}

// bsButton stands for the whole group of controls: a rule that sets it must also set both sliders
// and sliderNumber, which are used here without a test of their own.
void ClothingPanelView::WearSlotShapes(const WearSlotRule& rule, const ProductPtr& first, const ProductPtr& second) {
    if (!rule.bsButton) return;  // behind wear has no blend-shape controls
    SetWearBS(this->*rule.bsButton, first, second, this->*rule.slider1, this->*rule.slider2, rule.entry1, rule.entry2,
              this->*rule.sliderNumber);
}

// ---- the blend-shape button ----

void ClothingPanelView::WearSlotBsButton(const WearSlotRule& rule) {
    const auto& slider1 = this->*rule.slider1;
    const auto& slider2 = this->*rule.slider2;
    // With 1, the second slider is forced off, which also clears one left open from a time when
    // two were in use. With 2, each slider is toggled from its own state. Any other number hides
    // both.
    switch (this->*rule.sliderNumber) {
        case 1:
            setActive(slider1, !shown(slider1));
            setActive(slider2, false);
            break;
        case 2:
            setActive(slider1, !shown(slider1));
            setActive(slider2, !shown(slider2));
            break;
        default:
            setActive(slider1, false);
            setActive(slider2, false);
            break;
    }
}

// ---- the tag strip ----

void ClothingPanelView::WearSlotRefreshTags(const WearSlotRule& rule) {
    // WearSlotDrawTag dereferences this whole chain without testing it, so it must be called only
    // after this check.
    auto model = avatarModel();
    if (!model || !model->roleAvatarData || !model->roleAvatarData->wears) return;
    WearSlotDrawTag(rule, 1);
    WearSlotDrawTag(rule, 2);
}

void ClothingPanelView::WearSlotDrawTag(const WearSlotRule& rule, int number) {
    const engine::Ref<engine::GameObject> tag = number == 1 ? this->*rule.tag1 : this->*rule.tag2;
    const std::string entry = number == 1 ? rule.entry1 : rule.entry2;
    if (!tag) return;
    auto model = avatarModel();
    const WearTable& wears = *model->roleAvatarData->wears;
    // The layout is fixed by child order: the tag's first child is the icon, and the icon's first
    // child is the close control. Either may be missing, so each use tests it.
    engine::Ref<engine::GameObject> icon = childOf(tag, 0);
    engine::Ref<engine::GameObject> closeControl = childOf(icon, 0);
    const auto found = wears.find(entry);
    // A missing key and a key with a null module both count as an empty place.
    const ModuleData item = found == wears.end() ? nullptr : found->second;
    if (!item) {
        if (icon)
            if (auto raw = icon->GetComponent<engine::RawImage>()) raw->setTexture(emptyPicture(*tag));
        if (closeControl) closeControl->SetActive(false);
        tag->SetActive(false);
        return;
    }
    auto pool = Singleton<PoolManger>::Instance();
    if (!pool) return;
    // The directory and the folder name are joined without a separator, so getLocalStreamDir has
    // to end in one. The file is named after partName: a part "hat" is kept as
    // clothing_icon/hat.png.
    const std::string localPath = pool->getLocalStreamDir() + "clothing_icon/" + item->partName + ".png";
    engine::Ref<AvatarModel> wearer = model;
    // The tag is not touched until the icon arrives; picture, close control and tag are then
    // switched on together. Everything the callback needs is captured by value, since this call
    // may be over by then.
    pool->LoadIconImage(item->iconUrl, localPath,
                        [tag, icon, closeControl, wearer, entry, item](engine::Ref<engine::Texture2D> texture) {
                            // The tag or the model may have gone while the icon was loading, so
                            // the whole chain is tested again.
                            if (!tag || !wearer || !wearer->roleAvatarData || !wearer->roleAvatarData->wears) return;
                            // An icon that arrives after its item left the place shows nothing.
                            const WearTable& now = *wearer->roleAvatarData->wears;
                            const auto it = now.find(entry);
                            // If A is replaced by B while A's icon is loading, A's callback finds
                            // B under the key and stops, and B's own request draws the tag.
                            if (it == now.end() || it->second != item) return;
                            if (icon)
                                if (auto raw = icon->GetComponent<engine::RawImage>())
                                    raw->setTexture(engine::Ref<engine::Texture>(texture.get()));
                            if (closeControl) closeControl->SetActive(true);
                            tag->SetActive(true);
                        });
}

// ---- closing a tag ----

void ClothingPanelView::WearSlotTagClose(const WearSlotRule& rule, int colseNumber) {
    // Any number other than 1 or 2 yields no card and goes on to the model call below.
    const engine::Ref<engine::GameObject> card =
        colseNumber == 1 ? this->*rule.item1 : colseNumber == 2 ? this->*rule.item2 : engine::Ref<engine::GameObject>();
    // Going through the button keeps the cart, the fields and the colour controls in step with the
    // model, which closing the item on the model alone would not do.
    if (card) {
        // Exactly a tap on the card of that place.
        if (auto button = card->GetComponent<engine::Button>()) button->onClick.Invoke();
        return;
    }
    // The tags follow the description while cards are known only once chosen in the panel, so a
    // tag can show an item with no card behind it. Only the model is changed then, and the tags
    // are redrawn here because no card handler does it.
    auto model = avatarModel();
    if (!model) return;
    ((*model).*rule.close)(colseNumber);
    WearSlotRefreshTags(rule);
}

}  // namespace avm
