// The eight single-item slots of the wardrobe (dress, jacket, trousers, stockings, foot, glove, inner top and
// inner bottom): their tab handlers, what a card tap does (try on, take off, the limited stop, inner wear that
// may not come off), the jacket's garment blend-shape slider and the jacket list's window of 25 active rows.
#include <cmath>
#include <optional>

#include "avatar/AvatarModel.h"
#include "avatar_editor/AvatarCanvasDirector.h"
#include "avatar_editor/ClothingPanelView.h"
#include "avatar_editor/ClothingPanelViewShared.h"
#include "avatar_editor/EditorRequests.h"
#include "avatar_editor/DirectorScene.h"
#include "engine/core/GameObject.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/text/UrlEncode.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"
#include "foundation/web/CallServer.h"
#include "foundation/web/GlobalIP.h"

namespace avm {

// How one single-item slot differs from the others.
struct ClothingPanelView::SingleSlotRule {
    // Besides naming the slot, this selects the special steps for the jacket and the trousers in
    // SingleSlotCardClick.
    ClothingSlot slot;
    // A member pointer lets the shared click code read and write the slot's own remembered card.
    engine::Ref<engine::GameObject> ClothingPanelView::*lastItem;
    void (AvatarModel::*takeOff)();
    bool (AvatarModel::*mayTakeOff)() const;  // null: the item can always come off
};

namespace {

using namespace clothingPanel;
using Rule = ClothingPanelView::SingleSlotRule;

const Rule kDress{ClothingSlot::Dress, &ClothingPanelView::lastDressPanelItem, &AvatarModel::RemoveDress, nullptr};
const Rule kJacket{ClothingSlot::Jacket, &ClothingPanelView::lastJacketPanelItem, &AvatarModel::RemoveJacket,
                   nullptr};
const Rule kTrousers{ClothingSlot::Trousers, &ClothingPanelView::lastTrousersPanelItem,
                     &AvatarModel::RemoveTrousers, nullptr};
const Rule kStockings{ClothingSlot::Stockings, &ClothingPanelView::lastStockingsPanelItem,
                      &AvatarModel::CloseStockings, nullptr};
const Rule kFoot{ClothingSlot::Foot, &ClothingPanelView::lastFootPanelItem, &AvatarModel::CloseFoot, nullptr};
const Rule kGlove{ClothingSlot::Glove, &ClothingPanelView::lastGlovePanelItem, &AvatarModel::CloseGlove, nullptr};
// Inner wear asks the model before coming off. When the answer is no, a tap on the worn card goes
// on to the try-on path instead.
const Rule kBoobTubeTop{ClothingSlot::BoobTubeTop, &ClothingPanelView::lastBoobTubeTopPanelItem,
                        &AvatarModel::CloseBoobTubeTop, &AvatarModel::WhetherCloseBoobTubeTop};
const Rule kSafetyPants{ClothingSlot::SafetyPants, &ClothingPanelView::lastSafetyPantsPanelItem,
                        &AvatarModel::CloseSafetyPants, &AvatarModel::WhetherCloseSafetyPants};

// The jacket list: rows of 280 units, 25 active, a page asked for while fewer than 35 rows lie ahead.
constexpr int kJacketPrefetch = 35;
constexpr float kJacketRowHeight = 280.0f;
// 4200 is 15 rows of 280 and matches the 15 in MoveJacketWindow: any y above it rounds up to at
// least 16 rows, so a forward move has at least one row to shift.
constexpr float kJacketForwardAbove = 4200.0f;
// 2800 is 10 rows of 280 and matches the 10 in the backward move. A forward move limited by n
// lands y above 3920 and at most at 4200, well clear of this bound, so the window does not swing
// straight back.
constexpr float kJacketBackBelow = 2800.0f;

}  // namespace

// ---- tab handlers ----

void ClothingPanelView::DressButtonClick() { OpenClothingSlot(ClothingSlot::Dress); }
void ClothingPanelView::JacketButtonClick() { OpenClothingSlot(ClothingSlot::Jacket); }
void ClothingPanelView::TrousersButtonClick() { OpenClothingSlot(ClothingSlot::Trousers); }
void ClothingPanelView::StockingsButtonClick() { OpenClothingSlot(ClothingSlot::Stockings); }
void ClothingPanelView::FootButtonClick() { OpenClothingSlot(ClothingSlot::Foot); }
void ClothingPanelView::GloveButtonClick() { OpenClothingSlot(ClothingSlot::Glove); }
void ClothingPanelView::BoobTubeTopButtonClick() { OpenClothingSlot(ClothingSlot::BoobTubeTop); }
void ClothingPanelView::SafetyPantsButtonClick() { OpenClothingSlot(ClothingSlot::SafetyPants); }

// ---- card taps ----

void ClothingPanelView::DressItemClick(const ClothingCard& card) { SingleSlotCardClick(kDress, card, false); }
// Whether a card is treated as settable depends on which handler it calls, not on the product's
// isSetting.
void ClothingPanelView::DressSettingItemClick(const ClothingCard& card) { SingleSlotCardClick(kDress, card, true); }
void ClothingPanelView::JacketItemClick(const ClothingCard& card) { SingleSlotCardClick(kJacket, card, false); }
void ClothingPanelView::JacketSettingItemClick(const ClothingCard& card) {
    SingleSlotCardClick(kJacket, card, true);
}
void ClothingPanelView::TrousersItemClick(const ClothingCard& card) { SingleSlotCardClick(kTrousers, card, false); }
void ClothingPanelView::TrousersSettingItemClick(const ClothingCard& card) {
    SingleSlotCardClick(kTrousers, card, true);
}
void ClothingPanelView::StockingsItemClick(const ClothingCard& card) {
    SingleSlotCardClick(kStockings, card, false);
}
void ClothingPanelView::StockingsSettingItemClick(const ClothingCard& card) {
    SingleSlotCardClick(kStockings, card, true);
}
void ClothingPanelView::FootItemClick(const ClothingCard& card) { SingleSlotCardClick(kFoot, card, false); }
void ClothingPanelView::FootSettingItemClick(const ClothingCard& card) { SingleSlotCardClick(kFoot, card, true); }
void ClothingPanelView::GloveItemClick(const ClothingCard& card) { SingleSlotCardClick(kGlove, card, false); }
void ClothingPanelView::GloveSettingItemClick(const ClothingCard& card) { SingleSlotCardClick(kGlove, card, true); }
void ClothingPanelView::BoobTubeTopItemClick(const ClothingCard& card) {
    SingleSlotCardClick(kBoobTubeTop, card, false);
}
void ClothingPanelView::BoobTubeTopSettingItemClick(const ClothingCard& card) {
    SingleSlotCardClick(kBoobTubeTop, card, true);
}
void ClothingPanelView::SafetyPantsItemClick(const ClothingCard& card) {
    SingleSlotCardClick(kSafetyPants, card, false);
}
void ClothingPanelView::SafetyPantsSettingItemClick(const ClothingCard& card) {
    SingleSlotCardClick(kSafetyPants, card, true);
}

// A tap on the remembered card takes the item off, if the rule allows; any other tap puts the item
// in the cart and tries it on. A limited item stops after the cart step, with neither the
// selection nor the avatar changed. If the director, model, product or module is absent, nothing
// happens at all.
void ClothingPanelView::SingleSlotCardClick(const SingleSlotRule& rule, const ClothingCard& card, bool settable) {
    auto director = Singleton<AvatarCanvasDirector>::Instance();
    auto model = avatarModel();
    if (!director || !model || !card.product || !card.product->avatarModule) return;
    const ProductPtr& product = card.product;
    const ModuleData& module = product->avatarModule;
    const bool jacket = rule.slot == ClothingSlot::Jacket;
    const bool limited = flagOf(*product) == productflag::Limited;
    // This is a reference into the view, so the SetLastPlaneItem calls below update the slot's
    // field itself.
    engine::Ref<engine::GameObject>& remembered = this->*rule.lastItem;

    // Colour-settable trousers hand the item to the cart before anything else, even when they come off.
    const bool cartFirst = settable && rule.slot == ClothingSlot::Trousers;
    if (cartFirst) {
        director->AddShopping(product);
        // This return comes before the worn check, so limited settable trousers are neither taken
        // off nor put on by a tap.
        if (limited) return;
    }

    // Worn means the tapped card is the remembered one; the model is not asked. The card.item test
    // keeps an empty card from matching an empty memory.
    const bool worn = card.item && remembered == card.item;
    if (worn && (!rule.mayTakeOff || ((*model).*rule.mayTakeOff)())) {
        // For settable trousers this undoes the add made just above.
        director->RemoveShopping(product);
        SetLastPlaneItem(remembered, {});
        ((*model).*rule.takeOff)();
        // The button still opens the colours of the item that has just come off, so it is hidden.
        if (settable) setActive(settingButton, false);
        if (jacket) JacketLog(*module);
        return;
    }

    // Settable trousers are already in the cart by now, and a limited pair has already returned,
    // so they skip this step and are not added twice.
    if (!cartFirst) {
        director->AddShopping(product);
        if (limited) return;  // the cart has told the user where the item can be had
    }
    SetLastPlaneItem(remembered, card.item);
    model->ChangeModule(module->moduleType, module);
    if (settable) {
        setActive(settingButton, true);
        if (settingButton) {
            // The button is shared between slots, so the listener of the item tried on before has
            // to go.
            settingButton->onClick.RemoveAllListeners();
            engine::Ref<ClothingPanelView> self(this);
            const std::string fbxName = card.row ? card.row->clothingTypeName : std::string();
            // Capturing product by value copies the pointer even though product is a reference
            // into the card, so the listener does not depend on the card passed to this call.
            settingButton->onClick.AddListener([self, product, fbxName] {
                if (self) self->OpenFirstColourPanel(*product, fbxName);
            });
        }
        // The trousers have no slider of their own, but the jacket's shape button may be showing.
        // The colour button then goes to height 725, otherwise to 550.
        if (rule.slot == ClothingSlot::Trousers)
            place(settingButton, shown(setJacketBsButton) ? kSettingButtonMid : kSettingButtonLow);
    } else {
        setActive(settingButton, false);
    }
    if (jacket) {
        // This runs after the colour button has been switched on or off, and sets its height for a
        // settable jacket.
        JacketShapeControls(module, settable);
        JacketLog(*module);
    }
}

// ---- the jacket's blend-shape slider ----

void ClothingPanelView::JacketShapeControls(const ModuleData& jacket, bool settable) {
    // The jacket's own extra data decides whether the shape controls appear. Without a fix, both
    // the button and the slider are hidden and a settable jacket's colour button drops to 550.
    const auto fix = shapeFixOf(*jacket);
    if (!fix) {
        setActive(setJacketBsButton, false);
        setActive(jacketBsSlider, false);
        if (settable) place(settingButton, kSettingButtonLow);
        return;
    }
    setActive(setJacketBsButton, true);
    if (jacketBsSlider) {
        // The value is set before the listener is replaced, as the slider was bound to the previous jacket.
        jacketBsSlider->setValue(fix->bs_Value);
        jacketBsSlider->onValueChanged.RemoveAllListeners();
        engine::Ref<ClothingPanelView> self(this);
        // The jacket is captured by value, so later slider moves still find the part it names.
        jacketBsSlider->onValueChanged.AddListener([self, jacket](float value) {
            if (self) self->ApplyJacketBs(jacket, value);
        });
    }
    if (settable) place(settingButton, kSettingButtonMid);
}

// The mesh is found through the jacket the slider was bound to, while the text is stored on the
// model's current jacket entry. A part that is absent does not stop the text from being stored.
void ClothingPanelView::ApplyJacketBs(const ModuleData& jacket, float value) {
    auto model = avatarModel();
    if (!model || !jacket) return;
    if (auto part = model->AllRoleParts.find(jacket->partName); part != model->AllRoleParts.end() && part->second) {
        if (auto mesh = part->second->GetComponent<engine::SkinnedMeshRenderer>()) mesh->SetBlendShapeWeight(0, value);
    }
    // The stored fix follows the slider on the jacket that is worn now.
    if (model->roleAvatarData && model->roleAvatarData->jacket)
        model->roleAvatarData->jacket->loadJsonData = JsonTool::Serialize(JacketBs{1, value});
}

void ClothingPanelView::JacketLog(const AvatarModuleData& item) {
    if (auto director = Singleton<AvatarCanvasDirector>::Instance())
        director->display_Log("name:" + item.name + "  moduleType:" + item.moduleType + "  partName:" + item.partName);
}

// ---- the jacket list ----

void ClothingPanelView::NextJacketData() {
    // This counts the built rows, active or not, while jacketItemIdex is the index of the first
    // active one. With 30 rows and the window at 0, 30 < 35 asks for a page; with 35 rows, no
    // request is made until the window reaches row 1.
    const int rows = static_cast<int>(jacketItemList.size());
    if (rows < jacketItemIdex + kJacketPrefetch && jacketNextHave && !jacketNextLoading)
        RequestJacketPage();
    MoveJacketWindow();
}

void ClothingPanelView::RequestJacketPage() {
    // Set before the request goes out, so scrolling on does not ask for the same page again. The
    // failure callback clears it, which lets a later scroll retry.
    jacketNextLoading = true;
    if (jacketPanelLoding && jacketPanelContent) {
        // Re-attached, the indicator becomes the content's last child.
        jacketPanelLoding->transform().SetParent(jacketPanelContent->transform().parent(), false);
        jacketPanelLoding->transform().SetParent(&jacketPanelContent->transform(), false);
        jacketPanelLoding->SetActive(true);
    }
    auto model = avatarModel();
    // The request still goes out without a model, with an empty sex value.
    const std::string gender = model ? model->roleGender : std::string();
    // Pages hold 5 rows here. The jacket's traits pair a first request of 30 rows with a step of
    // 6, which is the same count in pages of five.
    const std::string query = "moduleType=13&sex=" + engine::text::escapeQueryValue(gender) +
                              "&pageNum=" + std::to_string(jacketIdex) + "&pageSize=5";
    auto ip = Singleton<GlobalIP>::Instance();
    engine::Ref<ClothingPanelView> self(this);
    EditorRequests::Run(CallServer::TokenGetWebRequest(
        ip ? ip->selectModuleProductNewList : std::string(), query,
        [self, serial = listSerial_](const std::string& reply) {
            // The serial is the one current when the request was made. If it has changed since,
            // the reply belongs to an earlier list and is dropped instead of being added to the
            // present one.
            if (self && self->listSerial_ == serial) self->OnPageReply(ClothingSlot::Jacket, reply, false);
        },
        [self, serial = listSerial_] {
            // The same check keeps a late failure of an old request from clearing the loading flag
            // while a newer list's request is under way.
            if (self && self->listSerial_ == serial) self->jacketNextLoading = false;
        }));
}

// The active rows are [first, first + 25). Shifting the window moves the content by 280 per row
// the other way, to make up for rows switched on or off above the view.
void ClothingPanelView::MoveJacketWindow() {
    if (!jacketPanelContentRect) return;
    const int rows = static_cast<int>(jacketItemList.size());
    const float y = jacketPanelContentRect->anchoredPosition().y;
    // A reference, so changing first moves jacketItemIdex itself.
    int& first = jacketItemIdex;
    auto activate = [&](int from, int to, bool on) {  // rows [from, to), those that exist
        // Clamping to the existing rows lets the calls below pass ranges that run past the end of
        // the list.
        for (int i = std::max(from, 0); i < std::min(to, rows); ++i) setActive(jacketItemList[i], on);
    };
    // Rows scrolled past, rounded up: y = 4500 gives 16.07, so n is 17.
    const int n = static_cast<int>(std::ceil(y / kJacketRowHeight));
    if (y > kJacketForwardAbove && first + kJacketWindow < rows) {
        // Never past the last full window, so a long fling still leaves 25 rows active.
        const int shift = std::min(n - 15, rows - kJacketWindow - first);
        // With 60 rows, first at 0 and y = 4500, shift is min(17 - 15, 60 - 25 - 0) = 2. Rows 2 to
        // 26 are active, rows 0 and 1 go off, and y drops by 560 to 3940.
        first += shift;
        activate(first, first + kJacketWindow, true);
        activate(first - shift, first, false);
        if (shift >= 1) jacketPanelContentRect->setAnchoredPosition({0, y - kJacketRowHeight * shift});
    } else if (y < kJacketBackBelow && first >= 1) {
        // The shift is cut to first so that the window stops at row 0. With y = 1000, n is 4 and
        // 10 - n is 6; if first is 4, the shift becomes 4. Rows 0 to 3 come on, rows 25 to 28 go
        // off, and y becomes 2120.
        const int shift = first - (10 - n) < 0 ? first : 10 - n;
        first -= shift;
        activate(first, first + shift, true);
        activate(first + kJacketWindow, first + kJacketWindow + shift, false);
        // For y above 2520 and below 2800, n is 10 and the shift is 0, so the position is left
        // untouched.
        if (shift >= 1) jacketPanelContentRect->setAnchoredPosition({0, y + kJacketRowHeight * shift});
    }
}

}  // namespace avm
