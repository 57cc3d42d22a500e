#include "avatar_editor/ClothingPanelView.h"
#include "avatar_editor/EditorRequests.h"

#include <array>
#include <exception>
#include <optional>

#include <nlohmann/json.hpp>

#include "avatar/AvatarModel.h"
#include "avatar_editor/AvatarCanvasDirector.h"
#include "avatar_editor/DirectorScene.h"
#include "avatar_editor/ScrollViewOnDrag.h"
#include "avatar_editor/SettingClothingColorPanelView.h"
#include "avatar_editor/SettingClothingColorPanelView2.h"
#include "avatar_editor/SettingClothingColorPanelView.h"
#include "avatar_editor/SettingClothingColorPanelView2.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/resources/NodeTree.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/text/UrlEncode.h"
#include "engine/text/Utf16.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "foundation/web/CallServer.h"
#include "foundation/web/GlobalIP.h"

namespace avm {

using engine::Button;
using engine::GameObject;
using engine::Ref;
using engine::RectTransform;
using engine::Vector2;

namespace {

constexpr const char* kRowTemplate = "Prefab/SceneBUI/Prefab/ClothingProductItem";
constexpr const char* kCardTemplate = "Prefab/SceneBUI/Prefab/ClothingItem2";
constexpr const char* kShortRowTemplate = "Prefab/SceneBUI/Prefab/ClothingProductItemBJ";
constexpr const char* kMaleInnerTopIcon = "Prefab/SceneBUI/Image/ClothingPanel/ClothingTag/ClothingTag22_2";
constexpr const char* kMaleInnerTopSelected = "Prefab/SceneBUI/Image/ClothingPanel/ClothingTag/ClothingTag21_2";
constexpr const char* kGloveAction = "3749";
constexpr int kJacketWindow = 25;
constexpr float kNearEnd = 1690;
constexpr Vector2 kSettingButtonLow{445, 550};
constexpr Vector2 kSettingButtonMid{445, 725};
constexpr Vector2 kSettingButtonHigh{445, 900};

// What differs between slots besides their fields.
struct SlotTraits {
    const char* moduleType;
    SceneBCameraEnum camera;
    int firstPageSize;
    int firstPageStep;  // pages the first request covers
};

constexpr std::array<SlotTraits, kClothingSlotCount> kTraits{{
    {"15", SceneBCameraEnum::Dress, 5, 1},
    {"13", SceneBCameraEnum::Jacket, 30, 6},
    {"14", SceneBCameraEnum::Trousers, 5, 1},
    {"16", SceneBCameraEnum::Stockings, 5, 1},
    {"17", SceneBCameraEnum::Foot, 5, 1},
    {"18", SceneBCameraEnum::HeadWear, 5, 1},
    {"21", SceneBCameraEnum::Head, 5, 1},
    {"22", SceneBCameraEnum::Jacket, 5, 1},
    {"23", SceneBCameraEnum::Back, 5, 1},
    {"24", SceneBCameraEnum::Main2, 5, 1},
    {"25", SceneBCameraEnum::Main2, 5, 1},
    {"26", SceneBCameraEnum::Main2, 5, 1},
}};

const SlotTraits& traits(ClothingSlot slot) { return kTraits[static_cast<size_t>(slot)]; }

// One slot's list fields, by reference.
struct SlotList {
    Ref<Button>& button;
    Ref<GameObject>& panel;
    Ref<GameObject>& content;
    Ref<RectTransform>& contentRect;
    Ref<GameObject>& loding;
    std::vector<ClothingProduct>& data;
    int& idex;
    bool& nextHave;
    bool& nextLoading;
    Ref<GameObject>& lastItem;
};

SlotList listOf(ClothingPanelView& v, ClothingSlot slot) {
    switch (slot) {
#define AVM_SLOT_LIST(stem, Stem)                                                                            \
    case ClothingSlot::Stem:                                                                                 \
        return {v.stem##Button,    v.stem##Panel, v.stem##PanelContent, v.stem##PanelContentRect,           \
                v.stem##PanelLoding, v.stem##Data, v.stem##Idex,        v.stem##NextHave,                   \
                v.stem##NextLoading, v.last##Stem##PanelItem};
        AVM_CLOTHING_SLOTS(AVM_SLOT_LIST)
#undef AVM_SLOT_LIST
    }
    throw std::logic_error("unknown wardrobe slot");
}

using editorScene::instantiateTemplate;
using editorScene::setActive;
template <class C>
bool activeSelf(const Ref<C>& component) {
    return component && component->gameObject().activeSelf();
}

Ref<GameObject> childOf(GameObject& object, std::initializer_list<int> path) {
    engine::Transform* t = &object.transform();
    for (int index : path) {
        if (index >= t->childCount()) return {};
        t = &t->GetChild(index);
    }
    return t->gameObject().ref();
}

template <class C>
Ref<C> componentAt(GameObject& object, std::initializer_list<int> path) {
    auto child = childOf(object, path);
    return child ? child->GetComponent<C>() : Ref<C>();
}

template <class C>
void place(const Ref<C>& component, Vector2 position) {
    if (!component) return;
    if (auto rect = component->gameObject().template GetComponent<RectTransform>()) rect->setAnchoredPosition(position);
}


// The shape fix an item carries, if any.
std::optional<float> shapeFix(const ProductPtr& item) {
    if (!item || !item->avatarModule || item->avatarModule->loadJsonData.empty()) return std::nullopt;
    try {
        auto fix = JsonTool::Deserialize<JacketBs>(item->avatarModule->loadJsonData);
        if (fix && fix->is_bs_fix == 1) return fix->bs_Value;
    } catch (const std::exception&) {
        // not a shape fix text
    }
    return std::nullopt;
}

bool settable(const ProductPtr& item) { return item && item->isSetting > 0; }

// What the panel asks of the director.
Ref<AvatarCanvasDirector> director() { return Singleton<AvatarCanvasDirector>::Instance(); }
void moveCamera(SceneBCameraEnum view) {
    if (auto d = director()) d->MoveCamera(view);
}
void showCloseButton(bool on) {
    if (auto d = director()) setActive(d->CloseButton, on);
}

}  // namespace

// ---- start and tabs ----

void ClothingPanelView::Awake() {
    auto bindNext = [](const Ref<GameObject>& panel, std::function<void()> next) {
        if (!panel) return;
        if (auto scroll = panel->GetComponent<engine::ScrollRect>())
            scroll->onValueChanged.AddListener([next](Vector2) { next(); });
    };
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
    auto bindClose = [](const Ref<GameObject>& tag, std::function<void()> close) {
        if (!tag) return;
        if (auto button = componentAt<Button>(*tag, {0, 0})) button->onClick.AddListener(std::move(close));
    };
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

Ref<AvatarModel> ClothingPanelView::avatarModel() const {
    auto d = director();
    return d ? d->avatarModel : Ref<AvatarModel>();
}

void ClothingPanelView::InitClothingPanel() {
#define AVM_INIT_BUTTON(stem, Stem) Init##Stem##Button();
    AVM_CLOTHING_SLOTS(AVM_INIT_BUTTON)
#undef AVM_INIT_BUTTON
    openFirstTab();
    started_ = true;
    if (panelShowButton) panelShowButton->onClick.AddListener([this] { PanelShow(); });
    if (panelCloseButton) panelCloseButton->onClick.AddListener([this] { PanelClose(); });
}

void ClothingPanelView::ResetClothingPanel() {
    ++listSerial_;  // replies to the earlier set-up's requests are dropped
    for (int i = 0; i < kClothingSlotCount; ++i) {
        SlotList list = listOf(*this, static_cast<ClothingSlot>(i));
        if (list.content) {
            auto& t = list.content->transform();
            for (int c = t.childCount() - 1; c >= 0; --c) {
                auto& go = t.GetChild(c).gameObject();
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
    setActive(dressButton, true);
    firstTabPending_ = started_;
}

void ClothingPanelView::OnEnable() {
    if (!firstTabPending_) return;
    firstTabPending_ = false;
    openFirstTab();
}

void ClothingPanelView::openFirstTab() {
    if (!lastSelectButton) {
        lastSelectButton = dressButton;
        if (dressButton) setActive(childOf(dressButton->gameObject(), {1}), true);
    }
    auto avatar = avatarModel();
    if (avatar && avatar->roleGender == "10") {
        setActive(dressButton, false);
        if (jacketButton) jacketButton->onClick.Invoke();
        if (boobTubeTopButton) {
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
    if (jacketButton) {
        jacketButton->onClick.RemoveAllListeners();
        jacketButton->onClick.AddListener([this] { JacketButtonClick(); });
    }
    // The blend-shape button toggles the slider; earlier listeners stay.
    if (setJacketBsButton)
        setJacketBsButton->onClick.AddListener([this] { setActive(jacketBsSlider, !activeSelf(jacketBsSlider)); });
}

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
    SlotList list = listOf(*this, slot);
    SetClothingTagButton(list.button, list.panel);
    moveCamera(traits(slot).camera);
    if (!list.data.empty()) return;
    // One first-page request at a time: a reopened tab whose request is still in flight waits for it.
    if (list.nextLoading) return;
    list.nextLoading = true;
    RequestFirstPage(slot);
}

void ClothingPanelView::SetClothingTagButton(Ref<Button> selectButton, Ref<GameObject> selectPanel) {
    if (lastSelectButton) {
        setActive(childOf(lastSelectButton->gameObject(), {1}), false);
        const bool wasGlove = lastSelectButton == gloveButton;
        const bool toGlove = selectButton == gloveButton;
        if (auto avatar = avatarModel()) {
            if (!wasGlove && toGlove) avatar->PlayAction(kGloveAction, 0, 0, 0, 0, -1);
            if (wasGlove && !toGlove) avatar->ResetChangeClothAction();
        }
    }
    if (!(selectButton == lastSelectButton)) {
        setActive(settingButton, false);
        setActive(settingButton2, false);
        place(settingButton, kSettingButtonLow);
        place(settingButton2, kSettingButtonMid);
    }
    lastSelectButton = selectButton;
    if (selectButton) setActive(childOf(selectButton->gameObject(), {1}), true);

    if (!(selectPanel == jacketPanel) && !(selectPanel == trousersPanel)) {
        setActive(setJacketBsButton, false);
        setActive(jacketBsSlider, false);
    }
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

    PanelClose();

    // The remembered card of the slot being opened; a dress and a jacket or trousers cannot both stay chosen.
    auto dropFrame = [this](Ref<GameObject>& card) {
        if (card) setActive(childOf(*card, {2}), false);
        card = {};
    };
    if (selectPanel == dressPanel) {
        if (lastDressPanelItem) {
            if (lastJacketPanelItem || lastTrousersPanelItem)
                dropFrame(lastDressPanelItem);
            else
                ReplayCard(lastDressPanelItem);
        }
    } else if (selectPanel == jacketPanel || selectPanel == trousersPanel) {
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

    for (int i = 0; i < kClothingSlotCount; ++i) setActive(listOf(*this, static_cast<ClothingSlot>(i)).panel, false);
    setActive(selectPanel, true);
}

void ClothingPanelView::ReplayCard(Ref<GameObject>& lastPanelItem) {
    Ref<GameObject> card = lastPanelItem;
    if (!card) return;
    lastPanelItem = {};
    if (auto button = card->GetComponent<Button>()) button->onClick.Invoke();
}

void ClothingPanelView::PanelShow() {
    setActive(panelShowButton, false);
    setActive(panelCloseButton, true);
    setActive(clothingSttings, false);
    if (ClothingPanel) {
        if (auto rect = ClothingPanel->GetComponent<RectTransform>()) {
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
    TagButton->setAnchoredPosition({ClothingTagContent->offsetMin().x + 615, -50});
}

// ---- pages ----

void ClothingPanelView::RequestFirstPage(ClothingSlot slot) {
    SlotList list = listOf(*this, slot);
    const SlotTraits& t = traits(slot);
    auto avatar = avatarModel();
    const std::string gender = avatar ? avatar->roleGender : std::string();
    const std::string query = std::string("moduleType=") + t.moduleType + "&sex=" +
                              engine::text::escapeQueryValue(gender) + "&pageNum=" + std::to_string(list.idex) +
                              "&pageSize=" + std::to_string(t.firstPageSize);
    auto ip = Singleton<GlobalIP>::Instance();
    // On the editor's request object: a reply still arrives while the panel is hidden.
    Ref<ClothingPanelView> self(this);
    EditorRequests::Run(CallServer::TokenGetWebRequest(
        ip ? ip->selectModuleProductNewList : std::string(), query,
        [self, slot, serial = listSerial_](const std::string& reply) {
            if (self && self->listSerial_ == serial) self->OnPageReply(slot, reply, true);
        },
        [self, slot, serial = listSerial_] {
            if (self && self->listSerial_ == serial) listOf(*self, slot).nextLoading = false;
        }));
}

void ClothingPanelView::RequestNextPage(ClothingSlot slot) {
    SlotList list = listOf(*this, slot);
    if (!list.contentRect) return;
    const float y = list.contentRect->anchoredPosition().y;
    if (!(y > list.contentRect->rectSize().y - kNearEnd) || !list.nextHave || list.nextLoading) return;
    list.nextLoading = true;
    if (list.loding && list.content) {
        // Re-attached, the indicator becomes the content's last child.
        list.loding->transform().SetParent(list.content->transform().parent(), false);
        list.loding->transform().SetParent(&list.content->transform(), false);
        list.loding->SetActive(true);
    }
    auto avatar = avatarModel();
    const std::string gender = avatar ? avatar->roleGender : std::string();
    const std::string query = std::string("moduleType=") + traits(slot).moduleType + "&sex=" +
                              engine::text::escapeQueryValue(gender) + "&pageNum=" + std::to_string(list.idex) +
                              "&pageSize=5";
    auto ip = Singleton<GlobalIP>::Instance();
    Ref<ClothingPanelView> self(this);
    EditorRequests::Run(CallServer::TokenGetWebRequest(
        ip ? ip->selectModuleProductNewList : std::string(), query,
        [self, slot, serial = listSerial_](const std::string& reply) {
            if (self && self->listSerial_ == serial) self->OnPageReply(slot, reply, false);
        },
        [self, slot, serial = listSerial_] {
            if (self && self->listSerial_ == serial) listOf(*self, slot).nextLoading = false;
        }));
}

void ClothingPanelView::OnPageReply(ClothingSlot slot, const std::string& reply, bool firstPage) {
    SlotList list = listOf(*this, slot);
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
    list.idex += firstPage ? traits(slot).firstPageStep : 1;
    const size_t rows = page->data.size();
    if (rows > 0) BuildClothingPage(slot, page->data);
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
    list.data.insert(list.data.end(), page.begin(), page.end());
    if (!list.content) return;

    for (const ClothingProduct& rowData : page) {
        auto row = instantiateTemplate(kRowTemplate, list.content);
        if (!row) return;
        auto shared = std::make_shared<const ClothingProduct>(rowData);
        if (auto title = componentAt<engine::Text>(*row, {1, 0})) title->setText(rowData.clothingTypeName);
        if (slot == ClothingSlot::Jacket) {
            jacketItemList.push_back(row);
            if (jacketItemList.size() > static_cast<size_t>(kJacketWindow)) row->SetActive(false);
            if (auto scroll = componentAt<ScrollViewOnDrag>(*row, {0})) scroll->OnEndDragAction = [this] { NextJacketData(); };
        }

        auto cardParent = childOf(*row, {0, 0, 0});
        int index = 0;
        for (const ProductPtr& product : rowData.products) {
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
            cardRect->setSizeDelta({20.0f + 280.0f * index, size.y});
        }

        const size_t count = rowData.products.size();
        if (count <= 3) {
            if (auto background = row->GetComponent<engine::Image>()) background->setEnabled(false);
            auto shortRow = instantiateTemplate(kShortRowTemplate, row);
            if (shortRow) {
                shortRow->transform().SetAsFirstSibling();
                static const Vector2 positions[] = {{170, 0}, {300, 0}, {430, 0}};
                static const Vector2 sizes[] = {{340, 250}, {600, 250}, {860, 250}};
                if (count >= 1) {
                    if (auto rect = shortRow->GetComponent<RectTransform>()) {
                        rect->setAnchoredPosition(positions[count - 1]);
                        rect->setSizeDelta(sizes[count - 1]);
                    }
                }
            }
        }
    }
    if (auto* parent = list.content->transform().parent(); parent && parent->childCount() > 0)
        parent->GetChild(0).gameObject().SetActive(false);
}

void ClothingPanelView::FillClothingCard(GameObject& card, const Product& product) {
    const ModuleData& module = product.avatarModule;
    const std::string name = module ? module->name : std::string();
    const float length = static_cast<float>(engine::text::utf16Length(name));
    if (auto label = childOf(card, {4})) {
        if (auto rect = label->GetComponent<RectTransform>()) {
            rect->setSizeDelta({40, 20 * length + 40});
            rect->setAnchoredPosition({70, 70 - 10 * length});
        }
        if (auto text = componentAt<engine::Text>(*label, {0})) text->setText(name);
    }

    auto badge = componentAt<engine::Text>(card, {5, 0});
    auto discount = childOf(card, {5, 1});
    const int flag = product.taProduct ? product.taProduct->flag : 0;
    const ProductResponse* prices = product.taProduct ? product.taProduct->productResponse.get() : nullptr;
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

    if (!module) return;
    auto pool = Singleton<PoolManger>::Instance();
    if (!pool) return;
    Ref<engine::RawImage> icon = componentAt<engine::RawImage>(card, {0, 0});
    pool->LoadIconImage(module->iconUrl, pool->getLocalStreamDir() + "clothing_icon/" + module->partName + ".png",
                        [icon](Ref<engine::Texture2D> texture) {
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
        AVM_CLOTHING_SLOTS(AVM_CARD_CLICK)
#undef AVM_CARD_CLICK
    }
}

// ---- selection, colour setting, blend shapes ----

void ClothingPanelView::SetLastPlaneItem(Ref<GameObject>& lastPanelItem, Ref<GameObject> newItem) {
    if (lastPanelItem) setActive(childOf(*lastPanelItem, {2}), false);
    lastPanelItem = newItem;
    if (newItem) setActive(childOf(*newItem, {2}), true);
}

void ClothingPanelView::OpenFirstColourPanel(const Product& item, const std::string& fbxName) {
    setActive(ClothingPanel, false);
    setActive(SettingClothingColorPanel, true);
    if (!SettingClothingColorPanel || !item.avatarModule) return;
    if (auto view = SettingClothingColorPanel->GetComponent<SettingClothingColorPanelView>())
        view->InitSettingClothingColorPanel(item.avatarModule->moduleType, item.avatarModule,
                                            item.avatarModule->partName, fbxName);
}

void ClothingPanelView::OpenSecondColourPanel(const Product& item, const std::string& fbxName,
                                              std::function<void(ModuleData)> changeModule) {
    setActive(ClothingPanel, false);
    setActive(SettingClothingColorPanel2, true);
    if (!SettingClothingColorPanel2 || !item.avatarModule) return;
    if (auto view = SettingClothingColorPanel2->GetComponent<SettingClothingColorPanelView2>()) {
        SettingClothingColorPanelView2::ChangeModuleAction apply;
        if (changeModule) apply = [changeModule](const ModuleData& module) { changeModule(module); };
        view->InitSettingClothingColorPanel(item.avatarModule->moduleType, item.avatarModule,
                                            item.avatarModule->partName, fbxName, std::move(apply));
    }
}

void ClothingPanelView::SetSettingPlane(ProductPtr SettingData1, ProductPtr SettingData2, const std::string& partName1,
                                        const std::string& partName2, std::function<void(ModuleData)> ChangeModule) {
    auto wire = [](const Ref<Button>& button, std::function<void()> action) {
        if (!button) return;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(std::move(action));
    };
    if (settable(SettingData1)) {
        wire(settingButton, [this, SettingData1, partName1] { OpenFirstColourPanel(*SettingData1, partName1); });
        if (settable(SettingData2)) {
            wire(settingButton2, [this, SettingData2, partName2, ChangeModule] {
                OpenSecondColourPanel(*SettingData2, partName2, ChangeModule);
            });
            setActive(settingButton, true);
            setActive(settingButton2, true);
            return;
        }
        setActive(settingButton, true);
        setActive(settingButton2, false);
        return;
    }
    if (settable(SettingData2)) {
        wire(settingButton, [this, SettingData2, partName2] { OpenFirstColourPanel(*SettingData2, partName2); });
        setActive(settingButton, true);
    } else {
        setActive(settingButton, false);
    }
    setActive(settingButton2, false);
}

void ClothingPanelView::SetWearBS(Ref<Button> setWearBsButton, ProductPtr wearData1, ProductPtr wearData2,
                                  Ref<engine::Slider> wearBsSlider1, Ref<engine::Slider> wearBsSlider2,
                                  const std::string& wearType1, const std::string& wearType2, int& sliderNumber) {
    // Applying a slider value: the part's first blend shape, then the fix text of the worn entry.
    auto applier = [this](ProductPtr item, std::string wearType) {
        return [this, item, wearType](float v) {
            auto avatar = avatarModel();
            if (!avatar || !item->avatarModule) return;
            auto part = avatar->AllRoleParts.find(item->avatarModule->partName);
            if (part != avatar->AllRoleParts.end() && part->second) {
                if (auto mesh = part->second->GetComponent<engine::SkinnedMeshRenderer>()) mesh->SetBlendShapeWeight(0, v);
            }
            if (!avatar->roleAvatarData || !avatar->roleAvatarData->wears) return;
            auto& wears = *avatar->roleAvatarData->wears;
            auto entry = wears.find(wearType);
            if (entry == wears.end() || !entry->second) return;
            entry->second->loadJsonData = JsonTool::Serialize(JacketBs{1, v});
        };
    };
    auto bind = [&](const Ref<engine::Slider>& slider, const ProductPtr& item, const std::string& wearType, float value) {
        if (!slider) return;
        slider->onValueChanged.RemoveAllListeners();
        auto apply = applier(item, wearType);
        slider->onValueChanged.AddListener(apply);
        slider->setValue(value);
        auto avatar = avatarModel();
        if (!avatar || !item->avatarModule) return;
        auto part = avatar->AllRoleParts.find(item->avatarModule->partName);
        if (part != avatar->AllRoleParts.end() && part->second) {
            if (auto mesh = part->second->GetComponent<engine::SkinnedMeshRenderer>()) mesh->SetBlendShapeWeight(0, value);
        }
    };

    sliderNumber = 0;
    if (auto fix = shapeFix(wearData1)) {
        bind(wearBsSlider1, wearData1, wearType1, *fix);
        sliderNumber = 1;
    }
    if (auto fix = shapeFix(wearData2)) {
        bind(sliderNumber == 1 ? wearBsSlider2 : wearBsSlider1, wearData2, wearType2, *fix);
        sliderNumber += 1;
    }
    switch (sliderNumber) {
        case 0:
            setActive(setWearBsButton, false);
            setActive(wearBsSlider1, false);
            setActive(wearBsSlider2, false);
            place(settingButton, kSettingButtonLow);
            place(settingButton2, kSettingButtonMid);
            break;
        case 1:
            setActive(setWearBsButton, true);
            setActive(wearBsSlider2, false);
            place(settingButton, kSettingButtonMid);
            place(settingButton2, kSettingButtonHigh);
            break;
        default:
            setActive(setWearBsButton, true);
            if (activeSelf(wearBsSlider1)) setActive(wearBsSlider2, true);
            place(settingButton, kSettingButtonMid);
            place(settingButton2, kSettingButtonHigh);
            break;
    }
}

// ---- scene references ----

void ClothingPanelView::readFields(const nlohmann::ordered_json& fields, const engine::NodeTreeContext& context) {
    // References to objects of other panels are looked up leniently: a scene without them still loads.
    auto object = [&](const char* key, Ref<GameObject>& out) {
        if (fields.contains(key) && fields.at(key).is_string()) out = context.find(fields.at(key).get<std::string>());
    };
    auto component = [&]<class C>(const char* key, Ref<C>& out) {
        Ref<GameObject> go;
        object(key, go);
        if (go) out = go->GetComponent<C>();
    };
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
    object("clothingSttings", clothingSttings);
    component("ClothingTagContent", ClothingTagContent);
    component("TagButton", TagButton);
    component("setJacketBsButton", setJacketBsButton);
    component("jacketBsSlider", jacketBsSlider);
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
