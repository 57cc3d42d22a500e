#pragma once
// A wardrobe panel built in code around a character of the avatar tests: the director with its try-on cart, the
// controls the slot handlers touch (colour-setting button, the jacket's blend-shape button and slider, each wear
// slot's tags, button and sliders) and item cards made as the card template lays them out (child 2 the
// selection frame), whose taps run the slot's handler.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "avatar_editor/AvatarCanvasDirector.h"
#include "avatar_editor/ClothingPanelView.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "tests/avatar/AvatarFixture.h"

namespace avm::testing {

using engine::GameObject;
using engine::Vector2;

class WardrobeSlotsTest : public AvatarTest {
protected:
    using Handler = void (ClothingPanelView::*)(const ClothingCard&);

    Ref<AvatarCanvasDirector> director;
    Ref<ClothingPanelView> panel;

    // A character of the gender wearing `json`, with extra meshes for load type "1" items, and the panel.
    void makePanel(const std::string& gender, const std::string& json = kBareBody,
                   const std::vector<std::string>& meshes = {}) {
        build(gender, json, meshes);
        pool->deliverAll();
        auto holder = GameObject::Create("AvatarCanvasDirector");
        director = holder->AddComponent<AvatarCanvasDirector>();
        director->avatarModel = avatar;
        director->businessType = "20";
        auto root = GameObject::Create("ClothingPanel");
        root->SetActive(false);  // its start would open the first tab; the tests open what they need
        panel = root->AddComponent<ClothingPanelView>();
        panel->ClothingPanel = root;
        panel->settingButton = button(*root, "settingButton");
        panel->settingButton2 = button(*root, "settingButton2");
        panel->setJacketBsButton = button(*root, "setJacketBsButton", false);
        panel->jacketBsSlider = slider(*root, "jacketBsSlider");
        panel->headWearTag1 = tag(*root, "headWearTag1");
        panel->headWearTag2 = tag(*root, "headWearTag2");
        panel->behindWearTag1 = tag(*root, "behindWearTag1");
        panel->behindWearTag2 = tag(*root, "behindWearTag2");
        panel->setHeadWearBsButton = button(*root, "setHeadWearBsButton", false);
        panel->headWearBsSlider = slider(*root, "headWearBsSlider");
        panel->headWearBsSlider2 = slider(*root, "headWearBsSlider2");
        root->SetActive(true);
        runFrames(1);  // the panel starts
    }

    static Ref<engine::Button> button(GameObject& parent, const std::string& name, bool active = true) {
        auto go = GameObject::Create(name);
        go->transform().SetParent(&parent.transform(), false);
        go->AddComponent<engine::RectTransform>();
        go->SetActive(active);
        return go->AddComponent<engine::Button>();
    }
    static Ref<engine::Slider> slider(GameObject& parent, const std::string& name) {
        auto go = GameObject::Create(name);
        go->transform().SetParent(&parent.transform(), false);
        go->SetActive(false);
        auto s = go->AddComponent<engine::Slider>();
        s->setMaxValue(100);
        return s;
    }
    // A tag: its own image holds the empty picture; child 0 the icon, whose child 0 is the close control.
    Ref<GameObject> tag(GameObject& parent, const std::string& name) {
        auto go = GameObject::Create(name);
        go->transform().SetParent(&parent.transform(), false);
        go->AddComponent<engine::RawImage>()->setTexture(emptyPicture());
        auto icon = GameObject::Create("icon");
        icon->transform().SetParent(&go->transform(), false);
        icon->AddComponent<engine::RawImage>();
        auto close = GameObject::Create("close");
        close->transform().SetParent(&icon->transform(), false);
        close->AddComponent<engine::Button>();
        close->SetActive(false);
        go->SetActive(false);
        return go;
    }
    Ref<engine::Texture> emptyPicture() {
        if (!empty_) empty_ = engine::Engine::current().assets().add(std::make_unique<engine::Texture2D>(1, 1, "empty"));
        return Ref<engine::Texture>(empty_.get());
    }

    // A catalogue item: module type, part name, flag (1 owned, 2 coins, 3 diamonds, 4 limited), product id.
    static ProductPtr product(const std::string& moduleType, const std::string& partName, int flag, std::int64_t id,
                              int isSetting = 0, const std::string& extra = "") {
        auto p = std::make_shared<Product>();
        p->taProduct = std::make_shared<TaProduct>();
        p->taProduct->flag = flag;
        p->taProduct->productResponse = std::make_shared<ProductResponse>();
        p->taProduct->productResponse->productId = id;
        p->taProduct->productResponse->coinSalePrice = flag == 2 ? 10 : 0;
        p->taProduct->propResponse = std::make_shared<PropResponse>();
        p->taProduct->propResponse->source = "活动获得";
        p->avatarModule = std::make_shared<AvatarModuleData>();
        p->avatarModule->name = partName;
        p->avatarModule->moduleType = moduleType;
        p->avatarModule->partName = partName;
        p->avatarModule->iconUrl = "http://127.0.0.1:1/icon/" + partName + ".png";
        p->avatarModule->loadType = "1";
        p->avatarModule->loadJsonData = extra;
        p->isSetting = isSetting;
        return p;
    }

    // A card of the template's shape whose tap runs `handler` with it, in a row titled `rowTitle`.
    Ref<GameObject> card(const ProductPtr& item, Handler handler, const std::string& rowTitle = "row") {
        auto go = GameObject::Create("card_" + item->avatarModule->partName);
        for (int i = 0; i < 6; ++i) {
            auto child = GameObject::Create("child" + std::to_string(i));
            child->transform().SetParent(&go->transform(), false);
            if (i == 2 || i == 3) child->SetActive(false);
        }
        auto row = std::make_shared<ClothingProduct>();
        row->clothingTypeName = rowTitle;
        row->products.push_back(item);
        ClothingCard tap{go, item, row};
        Ref<ClothingPanelView> view = panel;
        go->AddComponent<engine::Button>()->onClick.AddListener([view, handler, tap] { ((*view).*handler)(tap); });
        return go;
    }
    static void tap(const Ref<GameObject>& c) { c->GetComponent<engine::Button>()->onClick.Invoke(); }
    static bool framed(const Ref<GameObject>& c) { return c->transform().GetChild(2).gameObject().activeSelf(); }
    static bool shownSelf(const Ref<GameObject>& go) { return go && go->activeSelf(); }
    template <class C>
    static bool shownSelf(const Ref<C>& c) {
        return c && c->gameObject().activeSelf();
    }
    static Vector2 at(const Ref<engine::Button>& b) {
        return b->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition();
    }

    // The cart's keys and product ids, "key=id" joined by spaces, in key order.
    std::string cart() const {
        std::string out;
        for (const auto& [key, p] : director->products) {
            if (!out.empty()) out += " ";
            out += key + "=" + std::to_string(productIdOf(*p));
        }
        return out;
    }
    // The part name under a wears entry, or "-".
    std::string wearing(const std::string& entry) const {
        const auto& wears = avatar->roleAvatarData->wears;
        if (!wears) return "-";
        auto it = wears->find(entry);
        return it == wears->end() || !it->second ? "-" : it->second->partName;
    }

private:
    Ref<engine::Texture2D> empty_;
};

}  // namespace avm::testing
