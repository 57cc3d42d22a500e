/*
 * Runs the real wardrobe panel against a loopback server: a test steers it by the replies it
 * routes, then reads the panel's fields, the objects it built and the requests the server
 * recorded. The usual order is route(), open(), waitForRequests() until a request has arrived, and
 * settle() until its reply has been handled. A special first reply must be routed before open(),
 * because the panel asks for its first page when it starts. Both waits go through pump(), which
 * advances simulated frames but holds them while a reply is on its way.
 */
#pragma once
// The wardrobe panel in the editor scene's fragment, against a web API of the test's own on 127.0.0.1 and on the
// simulated clock: the fixture and the page and item builders the wardrobe panel's tests share.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "avatar/AvatarModel.h"
#include "avatar/AvatarResources.h"
#include "engine/anim/AnimationClip.h"
#include "avatar_editor/AvatarCanvasDirector.h"
#include "avatar_editor/AvatarEditorComponents.h"
#include "avatar_editor/ClothingPanelView.h"
#include "avatar_editor/ScrollViewOnDrag.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/resources/AssetStore.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/Resources.h"
#include "engine/resources/NodeTree.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/LoopbackServer.h"
#include "engine/time/MainThreadQueue.h"
#include "engine/web/WebActivity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "foundation/web/GlobalIP.h"

namespace avm::clothing_testing {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::RectTransform;
using engine::Ref;
using engine::Vector2;
using engine::testing::LoopbackServer;
using nlohmann::json;

inline constexpr const char* kPagePath = "/auth/V1.9.0/avatar/selectModuleGroupProductList";

// Binary mode keeps the bytes as they are, which the PNG sample needs as much as the JSON
// fragments. A file that cannot be opened gives an empty string, not an error.
inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Prices come in the order sale, then list, for coins and then diamonds; a sale price equal to the
// list price means no discount. The product id is above the 32-bit range and depends on the flag
// alone, so items with the same flag share an id. The module type is 15 whichever tab asks, so one
// route can serve the same page to several tabs.
inline json item(const std::string& name, int flag, int coinSale = 0, int coinList = 0, int diamondSale = 0,
          int diamondList = 0, int isSetting = 0, const std::string& part = "dress1") {
    return {{"taProduct",
             {{"flag", flag},
              {"productResponse",
               {{"productId", 5000000000LL + flag},
                {"coinSalePrice", coinSale},
                {"coinOriginalPrice", coinList},
                {"diamondSalePrice", diamondSale},
                {"diamondOriginalPrice", diamondList}}}}},
            {"avatarModule", {{"name", name}, {"moduleType", "15"}, {"partName", part}, {"iconUrl", ""}}},
            {"isSetting", isSetting}};
}

// A page of `rows` category rows of `perRow` owned items each.
inline std::string page(int rows, int perRow = 2) {
    json data = json::array();
    for (int r = 0; r < rows; ++r) {
        json products = json::array();
        for (int p = 0; p < perRow; ++p) products.push_back(item("衣服", 1));
        data.push_back({{"clothingTypeName", "row " + std::to_string(r)}, {"products", products}});
    }
    return json{{"code", "200"}, {"message", "ok"}, {"data", data}}.dump();
}

// Leaves opening the panel to the test body, so that each test can choose its replies and the
// character's gender first.
class ClothingPanelTest : public engine::testing::EngineTest {
protected:
    // The component types are registered before any scene is read, since the fragment's nodes name
    // them. The default reply is a full page of five rows; a later route() for the same path takes
    // its place.
    void SetUp() override {
        registerAvatarEditorComponents();
        server.route("GET", kPagePath, LoopbackServer::Reply::ok(page(5)));
    }

    // The editor's pieces the panel talks to, the wardrobe fragment, then the panel shown (it starts).
    void open(const std::string& gender) {
        // The service address and the token have to be set before the panel starts, because its
        // first page request already carries both.
        Singleton<GlobalIP>::Instance()->SetDynamicService(server.url(""));
        Singleton<PoolManger>::Instance()->Token = "token-1";
        auto role = GameObject::Create("Role");
        avatar = role->AddComponent<AvatarModel>();
        avatar->roleGender = gender;
        avatar->roleAvatarData = std::make_shared<RoleAvatarData>();
        avatar->roleAvatarData->wears = WearTable{};
        director = GameObject::Create("AvatarCanvasDirector")->AddComponent<AvatarCanvasDirector>();
        director->avatarModel = avatar;
        director->CloseButton = GameObject::Create("CloseButton")->AddComponent<engine::Button>();

        auto scene = nlohmann::ordered_json::parse(R"({"objects": [{"name": "MainCanvas", "children": [
                                       {"include": "scenes/AvatarEditor/ClothingPanel"}]}]})");
        const fs::path resources = engine::testing::repositoryResources();
        // The scene above holds a reference to the panel's fragment; the callback reads it from
        // the repository's resources, so the tests run on the shipped layout and the child indices
        // they use depend on it.
        engine::NodeTree::expandIncludes(scene, [&](const std::string& fragment) {
            return engine::NodeTree::parse(readFile(resources / (fragment + ".node.json")));
        });
        for (auto& root : engine::NodeTree::readScene(scene)) engine().world().adopt(std::move(root));
        panelObject = GameObject::Find("MainCanvas/ClothingPanel");
        panel = panelObject->GetComponent<ClothingPanelView>();
        panelObject->SetActive(true);
        // One frame lets the newly activated panel start and send its first request.
        runFrames(1);
    }

    // Filters by path, so that icon downloads from the same server do not count as page requests.
    // The records are copies; a reference into the returned vector must not outlive it.
    std::vector<LoopbackServer::Record> pages() const {
        std::vector<LoopbackServer::Record> out;
        for (auto& r : server.requests())
            if (r.path == kPagePath) out.push_back(r);
        return out;
    }
    size_t pageRequests() const { return pages().size(); }
    // Needs at least one recorded page request, since back() on an empty vector is undefined. Call
    // waitForRequests() first.
    std::string lastQuery() const { return pages().back().query; }
    // Simulated frames until `done`. While page requests are out and no reply has reached the main thread, the
    // game clock holds and the test waits on the replies (bounded in real time, never a fixed sleep).
    bool pump(const std::function<bool()>& done, int maxFrames = 3000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        auto& activity = engine().service<engine::WebActivity>();
        // The condition is tested before any frame runs, so one that already holds costs no
        // simulated time.
        for (int frame = 0; !done(); ++frame) {
            if (frame >= maxFrames || std::chrono::steady_clock::now() > end) {
                ADD_FAILURE() << "condition not reached";
                return false;
            }
            runFrames(1);
            // Spins without running a frame while a request is out and the main-thread queue is
            // empty. Without it thousands of simulated frames could pass before a real reply
            // arrives, and maxFrames would run out.
            while (engine::MainThreadQueue::instance().empty() && activity.inFlight() > 0 && !done() &&
                   std::chrono::steady_clock::now() < end)
                std::this_thread::yield();
        }
        return true;
    }
    // Counts requests that have reached the server, answered or not. It returns at once when n
    // have already arrived.
    void waitForRequests(size_t n) {
        pump([&] { return pageRequests() >= n; });
    }
    // Waits until the slot's request in flight has been answered.
    void settle(const bool& loading) {
        // The flag is taken by reference and read again on each pass; a copy would keep its first
        // value and the wait would end in a failure. A flag that is already down ends the wait at
        // once, so the request must have been started before.
        pump([&] { return !loading; });
        runFrames(2);
    }
    // Looks at direct children and picks rows by name prefix, because the content also holds the
    // loading indicator. Inactive rows are included.
    static std::vector<Ref<GameObject>> rows(const Ref<GameObject>& content) {
        std::vector<Ref<GameObject>> out;
        for (int i = 0; i < content->transform().childCount(); ++i) {
            auto& go = content->transform().GetChild(i).gameObject();
            if (go.name().starts_with("ClothingProductItem")) out.push_back(go.ref());
        }
        return out;
    }
    static int rowCount(const Ref<GameObject>& content) { return static_cast<int>(rows(content).size()); }
    // Follows child indices from go: {1, 0} is the first child of its second child, and an empty
    // path is go itself.
    static Ref<GameObject> child(const Ref<GameObject>& go, std::initializer_list<int> path) {
        engine::Transform* t = &go->transform();
        for (int i : path) t = &t->GetChild(i);
        return t->gameObject().ref();
    }
    // Reads the object's own flag. A hidden parent does not make it false.
    static bool shown(const Ref<GameObject>& go, std::initializer_list<int> path = {}) {
        return child(go, path)->activeSelf();
    }

    LoopbackServer server;
    Ref<AvatarModel> avatar;
    Ref<AvatarCanvasDirector> director;
    Ref<GameObject> panelObject;
    // Empty until open() has run, which one test uses to tell whether the panel is already open.
    Ref<ClothingPanelView> panel;
};

}  // namespace avm::clothing_testing
