/*
 * Lets tests run the cart and shop without a server, a real host app or the full editor scene. The
 * constructor routes the shop's web requests to canned replies, creates the director, and then
 * loads the shop panel and links the two. A test puts items made by product() into the director's
 * cart, adds a character if it needs one, and calls openShop(), which reads the cart as it stands
 * at that moment. Results are read back from the panel's rows, from the cart's keys and from the
 * messages the host recorded.
 */
#pragma once
// The editor's cart and shop on a small scene of their own: a director, the shop panel fragment of the editor
// scene under "MainCanvas", a character built in code, the host, and web replies from the in-memory transport.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "avatar_editor/AvatarCanvasDirector.h"
#include "avatar_editor/AvatarEditorComponents.h"
#include "avatar_editor/CatalogueRecords.h"
#include "avatar_editor/ShopPanelView.h"
#include "engine/core/GameObject.h"
#include "engine/host/FakeHost.h"
#include "engine/resources/NodeTree.h"
#include "engine/ui/Text.h"
#include "engine/web/FakeTransport.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"
#include "foundation/web/GlobalIP.h"
#include "tests/avatar/AvatarFixture.h"

namespace avm::testing {

// Both the service address and the routes are built from this one value; a request to any other
// base would not match them.
inline const std::string kApi = "http://api.test";

// A catalogue item: module type, flag, id and prices (coins, diamonds, list prices).
struct ItemCard {
    // The defaults describe a free item, so a test names only what matters to it. An empty
    // partName is replaced by one made from the id.
    std::string moduleType;
    int flag = 2;
    std::int64_t id = 1;
    int coin = 0;
    int diamond = 0;
    int coinList = 0;
    int diamondList = 0;
    std::string partName = "";
    std::string source = "";  // limited items: how they are obtained; "-" for no propResponse at all
};

// Builds the nested records a catalogue reply would hold, with each level allocated here. Every
// call returns a new object, so two cards with the same id are still separate products.
inline ProductPtr product(const ItemCard& s) {
    auto p = std::make_shared<Product>();
    p->taProduct = std::make_shared<TaProduct>();
    p->taProduct->flag = s.flag;
    p->taProduct->productResponse = std::make_shared<ProductResponse>();
    auto& r = *p->taProduct->productResponse;
    r.productId = s.id;
    r.customProductName = "item " + std::to_string(s.id);
    r.customProductUrl = kApi + "/pictures/" + std::to_string(s.id) + ".png";
    r.coinSalePrice = s.coin;
    r.diamondSalePrice = s.diamond;
    r.coinOriginalPrice = s.coinList;
    r.diamondOriginalPrice = s.diamondList;
    // An empty source still creates a propResponse holding an empty string; only "-" leaves the
    // pointer null. This lets tests tell the two cases apart.
    if (s.source != "-") p->taProduct->propResponse = std::make_shared<PropResponse>(PropResponse{s.source});
    p->avatarModule = std::make_shared<AvatarModuleData>();
    p->avatarModule->moduleType = s.moduleType;
    // Id 7 without a part name becomes "part7", so items with different ids get different parts.
    p->avatarModule->partName = s.partName.empty() ? "part" + std::to_string(s.id) : s.partName;
    p->avatarModule->loadType = "2";
    return p;
}

class ShopTest : public AvatarTest {
protected:
    ShopTest() {
        // The component types must be registered before the scene is read below, because the
        // panel's components are created from its node data.
        registerAvatarEditorComponents();
        MsgMgr::Init([](const std::string&) { return true; });
        Singleton<GlobalIP>::Instance()->SetDynamicService(kApi);
        // The trailing star lets the route match whatever query follows the path. The account
        // starts with 500 coins and 50 diamonds.
        transport->route(engine::HttpMethod::Get, kApi + "/auth/V1.8.3/userCapital/selectCapitalByUserId*",
                         engine::FakeTransport::Reply::ok(balance(500, 50)));
        transport->route(engine::HttpMethod::Post, kApi + "/auth/V1.8.3/avatar/buyTaCartProduct",
                         engine::FakeTransport::Reply::ok(R"({"code":"200","message":"操作成功","data":null})"));
        transport->route(engine::HttpMethod::Post, kApi + "/auth/V1.9.1/avatar/addRoleWish",
                         engine::FakeTransport::Reply::ok(R"({"code":"200","message":"ok","data":null})"));

        director = engine::GameObject::Create("AvatarCanvasDirector")->AddComponent<AvatarCanvasDirector>();
        director->businessType = "20";
        // This id is 2^32 + 5, so code that cut it to 32 bits would turn it into 5 and be noticed.
        director->avatarRoleId = "4294967301";

        // The shop panel fragment as the editor scene includes it.
        auto scene = engine::NodeTree::parse(
            R"({"objects":[{"name":"MainCanvas","children":[{"include":"scenes/AvatarEditor/ShopPanel"}]}]})");
        // The include names a path without its ending; the loader looks it up under the
        // repository's resources and adds ".node.json".
        engine::NodeTree::expandIncludes(scene, [](const std::string& path) {
            std::ifstream in(engine::testing::repositoryResources() / (path + ".node.json"));
            std::ostringstream text;
            text << in.rdbuf();
            return engine::NodeTree::parse(text.str());
        });
        auto roots = engine::NodeTree::readScene(scene);
        // The canvas is moved under a holder object, and canvas refers to it in its new place.
        // Only the first root is taken, which is the single one the scene text declares.
        canvasHolder = engine::GameObject::Create("Scene");
        auto& canvas = canvasHolder->addChild(std::move(roots.front()));
        panel = canvas.findDescendant("ShopPanel");
        shop = panel->GetComponent<ShopPanelView>();
        // The small scene has no director of its own, so the links to the panel and its view are
        // made by hand.
        director->ShopPanel = panel;
        director->shopPanelView = shop;
    }

    static std::string balance(int coins, int diamonds) {
        return R"({"code":"200","message":"ok","data":{"coinNum":)" + std::to_string(coins) + R"(,"diamondNum":)" +
               std::to_string(diamonds) + "}}";
    }

    // Finishing with a non-empty cart: the shop shows and builds itself; its start wires the buttons.
    void openShop() {
        // The panel is activated before it is filled, and the frames afterwards let its start run;
        // buttons should be pressed only after this returns. Fill the cart first, since the rows
        // are built from the products passed here.
        panel->SetActive(true);
        shop->ShowShopPanel(director->products);
        runFrames(3);
    }

    // A character from a set-up description, which the director keeps as the set-up text.
    AvatarModel& character(const std::string& setUpJson, const std::string& gender = kFemale,
                           const std::vector<std::string>& extraMeshes = {}) {
        auto& a = build(gender, setUpJson, extraMeshes);
        // Delivers the pooled loads that build() requested, so the director receives a character
        // whose parts have arrived.
        pool->deliverAll();
        director->avatarModel = avatar;
        director->roleAvatarDataJS = setUpJson;
        return a;
    }

    // Done-button messages as "id content enable".
    std::vector<std::string> doneButtons() const {
        // Messages are chosen by their content and not by id: any whose data is an object with an
        // "enable" entry counts, and the rest are skipped.
        std::vector<std::string> out;
        for (const auto& m : host.messageJson()) {
            if (!m.contains("data") || !m["data"].is_object()) continue;
            const auto& d = m["data"];
            if (!d.contains("enable")) continue;
            out.push_back(m["id"].get<std::string>() + " " + d["content"].get<std::string>() + " " +
                          d["enable"].get<std::string>());
        }
        return out;
    }
    std::vector<std::string> tips() const {
        std::vector<std::string> out;
        for (const auto& m : host.messagesWithId("9020")) {
            auto d = engine::FakeHost::dataJson(m);
            out.push_back(d["tips_content"].get<std::string>() + "|" + d["tips_rightBtn"].get<std::string>());
        }
        return out;
    }
    // Keys come in the order the cart's container iterates, which need not be the order of adding.
    std::vector<std::string> cartKeys() const {
        std::vector<std::string> out;
        for (const auto& [k, p] : director->products) out.push_back(k);
        return out;
    }
    // at() throws when the row has not been built, so a test fails there instead of reading past
    // the list.
    engine::GameObject& row(int i) { return *shop->ShopItemList.at(static_cast<size_t>(i)); }
    static engine::GameObject& child(engine::GameObject& o, int i) { return o.transform().GetChild(i).gameObject(); }
    static std::string textOf(engine::GameObject& o) { return o.GetComponent<engine::Text>()->text(); }

    engine::FakeHost host;
    std::shared_ptr<engine::FakeTransport> transport = std::make_shared<engine::FakeTransport>();
    // Installs the fake transport for the fixture's lifetime. It must be declared after transport,
    // which initialises it, and it is therefore also destroyed first.
    engine::WebTransport::Scope scope{transport};
    engine::Ref<AvatarCanvasDirector> director;
    engine::Ref<engine::GameObject> canvasHolder;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<ShopPanelView> shop;
};

}  // namespace avm::testing
