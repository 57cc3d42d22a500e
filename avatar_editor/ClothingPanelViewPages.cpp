// The wardrobe lists' pages: the first-page and next-page requests, their replies, and building a page into
// category rows and item cards.
#include "avatar_editor/ClothingPanelView.h"

#include <optional>

#include "avatar/AvatarModel.h"
#include "avatar_editor/ClothingPanelViewShared.h"
#include "avatar_editor/EditorRequests.h"
#include "avatar_editor/ScrollViewOnDrag.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/text/UrlEncode.h"
#include "engine/text/Utf16.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/pool/PoolManger.h"
#include "foundation/web/CallServer.h"
#include "foundation/web/GlobalIP.h"

namespace avm {

using namespace clothingPanel;

namespace {

constexpr const char* kRowTemplate = "Prefab/SceneBUI/Prefab/ClothingProductItem";
constexpr const char* kCardTemplate = "Prefab/SceneBUI/Prefab/ClothingItem2";
constexpr const char* kShortRowTemplate = "Prefab/SceneBUI/Prefab/ClothingProductItemBJ";
// Distance from the end of the content, in its own units, at which the next page is asked for.
// With content 3000 high the request goes out once the scroll offset passes 1310. Content shorter
// than 1690 gives a negative threshold, so an offset of 0 already counts as near the end.
constexpr float kNearEnd = 1690;

using editorScene::instantiateTemplate;

}  // namespace

void ClothingPanelView::RequestFirstPage(ClothingSlot slot) { SendPageRequest(slot, traits(slot).firstPageSize, true); }

void ClothingPanelView::RequestNextPage(ClothingSlot slot) {
    // SlotList stands for the panel's own fields of this slot: what is assigned through it here,
    // such as nextLoading, has to be seen by later calls that fetch the list again.
    SlotList list = listOf(*this, slot);
    if (!list.contentRect) return;
    const float y = list.contentRect->anchoredPosition().y;
    if (!(y > list.contentRect->rectSize().y - kNearEnd) || !list.nextHave || list.nextLoading) return;
    // Set before sending, so that further scroll events during the request are turned away by the
    // test above. Both the reply and the failure callback clear it.
    list.nextLoading = true;
    if (list.loding && list.content) {
        // Re-attached, the indicator becomes the content's last child.
        list.loding->transform().SetParent(list.content->transform().parent(), false);
        list.loding->transform().SetParent(&list.content->transform(), false);
        list.loding->SetActive(true);
    }
    // The size of 5 belongs with the last-page test in OnPageReply, where 4 rows or fewer end the
    // list. Change the two together.
    SendPageRequest(slot, 5, false);
}

void ClothingPanelView::SendPageRequest(ClothingSlot slot, int pageSize, bool firstPage) {
    SlotList list = listOf(*this, slot);
    auto avatar = avatarModel();
    const std::string gender = avatar ? avatar->roleGender : std::string();
    const std::string query = std::string("moduleType=") + traits(slot).moduleType + "&sex=" +
                              engine::text::escapeQueryValue(gender) + "&pageNum=" + std::to_string(list.idex) +
                              "&pageSize=" + std::to_string(pageSize);
    auto ip = Singleton<GlobalIP>::Instance();
    // On the editor's request object: a reply still arrives while the panel is hidden.
    Ref<ClothingPanelView> self(this);
    EditorRequests::Run(CallServer::TokenGetWebRequest(
        ip ? ip->selectModuleProductNewList : std::string(), query,
        [self, slot, firstPage, serial = listSerial_](const std::string& reply) {
            if (self && self->listSerial_ == serial) self->OnPageReply(slot, reply, firstPage);
        },
        [self, slot, serial = listSerial_] {
            // A failure leaves idex and nextHave alone, so a later scroll asks for the same page
            // again.
            if (self && self->listSerial_ == serial) listOf(*self, slot).nextLoading = false;
        }));
}

void ClothingPanelView::OnPageReply(ClothingSlot slot, const std::string& reply, bool firstPage) {
    SlotList list = listOf(*this, slot);
    // Cleared before parsing, so an unreadable reply cannot block the slot's paging.
    list.nextLoading = false;
    std::optional<selectModuleProductNewListData> page;
    try {
        page = JsonTool::Deserialize<selectModuleProductNewListData>(reply);
    } catch (const std::exception& e) {
        engine::Log::error(std::string("selectModuleGroupProductList: ") + e.what());
    }
    // An unreadable reply keeps the page number, so the same page is asked for again.
    if (!page) return;
    if (!firstPage) setActive(list.loding, false);
    // A first page may be larger than the later pages of 5, so its step has to be its size counted
    // in fives. A first page of 30 rows covers pages 1 to 6, and idex must go from 1 to 7; another
    // step would repeat or skip rows.
    list.idex += firstPage ? traits(slot).firstPageStep : 1;
    const size_t rows = page->data.size();
    if (rows > 0) BuildClothingPage(slot, page->data);
    // A short page is taken as the last. A full page of 5 keeps nextHave, so a list whose length
    // is a multiple of 5 ends with one more request that brings no rows. For the jacket's first
    // page, 29 rows end the list and 30 do not.
    const bool lastPage = firstPage && slot == ClothingSlot::Jacket ? rows < 30 : rows <= 4;
    if (lastPage) list.nextHave = false;
}

#define AVM_NEXT_PAGE(stem, Stem) \
    void ClothingPanelView::Next##Stem##Data() { RequestNextPage(ClothingSlot::Stem); }
AVM_NEXT_PAGE(dress, Dress)
AVM_NEXT_PAGE(trousers, Trousers)
AVM_NEXT_PAGE(stockings, Stockings)
AVM_NEXT_PAGE(foot, Foot)
AVM_NEXT_PAGE(headWear, HeadWear)
AVM_NEXT_PAGE(faceWear, FaceWear)
AVM_NEXT_PAGE(frontWear, FrontWear)
AVM_NEXT_PAGE(behindWear, BehindWear)
AVM_NEXT_PAGE(glove, Glove)
AVM_NEXT_PAGE(boobTubeTop, BoobTubeTop)
AVM_NEXT_PAGE(safetyPants, SafetyPants)
#undef AVM_NEXT_PAGE

#define AVM_PAGE_BUILDER(stem, Stem)                                                       \
    void ClothingPanelView::Init##Stem##Panel(const std::vector<ClothingProduct>& page) { \
        BuildClothingPage(ClothingSlot::Stem, page);                                       \
    }
AVM_CLOTHING_SLOTS(AVM_PAGE_BUILDER)
#undef AVM_PAGE_BUILDER

void ClothingPanelView::BuildClothingPage(ClothingSlot slot, const std::vector<ClothingProduct>& page) {
    SlotList list = listOf(*this, slot);
    // Stored before the content check, so the received rows are kept even when there is nowhere to
    // show them.
    list.data.insert(list.data.end(), page.begin(), page.end());
    if (!list.content) return;

    for (const ClothingProduct& rowData : page) {
        auto row = instantiateTemplate(kRowTemplate, list.content);
        if (!row) return;
        // The page belongs to the caller and ends with the reply, while the tap handlers live on.
        // One shared copy of the row therefore serves all its cards.
        auto shared = std::make_shared<const ClothingProduct>(rowData);
        if (auto title = componentAt<engine::Text>(*row, {1, 0})) title->setText(rowData.clothingTypeName);
        if (slot == ClothingSlot::Jacket) {
            jacketItemList.push_back(row);
            // Tested after the push, so the size includes this row: with a window of 25, the 25th
            // row stays active and the 26th is the first to be hidden.
            if (jacketItemList.size() > static_cast<size_t>(kJacketWindow)) row->SetActive(false);
            if (auto scroll = componentAt<ScrollViewOnDrag>(*row, {0})) scroll->OnEndDragAction = [this] { NextJacketData(); };
        }

        auto cardParent = childOf(*row, {0, 0, 0});
        int index = 0;
        for (const ProductPtr& product : rowData.products) {
            // A null product is passed over before index moves on, so it leaves no gap between the
            // cards.
            if (!product || !cardParent) continue;
            auto card = instantiateTemplate(kCardTemplate, cardParent);
            if (!card) return;
            // Cards side by side along the row.
            if (auto rect = card->GetComponent<RectTransform>()) rect->setAnchoredPosition({150.0f + 280.0f * index, 0});
            ++index;
            ClothingCard tap{card, product, shared};
            const bool colourSettable = product->isSetting >= 1;
            if (auto button = card->GetComponent<Button>())
                button->onClick.AddListener([this, slot, tap, colourSettable] { CardClick(slot, tap, colourSettable); });
            FillClothingCard(*card, *product);
        }
        if (auto cardRect = cardParent ? cardParent->GetComponent<RectTransform>() : Ref<RectTransform>()) {
            auto size = cardRect->sizeDelta();
            // The width follows the cards really placed: two cards give 580, none gives 20. The
            // height stays the template's.
            cardRect->setSizeDelta({20.0f + 280.0f * index, size.y});
        }

        const size_t count = rowData.products.size();
        // Rows of up to three products swap the row's own background for a shorter one cut to
        // their width. This count includes null products, unlike index above.
        if (count <= 3) {
            if (auto background = row->GetComponent<engine::Image>()) background->setEnabled(false);
            auto shortRow = instantiateTemplate(kShortRowTemplate, row);
            if (shortRow) {
                // Siblings are drawn in order, so as first child the background lies beneath the
                // cards.
                shortRow->transform().SetAsFirstSibling();
                // Each x is half the width of the same entry (170 of 340, 430 of 860), which keeps
                // the left edge in place for a centred pivot.
                static const Vector2 positions[] = {{170, 0}, {300, 0}, {430, 0}};
                static const Vector2 sizes[] = {{340, 250}, {600, 250}, {860, 250}};
                // An empty row has no entry in the tables: count - 1 would wrap round to a huge
                // index. Its background keeps the template's rectangle.
                if (count >= 1) {
                    if (auto rect = shortRow->GetComponent<RectTransform>()) {
                        rect->setAnchoredPosition(positions[count - 1]);
                        rect->setSizeDelta(sizes[count - 1]);
                    }
                }
            }
        }
    }
    // Hides the first child beside the list once a page has been built. The content must therefore
    // not be that first child itself. An empty reply does not come this far.
    if (auto* parent = list.content->transform().parent(); parent && parent->childCount() > 0)
        parent->GetChild(0).gameObject().SetActive(false);
}

void ClothingPanelView::FillClothingCard(GameObject& card, const Product& product) {
    const ModuleData& module = product.avatarModule;
    const std::string name = module ? module->name : std::string();
    // Counted in UTF-16 units, not bytes, so a Chinese character usually counts as one instead of
    // three.
    const float length = static_cast<float>(engine::text::utf16Length(name));
    if (auto label = childOf(card, {4})) {
        if (auto rect = label->GetComponent<RectTransform>()) {
            // The label grows downwards by 20 per unit. Four units give height 120 at y 30, one
            // unit gives 60 at y 60; with a centred pivot the top edge is at 90 both times.
            rect->setSizeDelta({40, 20 * length + 40});
            rect->setAnchoredPosition({70, 70 - 10 * length});
        }
        if (auto text = componentAt<engine::Text>(*label, {0})) text->setText(name);
    }

    auto badge = componentAt<engine::Text>(card, {5, 0});
    auto discount = childOf(card, {5, 1});
    const int flag = product.taProduct ? product.taProduct->flag : 0;
    const ProductResponse* prices = product.taProduct ? product.taProduct->productResponse.get() : nullptr;
    // A sale price below the original shows the discount area with both figures, as for 80 against
    // 100; otherwise the badge shows the sale price alone. Icons are only switched on here, so
    // this relies on a fresh card whose icons start hidden.
    auto priced = [&](int sale, int original, int icon) {
        if (sale < original) {
            setActive(badge, false);
            setActive(discount, true);
            if (discount) {
                setActive(childOf(*discount, {icon}), true);
                if (auto t = componentAt<engine::Text>(*discount, {2})) t->setText(std::to_string(sale));
                if (auto t = componentAt<engine::Text>(*discount, {3})) t->setText(std::to_string(original));
            }
        } else if (badge) {
            badge->setText(std::to_string(sale));
            setActive(childOf(badge->gameObject(), {icon}), true);
        }
    };
    switch (flag) {
        case productflag::Owned:
            if (badge) badge->setText("已拥有");
            break;
        case productflag::Coins:
            // Without a price record both figures are 0, which counts as no discount and puts 0 on
            // the badge.
            priced(prices ? prices->coinSalePrice : 0, prices ? prices->coinOriginalPrice : 0, 1);
            break;
        case productflag::Diamonds:
            priced(prices ? prices->diamondSalePrice : 0, prices ? prices->diamondOriginalPrice : 0, 0);
            break;
        case productflag::Limited:
            setActive(childOf(card, {3}), true);
            if (badge) badge->setText("限定");
            break;
        default:
            break;
    }

    // An item without a module still has its price area filled, but has an empty name and no icon
    // to load.
    if (!module) return;
    auto pool = Singleton<PoolManger>::Instance();
    if (!pool) return;
    Ref<engine::RawImage> icon = componentAt<engine::RawImage>(card, {0, 0});
    pool->LoadIconImage(module->iconUrl, pool->getLocalStreamDir() + "clothing_icon/" + module->partName + ".png",
                        [icon](Ref<engine::Texture2D> texture) {
                            // The callback holds the image itself rather than the card reference,
                            // and tests it because the texture may arrive after the card is gone.
                            if (icon) icon->setTexture(texture);
                        });
}

void ClothingPanelView::CardClick(ClothingSlot slot, const ClothingCard& card, bool colourSettable) {
    switch (slot) {
#define AVM_CARD_CLICK(stem, Stem)     \
    case ClothingSlot::Stem:           \
        if (colourSettable)            \
            Stem##SettingItemClick(card); \
        else                           \
            Stem##ItemClick(card);     \
        break;
        // The names are pasted from the stem, so a slot added to the list needs both of its tap
        // handlers before this compiles. A slot missing from the list would match no case, and its
        // taps would do nothing.
        AVM_CLOTHING_SLOTS(AVM_CARD_CLICK)
#undef AVM_CARD_CLICK
    }
}

}  // namespace avm
