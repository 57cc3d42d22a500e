// The wardrobe panel in the editor scene's fragment, against a web API of the test's own on 127.0.0.1 and on the
// simulated clock: page requests and paging, tabs, cards, the selection frame, expanding and collapsing, the
// colour-setting entry and the wear blend-shape sliders.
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

namespace avm {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::RectTransform;
using engine::Ref;
using engine::Vector2;
using engine::testing::LoopbackServer;
using nlohmann::json;

constexpr const char* kPagePath = "/auth/V1.9.0/avatar/selectModuleGroupProductList";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

json item(const std::string& name, int flag, int coinSale = 0, int coinList = 0, int diamondSale = 0,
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
std::string page(int rows, int perRow = 2) {
    json data = json::array();
    for (int r = 0; r < rows; ++r) {
        json products = json::array();
        for (int p = 0; p < perRow; ++p) products.push_back(item("衣服", 1));
        data.push_back({{"clothingTypeName", "row " + std::to_string(r)}, {"products", products}});
    }
    return json{{"code", "200"}, {"message", "ok"}, {"data", data}}.dump();
}

class ClothingPanelTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        registerAvatarEditorComponents();
        server.route("GET", kPagePath, LoopbackServer::Reply::ok(page(5)));
    }

    // The editor's pieces the panel talks to, the wardrobe fragment, then the panel shown (it starts).
    void open(const std::string& gender) {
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
        engine::NodeTree::expandIncludes(scene, [&](const std::string& fragment) {
            return engine::NodeTree::parse(readFile(resources / (fragment + ".node.json")));
        });
        for (auto& root : engine::NodeTree::readScene(scene)) engine().world().adopt(std::move(root));
        panelObject = GameObject::Find("MainCanvas/ClothingPanel");
        panel = panelObject->GetComponent<ClothingPanelView>();
        panelObject->SetActive(true);
        runFrames(1);
    }

    std::vector<LoopbackServer::Record> pages() const {
        std::vector<LoopbackServer::Record> out;
        for (auto& r : server.requests())
            if (r.path == kPagePath) out.push_back(r);
        return out;
    }
    size_t pageRequests() const { return pages().size(); }
    std::string lastQuery() const { return pages().back().query; }
    // Simulated frames until `done`. While page requests are out and no reply has reached the main thread, the
    // game clock holds and the test waits on the replies (bounded in real time, never a fixed sleep).
    bool pump(const std::function<bool()>& done, int maxFrames = 3000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        auto& activity = engine().service<engine::WebActivity>();
        for (int frame = 0; !done(); ++frame) {
            if (frame >= maxFrames || std::chrono::steady_clock::now() > end) {
                ADD_FAILURE() << "condition not reached";
                return false;
            }
            runFrames(1);
            while (engine::MainThreadQueue::instance().empty() && activity.inFlight() > 0 && !done() &&
                   std::chrono::steady_clock::now() < end)
                std::this_thread::yield();
        }
        return true;
    }
    void waitForRequests(size_t n) {
        pump([&] { return pageRequests() >= n; });
    }
    // Waits until the slot's request in flight has been answered.
    void settle(const bool& loading) {
        pump([&] { return !loading; });
        runFrames(2);
    }
    static std::vector<Ref<GameObject>> rows(const Ref<GameObject>& content) {
        std::vector<Ref<GameObject>> out;
        for (int i = 0; i < content->transform().childCount(); ++i) {
            auto& go = content->transform().GetChild(i).gameObject();
            if (go.name().starts_with("ClothingProductItem")) out.push_back(go.ref());
        }
        return out;
    }
    static int rowCount(const Ref<GameObject>& content) { return static_cast<int>(rows(content).size()); }
    static Ref<GameObject> child(const Ref<GameObject>& go, std::initializer_list<int> path) {
        engine::Transform* t = &go->transform();
        for (int i : path) t = &t->GetChild(i);
        return t->gameObject().ref();
    }
    static bool shown(const Ref<GameObject>& go, std::initializer_list<int> path = {}) {
        return child(go, path)->activeSelf();
    }

    LoopbackServer server;
    Ref<AvatarModel> avatar;
    Ref<AvatarCanvasDirector> director;
    Ref<GameObject> panelObject;
    Ref<ClothingPanelView> panel;
};

// ---- page requests and paging ----

struct FirstPageCase {
    const char* what;
    const char* gender;
    int rows;
    const char* query;
    int pageAfter;
    bool morePages;
};

class FirstPageTest : public ClothingPanelTest, public ::testing::WithParamInterface<FirstPageCase> {};

TEST_P(FirstPageTest, TheFirstPageSetsThePageNumberAndWhetherMorePagesAreAskedFor) {
    const FirstPageCase& c = GetParam();
    server.route("GET", kPagePath, LoopbackServer::Reply::ok(page(c.rows)));
    open(c.gender);
    waitForRequests(1);
    const bool jacket = std::string(c.gender) == "10";
    settle(jacket ? panel->jacketNextLoading : panel->dressNextLoading);

    const auto request = pages().at(0);
    EXPECT_EQ(request.query, c.query);
    EXPECT_EQ(request.kpToken, "token-1");
    EXPECT_EQ(jacket ? panel->jacketIdex : panel->dressIdex, c.pageAfter);
    EXPECT_EQ(jacket ? panel->jacketNextHave : panel->dressNextHave, c.morePages);
    EXPECT_EQ(rowCount(jacket ? panel->jacketPanelContent : panel->dressPanelContent), c.rows);
    EXPECT_EQ((jacket ? panel->jacketData : panel->dressData).size(), static_cast<size_t>(c.rows));
}

INSTANTIATE_TEST_SUITE_P(
    Wardrobe, FirstPageTest,
    ::testing::Values(
        FirstPageCase{"five rows keep paging on", "20", 5, "moduleType=15&sex=20&pageNum=1&pageSize=5", 2, true},
        FirstPageCase{"four rows end it", "20", 4, "moduleType=15&sex=20&pageNum=1&pageSize=5", 2, false},
        FirstPageCase{"a jacket page of 30 covers six pages", "10", 30, "moduleType=13&sex=10&pageNum=1&pageSize=30",
                      7, true},
        FirstPageCase{"29 jacket rows end it", "10", 29, "moduleType=13&sex=10&pageNum=1&pageSize=30", 7, false}));

TEST_F(ClothingPanelTest, AListScrolledNearItsEndAsksForTheNextPageWithTheIndicatorLast) {
    server.route("GET", kPagePath, LoopbackServer::Reply::ok(page(8)));  // 8 rows of 280: 2240 high
    open("20");
    waitForRequests(1);
    settle(panel->dressNextLoading);
    auto content = panel->dressPanelContentRect;
    EXPECT_FALSE(shown(panel->dressPanel, {0, 0}));  // the placeholder goes once a page is built
    ASSERT_FLOAT_EQ(content->rectSize().y, 2240);

// Not yet near the end: nothing.
    content->setAnchoredPosition({0, content->rectSize().y - 1690});
    runFrames(2);
    EXPECT_EQ(pageRequests(), 1u);

    server.route("GET", kPagePath, LoopbackServer::Reply::ok(page(4)).failing(LoopbackServer::Fault::Hold));
    content->setAnchoredPosition({0, content->rectSize().y - 1689});
    waitForRequests(2);
    EXPECT_EQ(lastQuery(), "moduleType=15&sex=20&pageNum=2&pageSize=5");
    auto& last = panel->dressPanelContent->transform().GetChild(panel->dressPanelContent->transform().childCount() - 1);
    EXPECT_EQ(&last.gameObject(), panel->dressPanelLoding.get());
    EXPECT_TRUE(panel->dressPanelLoding->activeSelf());
    // Scrolling further while the page loads asks for nothing more.
    content->setAnchoredPosition({0, content->rectSize().y});
    runFrames(3);
    EXPECT_EQ(pageRequests(), 2u);

    pump([&] { return server.waiting() >= 1; });
    server.releaseAll();
    settle(panel->dressNextLoading);
    EXPECT_FALSE(panel->dressPanelLoding->activeSelf());
    EXPECT_EQ(panel->dressIdex, 3);
    EXPECT_FALSE(panel->dressNextHave);  // 4 rows: the last page
    EXPECT_EQ(rowCount(panel->dressPanelContent), 12);
    EXPECT_EQ(panel->dressData.size(), 12u);

    content->setAnchoredPosition({0, content->rectSize().y});
    runFrames(3);
    EXPECT_EQ(pageRequests(), 2u);
}

TEST_F(ClothingPanelTest, AFailedNextPageKeepsTheIndicatorAndAsksForTheSamePageAgain) {
    open("20");
    waitForRequests(1);
    settle(panel->dressNextLoading);
    auto content = panel->dressPanelContentRect;

    server.route("GET", kPagePath, LoopbackServer::Reply::withStatus(500, "busy"));
    content->setAnchoredPosition({0, content->rectSize().y});
    waitForRequests(2);
    settle(panel->dressNextLoading);
    EXPECT_TRUE(panel->dressPanelLoding->activeSelf());
    EXPECT_EQ(panel->dressIdex, 2);

    server.route("GET", kPagePath, LoopbackServer::Reply::ok(page(5)));
    content->setAnchoredPosition({0, content->rectSize().y + 1});
    waitForRequests(3);
    EXPECT_EQ(lastQuery(), "moduleType=15&sex=20&pageNum=2&pageSize=5");
    settle(panel->dressNextLoading);
    EXPECT_EQ(panel->dressIdex, 3);
    EXPECT_TRUE(panel->dressNextHave);
    EXPECT_FALSE(panel->dressPanelLoding->activeSelf());
}

TEST_F(ClothingPanelTest, ReopeningATabWhoseFirstPageIsInFlightSendsItOnceAndBuildsItOnce) {
    server.route("GET", kPagePath, LoopbackServer::Reply::ok(page(5)).failing(LoopbackServer::Fault::Hold));
    open("20");
    waitForRequests(1);
    panel->trousersButton->onClick.Invoke();
    waitForRequests(2);
    panel->dressButton->onClick.Invoke();
    panel->dressButton->onClick.Invoke();
    runFrames(5);
    server.releaseAll();
    settle(panel->dressNextLoading);
    settle(panel->trousersNextLoading);
    const auto requests = pages();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].query, "moduleType=14&sex=20&pageNum=1&pageSize=5");
    EXPECT_EQ(rowCount(panel->dressPanelContent), 5);
    EXPECT_EQ(panel->dressIdex, 2);
}

TEST_F(ClothingPanelTest, AnUnreadableOrFailedFirstPageIsAskedForAgainOnTheNextOpening) {
    for (auto reply : {LoopbackServer::Reply::ok("<html>gateway</html>", "text/html"),
                       LoopbackServer::Reply::withStatus(502, "bad gateway")}) {
        SCOPED_TRACE(reply.body);
        server.route("GET", kPagePath, reply);
        if (!panel) open("20");
        else panel->dressButton->onClick.Invoke();
        const size_t before = pageRequests();
        waitForRequests(before == 0 ? 1 : before);
        settle(panel->dressNextLoading);
        EXPECT_EQ(panel->dressIdex, 1);
        EXPECT_TRUE(panel->dressNextHave);
        EXPECT_EQ(rowCount(panel->dressPanelContent), 0);
    }
    server.route("GET", kPagePath, LoopbackServer::Reply::ok(page(5)));
    panel->dressButton->onClick.Invoke();
    settle(panel->dressNextLoading);
    pump([&] { return panel->dressIdex == 2; });
    EXPECT_EQ(lastQuery(), "moduleType=15&sex=20&pageNum=1&pageSize=5");
    for (const auto& r : pages()) EXPECT_NE(r.query.find("pageNum=1&"), std::string::npos);
    EXPECT_EQ(rowCount(panel->dressPanelContent), 5);
}

// The page request runs on the editor's request object: hiding the panel drops no reply.
TEST_F(ClothingPanelTest, APageThatArrivesWhileThePanelIsHiddenIsBuilt) {
    server.route("GET", kPagePath, LoopbackServer::Reply::ok(page(5)).failing(LoopbackServer::Fault::Hold));
    open("20");
    pump([&] { return server.waiting() >= 1; });  // held at the server, so that the release reaches it
    panelObject->SetActive(false);  // the director collapses the editor, or a colour panel opens
    server.releaseAll();
    settle(panel->dressNextLoading);
    EXPECT_EQ(rowCount(panel->dressPanelContent), 5);
    EXPECT_EQ(panel->dressIdex, 2);

    panelObject->SetActive(true);
    panel->dressButton->onClick.Invoke();
    runFrames(5);
    EXPECT_EQ(pageRequests(), 1u) << "a tab with rows asks for nothing more";
}

TEST_F(ClothingPanelTest, AReplyWithoutDataEndsThePagingAndBuildsNothing) {
    server.route("GET", kPagePath, LoopbackServer::Reply::ok(R"({"code":"200","message":"ok"})"));
    open("20");
    waitForRequests(1);
    settle(panel->dressNextLoading);
    EXPECT_FALSE(panel->dressNextHave);
    EXPECT_EQ(panel->dressIdex, 2);
    EXPECT_EQ(rowCount(panel->dressPanelContent), 0);
    EXPECT_TRUE(shown(panel->dressPanel, {0, 0}));  // the placeholder stays
}

// ---- tabs ----

TEST_F(ClothingPanelTest, AMaleCharacterHidesTheDressTabAndStartsOnTheJacket) {
    open("10");
    waitForRequests(1);
    EXPECT_FALSE(panel->dressButton->gameObject().activeSelf());
    EXPECT_EQ(panel->lastSelectButton, panel->jacketButton);
    EXPECT_TRUE(shown(panel->jacketButton->gameObject().ref(), {1}));
    EXPECT_FALSE(shown(panel->dressButton->gameObject().ref(), {1}));
    EXPECT_TRUE(panel->jacketPanel->activeSelf());
    EXPECT_FALSE(panel->dressPanel->activeSelf());
    EXPECT_EQ(director->sceneCamera, SceneBCameraEnum::Jacket);
    const auto tab = panel->boobTubeTopButton->gameObject().ref();
    const std::pair<int, const char*> icons[] = {{0, "ClothingTag22_2"}, {1, "ClothingTag21_2"}};
    for (auto [index, name] : icons) {
        auto sprite = child(tab, {index})->GetComponent<engine::Image>()->sprite();
        ASSERT_TRUE(sprite) << name;
        EXPECT_NE(sprite->name().find(name), std::string::npos);
        auto size = child(tab, {index})->GetComponent<RectTransform>()->sizeDelta();
        EXPECT_FLOAT_EQ(size.x, 97.2f);
        EXPECT_FLOAT_EQ(size.y, 120.6f);
    }
}

TEST_F(ClothingPanelTest, AFemaleCharacterStartsOnTheDressWithItsMarker) {
    open("20");
    waitForRequests(1);
    EXPECT_TRUE(panel->dressButton->gameObject().activeSelf());
    EXPECT_EQ(panel->lastSelectButton, panel->dressButton);
    EXPECT_TRUE(shown(panel->dressButton->gameObject().ref(), {1}));
    EXPECT_TRUE(panel->dressPanel->activeSelf());
    EXPECT_EQ(director->sceneCamera, SceneBCameraEnum::Dress);
    EXPECT_EQ(lastQuery(), "moduleType=15&sex=20&pageNum=1&pageSize=5");
}

TEST_F(ClothingPanelTest, EachTabAsksForItsModuleTypeAndShowsOnlyItsPanel) {
    open("20");
    settle(panel->dressNextLoading);
    const std::pair<Ref<engine::Button> ClothingPanelView::*, const char*> tabs[] = {
        {&ClothingPanelView::jacketButton, "13"},     {&ClothingPanelView::trousersButton, "14"},
        {&ClothingPanelView::stockingsButton, "16"},  {&ClothingPanelView::footButton, "17"},
        {&ClothingPanelView::headWearButton, "18"},   {&ClothingPanelView::faceWearButton, "21"},
        {&ClothingPanelView::frontWearButton, "22"},  {&ClothingPanelView::behindWearButton, "23"},
        {&ClothingPanelView::gloveButton, "24"},      {&ClothingPanelView::boobTubeTopButton, "25"},
        {&ClothingPanelView::safetyPantsButton, "26"},
    };
    for (auto [tab, code] : tabs) {
        SCOPED_TRACE(code);
        const size_t before = pageRequests();
        ((*panel).*tab)->onClick.Invoke();
        waitForRequests(before + 1);
        EXPECT_EQ(lastQuery().substr(0, 14), std::string("moduleType=") + code + "&");
        int shownPanels = 0;
        for (auto* p : {&panel->dressPanel, &panel->jacketPanel, &panel->trousersPanel, &panel->stockingsPanel,
                        &panel->footPanel, &panel->headWearPanel, &panel->faceWearPanel, &panel->frontWearPanel,
                        &panel->behindWearPanel, &panel->glovePanel, &panel->boobTubeTopPanel,
                        &panel->safetyPantsPanel})
            shownPanels += (*p)->activeSelf() ? 1 : 0;
        EXPECT_EQ(shownPanels, 1);
        EXPECT_FALSE(shown(panel->dressButton->gameObject().ref(), {1}));
        EXPECT_TRUE(shown(((*panel).*tab)->gameObject().ref(), {1}));
    }
    // A tab whose list holds rows asks for nothing more.
    runFrames(20);
    const size_t before = pageRequests();
    panel->dressButton->onClick.Invoke();
    runFrames(5);
    EXPECT_EQ(pageRequests(), before);
}

TEST_F(ClothingPanelTest, SwitchingTabsResetsTheSettingButtonsButTappingTheSelectedTabDoesNot) {
    open("20");
    settle(panel->dressNextLoading);
    auto at = [](const Ref<engine::Button>& b) { return b->gameObject().GetComponent<RectTransform>()->anchoredPosition(); };
    panel->settingButton->gameObject().SetActive(true);
    panel->settingButton->gameObject().GetComponent<RectTransform>()->setAnchoredPosition({445, 900});
    panel->PanelShow();

    panel->dressButton->onClick.Invoke();  // already selected
    EXPECT_TRUE(panel->settingButton->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(at(panel->settingButton).y, 900);
    EXPECT_FALSE(panel->panelCloseButton->gameObject().activeSelf());  // collapsed all the same

    panel->trousersButton->onClick.Invoke();
    EXPECT_FALSE(panel->settingButton->gameObject().activeSelf());
    EXPECT_FALSE(panel->settingButton2->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(at(panel->settingButton).x, 445);
    EXPECT_FLOAT_EQ(at(panel->settingButton).y, 550);
    EXPECT_FLOAT_EQ(at(panel->settingButton2).y, 725);
}

TEST_F(ClothingPanelTest, TheJacketControlsStayOnJacketAndTrousersTabsOnly) {
    open("20");
    settle(panel->dressNextLoading);
    panel->jacketButton->onClick.Invoke();
    panel->setJacketBsButton->gameObject().SetActive(true);
    panel->jacketBsSlider->gameObject().SetActive(true);
    panel->trousersButton->onClick.Invoke();
    EXPECT_TRUE(panel->setJacketBsButton->gameObject().activeSelf());
    EXPECT_TRUE(panel->jacketBsSlider->gameObject().activeSelf());
    // The button toggles the slider.
    panel->setJacketBsButton->onClick.Invoke();
    EXPECT_FALSE(panel->jacketBsSlider->gameObject().activeSelf());
    panel->setJacketBsButton->onClick.Invoke();
    EXPECT_TRUE(panel->jacketBsSlider->gameObject().activeSelf());
    panel->footButton->onClick.Invoke();
    EXPECT_FALSE(panel->setJacketBsButton->gameObject().activeSelf());
    EXPECT_FALSE(panel->jacketBsSlider->gameObject().activeSelf());
}

// A remembered card is replayed by running its click; these cards only count their taps.
TEST_F(ClothingPanelTest, OpeningATabRestoresItsRememberedCardUnlessDressAndJacketClash) {
    open("20");
    settle(panel->dressNextLoading);
    auto card = [](const char* name, int& taps) {
        auto go = engine::Instantiate(engine::Resources::Load<engine::ObjectTemplate>("Prefab/SceneBUI/Prefab/ClothingItem2")->root());
        go->setName(name);
        go->GetComponent<engine::Button>()->onClick.AddListener([&taps] { ++taps; });
        return go;
    };
    int dressTaps = 0, jacketTaps = 0, footTaps = 0;
    auto dress = card("dress", dressTaps), jacket = card("jacket", jacketTaps), foot = card("foot", footTaps);
    panel->SetLastPlaneItem(panel->lastDressPanelItem, dress);
    panel->SetLastPlaneItem(panel->lastJacketPanelItem, jacket);
    panel->SetLastPlaneItem(panel->lastFootPanelItem, foot);

    panel->dressButton->onClick.Invoke();
    EXPECT_EQ(dressTaps, 0);
    EXPECT_FALSE(panel->lastDressPanelItem);
    EXPECT_FALSE(shown(dress, {2}));
    panel->jacketButton->onClick.Invoke();
    EXPECT_EQ(jacketTaps, 1);  // replayed: forgotten first, its tap handler remembers it again
    EXPECT_FALSE(panel->lastJacketPanelItem);
    panel->footButton->onClick.Invoke();
    EXPECT_EQ(footTaps, 1);
}

// Records the clips asked for; delivers nothing.
class ClipRequests : public AvatarResources {
public:
    std::vector<std::string> clips;
    void LoadClothes(const std::string&, const std::string&,
                     std::function<void(const std::string&, Ref<GameObject>)>) override {}
    void LoadClothesTextrue(const std::string&, const std::string&,
                            std::function<void(const std::string&, Ref<engine::Texture>)>) override {}
    void LoadAnim(const std::string& name, std::function<void(const std::string&, Ref<engine::AnimationClip>)>,
                  const std::string&) override {
        clips.push_back(name);
    }
    void unloadBd(const std::string&) override {}
};

TEST_F(ClothingPanelTest, EnteringTheGloveTabPlaysItsActionOnceAndLeavingItResetsThePose) {
    open("20");
    auto clips = std::make_shared<ClipRequests>();
    avatar->setResources(clips);
    panel->gloveButton->onClick.Invoke();
    EXPECT_EQ(clips->clips, std::vector<std::string>{"girl_3749"});
    EXPECT_FALSE(avatar->defaultAction);
    panel->gloveButton->onClick.Invoke();  // already selected: neither again
    EXPECT_EQ(clips->clips.size(), 1u);
    EXPECT_FALSE(avatar->defaultAction);
    panel->footButton->onClick.Invoke();
    ASSERT_TRUE(avatar->defaultAction);
    EXPECT_NE(avatar->defaultAction->name().find("Idel_girl"), std::string::npos);
    avatar->defaultAction = {};
    panel->stockingsButton->onClick.Invoke();  // between other tabs: neither
    EXPECT_EQ(clips->clips.size(), 1u);
    EXPECT_FALSE(avatar->defaultAction);
}

// ---- expanding and collapsing ----

TEST_F(ClothingPanelTest, ExpandingAndCollapsingMoveThePanelAndTheDirectorsCloseButton) {
    open("20");
    auto rect = panelObject->GetComponent<RectTransform>();
    panel->panelShowButton->onClick.Invoke();
    EXPECT_EQ(rect->anchoredPosition().y, 700);
    EXPECT_EQ(rect->sizeDelta().x, 1080);
    EXPECT_EQ(rect->sizeDelta().y, 1400);
    EXPECT_FALSE(panel->panelShowButton->gameObject().activeSelf());
    EXPECT_TRUE(panel->panelCloseButton->gameObject().activeSelf());
    EXPECT_FALSE(panel->clothingSttings->activeSelf());
    EXPECT_FALSE(director->CloseButton->gameObject().activeSelf());

    panel->panelCloseButton->onClick.Invoke();
    EXPECT_EQ(rect->anchoredPosition().y, 310);
    EXPECT_EQ(rect->sizeDelta().y, 620);
    EXPECT_TRUE(panel->panelShowButton->gameObject().activeSelf());
    EXPECT_FALSE(panel->panelCloseButton->gameObject().activeSelf());
    EXPECT_TRUE(panel->clothingSttings->activeSelf());
    EXPECT_TRUE(director->CloseButton->gameObject().activeSelf());
}

TEST_F(ClothingPanelTest, TheTagMarkerFollowsTheScrolledTabBar) {
    open("20");
    panel->ClothingTagContent->setAnchoredPosition({-200, 0});
    runFrames(2);
    const auto at = panel->TagButton->anchoredPosition();
    EXPECT_FLOAT_EQ(at.x, panel->ClothingTagContent->offsetMin().x + 615);
    EXPECT_FLOAT_EQ(at.y, -50);
    EXPECT_FLOAT_EQ(at.x, 415);
}

// ---- rows and cards ----

TEST_F(ClothingPanelTest, CardsShowTheirNameLabelAndPriceByOwnership) {
    json products = json::array({
        item("帽子", 1),                      // 0 owned
        item("星空长裙", 2, 60, 60),          // 1 coins, no discount
        item("裙", 2, 80, 120),               // 2 coins, discounted
        item("眼镜", 3, 0, 0, 12, 12),        // 3 diamonds
        item("翅膀", 3, 0, 0, 8, 12),         // 4 diamonds, discounted
        item("限定外套", 4),                  // 5 limited
        item("披风", 0),                      // 6 no price state
    });
    server.route("GET", kPagePath,
                 LoopbackServer::Reply::ok(
                     json{{"code", "200"}, {"data", json::array({{{"clothingTypeName", "价目"}, {"products", products}}})}}
                         .dump()));
    open("20");
    settle(panel->dressNextLoading);
    auto row = rows(panel->dressPanelContent).at(0);
    EXPECT_EQ(child(row, {1, 0})->GetComponent<engine::Text>()->text(), "价目");
    auto cards = child(row, {0, 0, 0});
    ASSERT_EQ(cards->transform().childCount(), 7);
    auto card = [&](int i) { return child(cards, {i}); };
    auto text = [&](int i, std::initializer_list<int> path) { return child(card(i), path)->GetComponent<engine::Text>()->text(); };

    struct Label {
        int card;
        float height, y;
    };
    for (Label l : {Label{0, 80, 50}, Label{1, 120, 30}, Label{2, 60, 60}}) {
        auto rect = child(card(l.card), {4})->GetComponent<RectTransform>();
        EXPECT_EQ(rect->sizeDelta().x, 40);
        EXPECT_EQ(rect->sizeDelta().y, l.height);
        EXPECT_EQ(rect->anchoredPosition().x, 70);
        EXPECT_EQ(rect->anchoredPosition().y, l.y);
    }
    EXPECT_EQ(text(1, {4, 0}), "星空长裙");

    EXPECT_EQ(text(0, {5, 0}), "已拥有");
    EXPECT_TRUE(shown(card(0), {5, 0}));
    EXPECT_FALSE(shown(card(0), {5, 1}));

    EXPECT_EQ(text(1, {5, 0}), "60");
    EXPECT_TRUE(shown(card(1), {5, 0, 1}));   // coin icon
    EXPECT_FALSE(shown(card(1), {5, 0, 0}));
    EXPECT_FALSE(shown(card(1), {5, 1}));

    EXPECT_FALSE(shown(card(2), {5, 0}));
    EXPECT_TRUE(shown(card(2), {5, 1}));
    EXPECT_TRUE(shown(card(2), {5, 1, 1}));
    EXPECT_FALSE(shown(card(2), {5, 1, 0}));
    EXPECT_EQ(text(2, {5, 1, 2}), "80");
    EXPECT_EQ(text(2, {5, 1, 3}), "120");

    EXPECT_EQ(text(3, {5, 0}), "12");
    EXPECT_TRUE(shown(card(3), {5, 0, 0}));   // diamond icon
    EXPECT_FALSE(shown(card(3), {5, 1}));

    EXPECT_TRUE(shown(card(4), {5, 1}));
    EXPECT_TRUE(shown(card(4), {5, 1, 0}));
    EXPECT_EQ(text(4, {5, 1, 2}), "8");
    EXPECT_EQ(text(4, {5, 1, 3}), "12");

    EXPECT_TRUE(shown(card(5), {3}));
    EXPECT_EQ(text(5, {5, 0}), "限定");
    EXPECT_FALSE(shown(card(0), {3}));

    EXPECT_EQ(text(6, {5, 0}), "");
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(shown(card(i), {2})) << i;  // no frame until chosen
    // Seven cards: the row keeps its own background.
    EXPECT_TRUE(row->GetComponent<engine::Image>()->enabled());
}

TEST_F(ClothingPanelTest, ShortRowsGetTheirBackgroundSizedByTheirCards) {
    json data = json::array();
    for (int n : {1, 2, 3, 4, 0}) {
        json products = json::array();
        for (int i = 0; i < n; ++i) products.push_back(item("衣", 1));
        data.push_back({{"clothingTypeName", std::to_string(n)}, {"products", products}});
    }
    server.route("GET", kPagePath, LoopbackServer::Reply::ok(json{{"code", "200"}, {"data", data}}.dump()));
    open("20");
    settle(panel->dressNextLoading);
    struct Expect {
        int row;
        bool background;
        Vector2 at, size;
    };
    for (Expect e : {Expect{0, true, {170, 0}, {340, 250}}, Expect{1, true, {300, 0}, {600, 250}},
                     Expect{2, true, {430, 0}, {860, 250}}, Expect{3, false, {}, {}}}) {
        SCOPED_TRACE(e.row);
        auto row = rows(panel->dressPanelContent).at(e.row);
        EXPECT_EQ(row->GetComponent<engine::Image>()->enabled(), !e.background);
        auto first = child(row, {0});
        EXPECT_EQ(first->name().starts_with("ClothingProductItemBJ"), e.background);
        if (!e.background) continue;
        auto rect = first->GetComponent<RectTransform>();
        EXPECT_EQ(rect->anchoredPosition().x, e.at.x);
        EXPECT_EQ(rect->sizeDelta().x, e.size.x);
        EXPECT_EQ(rect->sizeDelta().y, e.size.y);
    }
    // A row without products gets the background where the template puts it.
    auto empty = rows(panel->dressPanelContent).at(4);
    EXPECT_TRUE(child(empty, {0})->name().starts_with("ClothingProductItemBJ"));
    EXPECT_FALSE(empty->GetComponent<engine::Image>()->enabled());
}

TEST_F(ClothingPanelTest, CardIconsComeThroughTheIconCache) {
    const std::string png = readFile(fs::path(AVM_SOURCE_DIR) / "samples/cdn/images/clothing/dress1.png");
    server.route("GET", "/icons/dress1.png", LoopbackServer::Reply::ok(png, "image/png"));
    json products = json::array({item("裙", 1)});
    products[0]["avatarModule"]["iconUrl"] = server.url("/icons/dress1.png");
    server.route("GET", kPagePath,
                 LoopbackServer::Reply::ok(
                     json{{"code", "200"}, {"data", json::array({{{"clothingTypeName", "a"}, {"products", products}}})}}
                         .dump()));
    open("20");
    settle(panel->dressNextLoading);
    auto icon = child(rows(panel->dressPanelContent).at(0), {1, 0, 0, 0, 0, 0})->GetComponent<engine::RawImage>();
    pump([&] { return bool(icon->texture()); });
    const fs::path cached = Singleton<PoolManger>::Instance()->getLocalStreamDir() + "clothing_icon/dress1.png";
    pump([&] { return fs::exists(cached); });
}

// ---- selection frame ----

TEST_F(ClothingPanelTest, TheSelectionFrameMovesWithTheRememberedCard) {
    server.route("GET", kPagePath, LoopbackServer::Reply::ok(page(1, 3)));
    open("20");
    settle(panel->dressNextLoading);
    auto cards = child(rows(panel->dressPanelContent).at(0), {1, 0, 0});
    auto a = child(cards, {0}), b = child(cards, {1});
    panel->SetLastPlaneItem(panel->lastDressPanelItem, a);
    EXPECT_TRUE(shown(a, {2}));
    panel->SetLastPlaneItem(panel->lastDressPanelItem, b);
    EXPECT_FALSE(shown(a, {2}));
    EXPECT_TRUE(shown(b, {2}));
    EXPECT_EQ(panel->lastDressPanelItem, b);
    panel->SetLastPlaneItem(panel->lastDressPanelItem, {});
    EXPECT_FALSE(shown(b, {2}));
    EXPECT_FALSE(panel->lastDressPanelItem);
}

// ---- colour setting and wear blend shapes ----

ProductPtr product(int isSetting, const std::string& part, const std::string& loadJsonData = "") {
    auto p = std::make_shared<Product>();
    p->isSetting = isSetting;
    p->avatarModule = std::make_shared<AvatarModuleData>();
    p->avatarModule->partName = part;
    p->avatarModule->moduleType = "18";
    p->avatarModule->loadJsonData = loadJsonData;
    return p;
}

TEST_F(ClothingPanelTest, TheColourSettingButtonsFollowWhichWornItemsCanBeRecoloured) {
    open("20");
    struct Case {
        int setting1, setting2;
        bool button1, button2;
        int firstOpensItem;  // which item the first button's panel is for (0: not wired)
    };
    const Case cases[] = {{1, 1, true, true, 1}, {1, 0, true, false, 1}, {0, 1, true, false, 2}, {0, 0, false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.setting1) + "/" + std::to_string(c.setting2));
        panel->settingButton->onClick.RemoveAllListeners();
        panel->settingButton2->onClick.RemoveAllListeners();
        panel->settingButton2->gameObject().SetActive(true);
        panelObject->SetActive(true);
        panel->SetSettingPlane(product(c.setting1, "hat1"), product(c.setting2, "hat2"), "a", "b", nullptr);
        EXPECT_EQ(panel->settingButton->gameObject().activeSelf(), c.button1);
        EXPECT_EQ(panel->settingButton2->gameObject().activeSelf(), c.button2);
        EXPECT_EQ(panel->settingButton->onClick.GetListenerCount(), c.firstOpensItem ? 1u : 0u);
        EXPECT_EQ(panel->settingButton2->onClick.GetListenerCount(), c.button2 ? 1u : 0u);
        if (c.firstOpensItem) {
            panel->settingButton->onClick.Invoke();
            EXPECT_FALSE(panelObject->activeSelf());
        }
    }
    // A missing item counts as not settable.
    panelObject->SetActive(true);
    panel->SetSettingPlane(nullptr, product(1, "hat2"), "a", "b", nullptr);
    EXPECT_TRUE(panel->settingButton->gameObject().activeSelf());
    EXPECT_FALSE(panel->settingButton2->gameObject().activeSelf());
}

TEST_F(ClothingPanelTest, WearSlidersTakeTheItemsWithAShapeFixInPlaceOrder) {
    open("20");
    const std::string fix40 = R"({"is_bs_fix":1,"bs_Value":40})";
    const std::string fix70 = R"({"is_bs_fix":1,"bs_Value":70})";
    auto at = [](const Ref<engine::Button>& b) { return b->gameObject().GetComponent<RectTransform>()->anchoredPosition().y; };
    struct Case {
        const char* what;
        std::string json1, json2;
        int number;
        bool button;
        float slider1, settingY, setting2Y;
    };
    const Case cases[] = {
        {"none", "", R"({"is_bs_fix":0,"bs_Value":70})", 0, false, -1, 550, 725},
        {"item 2 only takes the first slider", "not json", fix70, 1, true, 70, 725, 900},
        {"both", fix40, fix70, 2, true, 40, 725, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        panel->headWearBsSlider->SetValueWithoutNotify(0);
        panel->headWearBsSlider2->SetValueWithoutNotify(0);
        panel->headWearBsSlider->gameObject().SetActive(true);
        panel->headWearBsSlider2->gameObject().SetActive(false);
        int number = -1;
        panel->SetWearBS(panel->setHeadWearBsButton, product(0, "hat1", c.json1), product(0, "hat2", c.json2),
                         panel->headWearBsSlider, panel->headWearBsSlider2, "HeadWear", "HeadWear2", number);
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(panel->setHeadWearBsButton->gameObject().activeSelf(), c.button);
        if (c.slider1 >= 0) {
            EXPECT_FLOAT_EQ(panel->headWearBsSlider->value(), c.slider1);
        }
        EXPECT_EQ(panel->headWearBsSlider2->gameObject().activeSelf(), c.number == 2);
        if (c.number == 0) {
            EXPECT_FALSE(panel->headWearBsSlider->gameObject().activeSelf());
        }
        if (c.number == 2) {
            EXPECT_FLOAT_EQ(panel->headWearBsSlider2->value(), 70);
        }
        EXPECT_FLOAT_EQ(at(panel->settingButton), c.settingY);
        EXPECT_FLOAT_EQ(at(panel->settingButton2), c.setting2Y);
    }
}

TEST_F(ClothingPanelTest, MovingAWearSliderBendsThePartAndWritesTheFixIntoTheWornEntry) {
    open("20");
    auto part = GameObject::Create("hat1");
    auto mesh = part->AddComponent<engine::SkinnedMeshRenderer>();
    mesh->setSharedMesh(engine().assets().add(std::make_unique<engine::Mesh>("hat1", std::vector<std::string>{"fit"})));
    avatar->AllRoleParts["hat1"] = part;
    auto worn = product(0, "hat1", R"({"is_bs_fix":1,"bs_Value":40})");
    (*avatar->roleAvatarData->wears)["HeadWear"] = worn->avatarModule;
    int number = 0;
    panel->SetWearBS(panel->setHeadWearBsButton, worn, nullptr, panel->headWearBsSlider, panel->headWearBsSlider2,
                     "HeadWear", "HeadWear2", number);
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(0), 40);
    panel->headWearBsSlider->setValue(0.5f);  // the scene's slider runs 0 to 100
    panel->headWearBsSlider->setValue(65);
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(0), 65);
    auto written = JsonTool::Deserialize<JacketBs>((*avatar->roleAvatarData->wears)["HeadWear"]->loadJsonData);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->is_bs_fix, 1);
    EXPECT_FLOAT_EQ(written->bs_Value, 65);

    // Without a worn entry of that name nothing is written; the part still bends.
    avatar->roleAvatarData->wears->erase("HeadWear");
    panel->headWearBsSlider->setValue(20);
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(0), 20);
    EXPECT_FALSE(avatar->roleAvatarData->wears->contains("HeadWear"));
}

}  // namespace
}  // namespace avm
