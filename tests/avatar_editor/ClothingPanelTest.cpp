// The wardrobe panel's tabs, expanding and collapsing, the selection frame, the colour-setting entry and the
// wear blend-shape sliders.
#include <gtest/gtest.h>

#include "tests/avatar_editor/ClothingPanelFixture.h"

namespace avm {
namespace {

using namespace clothing_testing;

// ---- tabs ----

TEST_F(ClothingPanelTest, AMaleCharacterHidesTheDressTabAndStartsOnTheJacket) {
    // Gender "10" is the male character, for whom the panel picks another starting tab and also
    // swaps the images of one tab.
    open("10");
    waitForRequests(1);
    EXPECT_FALSE(panel->dressButton->gameObject().activeSelf());
    EXPECT_EQ(panel->lastSelectButton, panel->jacketButton);
    // Child 1 of a tab button is its selected marker, child 0 its normal image.
    EXPECT_TRUE(shown(panel->jacketButton->gameObject().ref(), {1}));
    EXPECT_FALSE(shown(panel->dressButton->gameObject().ref(), {1}));
    EXPECT_TRUE(panel->jacketPanel->activeSelf());
    EXPECT_FALSE(panel->dressPanel->activeSelf());
    EXPECT_EQ(director->sceneCamera, SceneBCameraEnum::Jacket);
    // Both images of this tab are replaced for a male character, the normal one and the marker.
    // The sprite name is searched for the expected text, so it may hold more than that.
    const auto tab = panel->boobTubeTopButton->gameObject().ref();
    const std::pair<int, const char*> icons[] = {{0, "ClothingTag22_2"}, {1, "ClothingTag21_2"}};
    for (auto [index, name] : icons) {
        auto sprite = child(tab, {index})->GetComponent<engine::Image>()->sprite();
        ASSERT_TRUE(sprite) << name;
        EXPECT_NE(sprite->name().find(name), std::string::npos);
        auto size = child(tab, {index})->GetComponent<RectTransform>()->sizeDelta();
        // The replaced images also get a size of their own, the same for both states.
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
    // The dress request has to be finished first; arriving late, it could be counted as the next
    // tab's request.
    settle(panel->dressNextLoading);
    // Pointers to members let one loop drive all the tabs. The code beside each is the module type
    // its request must carry. The dress tab is missing because it is the one already open.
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
        // Read before the tap, so that the wait below is for one request more than were there.
        const size_t before = pageRequests();
        ((*panel).*tab)->onClick.Invoke();
        waitForRequests(before + 1);
        // 14 characters are "moduleType=" with 11, the two digits and the ampersand, so a longer
        // code would not match.
        EXPECT_EQ(lastQuery().substr(0, 14), std::string("moduleType=") + code + "&");
        // Counting the active panels catches an old panel that was left open as well as one that
        // never opened.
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
    // Each tab received a page of rows by now, so going back to the dress tab must leave this
    // count unchanged.
    const size_t before = pageRequests();
    panel->dressButton->onClick.Invoke();
    runFrames(5);
    EXPECT_EQ(pageRequests(), before);
}

// Only a real change of tab puts the setting buttons back. Tapping the selected tab still
// collapses the panel, which is why the test expands it first with PanelShow().
TEST_F(ClothingPanelTest, SwitchingTabsResetsTheSettingButtonsButTappingTheSelectedTabDoesNot) {
    open("20");
    settle(panel->dressNextLoading);
    auto at = [](const Ref<engine::Button>& b) { return b->gameObject().GetComponent<RectTransform>()->anchoredPosition(); };
    panel->settingButton->gameObject().SetActive(true);
    // A place and state that no reset would produce, so the checks show whether the reset ran.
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
    // The reset keeps x at 445 and puts the two buttons at their starting heights, 550 and 725.
    EXPECT_FLOAT_EQ(at(panel->settingButton).y, 550);
    EXPECT_FLOAT_EQ(at(panel->settingButton2).y, 725);
}

// Jacket and trousers share the jacket's shape controls, so moving between the two keeps them as
// they are and any third tab puts them away.
TEST_F(ClothingPanelTest, TheJacketControlsStayOnJacketAndTrousersTabsOnly) {
    open("20");
    settle(panel->dressNextLoading);
    panel->jacketButton->onClick.Invoke();
    // Switched on by hand, since the test wears no jacket.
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
    // The slider was toggled back on just before, so both controls are visible when this tab has
    // to hide them.
    panel->footButton->onClick.Invoke();
    EXPECT_FALSE(panel->setJacketBsButton->gameObject().activeSelf());
    EXPECT_FALSE(panel->jacketBsSlider->gameObject().activeSelf());
}

// A remembered card is replayed by running its click; these cards only count their taps.
TEST_F(ClothingPanelTest, OpeningATabRestoresItsRememberedCardUnlessDressAndJacketClash) {
    // Dress and jacket exclude each other. With both remembered, opening one of the two tabs drops
    // its own card without replaying it, while the foot card has no such rival.
    open("20");
    settle(panel->dressNextLoading);
    // The handler keeps a reference to the counter, so the counter has to stay in scope for as
    // long as the card can be tapped.
    auto card = [](const char* name, int& taps) {
        auto go = engine::Instantiate(engine::Resources::Load<engine::ObjectTemplate>("Prefab/SceneBUI/Prefab/ClothingItem2")->root());
        go->setName(name);
        go->GetComponent<engine::Button>()->onClick.AddListener([&taps] { ++taps; });
        return go;
    };
    int dressTaps = 0, jacketTaps = 0, footTaps = 0;
    auto dress = card("dress", dressTaps), jacket = card("jacket", jacketTaps), foot = card("foot", footTaps);
    // The first argument is the slot itself, passed so that the call can store the card in it.
    panel->SetLastPlaneItem(panel->lastDressPanelItem, dress);
    panel->SetLastPlaneItem(panel->lastJacketPanelItem, jacket);
    panel->SetLastPlaneItem(panel->lastFootPanelItem, foot);

    // The jacket card is still remembered here, so the dress card is forgotten: no tap, an empty
    // slot and no selection frame.
    panel->dressButton->onClick.Invoke();
    EXPECT_EQ(dressTaps, 0);
    EXPECT_FALSE(panel->lastDressPanelItem);
    EXPECT_FALSE(shown(dress, {2}));
    // The order matters: the dress slot was emptied by the step before, so nothing clashes any
    // more and the jacket card is replayed.
    panel->jacketButton->onClick.Invoke();
    EXPECT_EQ(jacketTaps, 1);  // replayed: forgotten first, its tap handler remembers it again
    EXPECT_FALSE(panel->lastJacketPanelItem);
    panel->footButton->onClick.Invoke();
    EXPECT_EQ(footTaps, 1);
}

// Records the clips asked for; delivers nothing.
class ClipRequests : public AvatarResources {
public:
    // Names in the order asked for, so a test can check both which clip was requested and how many
    // times.
    std::vector<std::string> clips;
    // The callbacks are dropped without being run, so nothing that waits for a loaded part,
    // texture or clip goes on.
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

// Entering and leaving are tied to a change of tab: the action is requested on the way in, the
// idle pose set on the way out, and a tap on the selected tab does neither.
TEST_F(ClothingPanelTest, EnteringTheGloveTabPlaysItsActionOnceAndLeavingItResetsThePose) {
    open("20");
    auto clips = std::make_shared<ClipRequests>();
    // Installed after open(), so that requests made while the panel starts are not in the record.
    avatar->setResources(clips);
    panel->gloveButton->onClick.Invoke();
    EXPECT_EQ(clips->clips, std::vector<std::string>{"girl_3749"});
    EXPECT_FALSE(avatar->defaultAction);
    panel->gloveButton->onClick.Invoke();  // already selected: neither again
    EXPECT_EQ(clips->clips.size(), 1u);
    EXPECT_FALSE(avatar->defaultAction);
    panel->footButton->onClick.Invoke();
    // The idle clip does not come through LoadAnim(): the recorder delivers nothing and its count
    // is still 1 at the end.
    ASSERT_TRUE(avatar->defaultAction);
    EXPECT_NE(avatar->defaultAction->name().find("Idel_girl"), std::string::npos);
    // Cleared by hand, so that a second reset on the next change of tab would be seen.
    avatar->defaultAction = {};
    panel->stockingsButton->onClick.Invoke();  // between other tabs: neither
    EXPECT_EQ(clips->clips.size(), 1u);
    EXPECT_FALSE(avatar->defaultAction);
}

// ---- expanding and collapsing ----

TEST_F(ClothingPanelTest, ExpandingAndCollapsingMoveThePanelAndTheDirectorsCloseButton) {
    open("20");
    // The expanded panel is 1400 high at y 700, the collapsed one 620 high at y 310. In both
    // states y is half the height, so a change to one number needs the other changed too.
    auto rect = panelObject->GetComponent<RectTransform>();
    panel->panelShowButton->onClick.Invoke();
    EXPECT_EQ(rect->anchoredPosition().y, 700);
    EXPECT_EQ(rect->sizeDelta().x, 1080);
    EXPECT_EQ(rect->sizeDelta().y, 1400);
    EXPECT_FALSE(panel->panelShowButton->gameObject().activeSelf());
    EXPECT_TRUE(panel->panelCloseButton->gameObject().activeSelf());
    EXPECT_FALSE(panel->clothingSttings->activeSelf());
    // The director's own close button goes away while the panel is expanded and comes back when it
    // collapses.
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
    // Moves the tab bar directly, as a drag would; the marker follows during the frames run next.
    panel->ClothingTagContent->setAnchoredPosition({-200, 0});
    runFrames(2);
    const auto at = panel->TagButton->anchoredPosition();
    EXPECT_FLOAT_EQ(at.x, panel->ClothingTagContent->offsetMin().x + 615);
    EXPECT_FLOAT_EQ(at.y, -50);
    // The fixed number backs up the check against offsetMin: -200 + 615 = 415.
    EXPECT_FLOAT_EQ(at.x, 415);
}
// ---- selection frame ----

TEST_F(ClothingPanelTest, TheSelectionFrameMovesWithTheRememberedCard) {
    // Three cards give the row a separate background at index 0, so the cards are found under
    // child 1.
    server.route("GET", kPagePath, LoopbackServer::Reply::ok(page(1, 3)));
    open("20");
    settle(panel->dressNextLoading);
    auto cards = child(rows(panel->dressPanelContent).at(0), {1, 0, 0});
    auto a = child(cards, {0}), b = child(cards, {1});
    // SetLastPlaneItem() turns off the frame of the card in the slot, stores the new one and turns
    // its frame on. The frame is child 2 of a card.
    panel->SetLastPlaneItem(panel->lastDressPanelItem, a);
    EXPECT_TRUE(shown(a, {2}));
    panel->SetLastPlaneItem(panel->lastDressPanelItem, b);
    EXPECT_FALSE(shown(a, {2}));
    EXPECT_TRUE(shown(b, {2}));
    EXPECT_EQ(panel->lastDressPanelItem, b);
    // An empty reference clears the selection: the old card loses its frame and the slot ends up
    // empty.
    panel->SetLastPlaneItem(panel->lastDressPanelItem, {});
    EXPECT_FALSE(shown(b, {2}));
    EXPECT_FALSE(panel->lastDressPanelItem);
}

// ---- colour setting and wear blend shapes ----

ProductPtr product(int isSetting, const std::string& part, const std::string& loadJsonData = "") {
    // Sets just the fields that SetSettingPlane() and SetWearBS() are tested with. The module type
    // is fixed at 18, and by default the item carries no shape data.
    auto p = std::make_shared<Product>();
    p->isSetting = isSetting;
    p->avatarModule = std::make_shared<AvatarModuleData>();
    p->avatarModule->partName = part;
    p->avatarModule->moduleType = "18";
    p->avatarModule->loadJsonData = loadJsonData;
    return p;
}

// The first button goes to the first item that can be recoloured, so with item 2 alone it is the
// first button that shows, not the second.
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
        // Listeners outlive a case, and without removing them the counts below would include those
        // of earlier cases.
        panel->settingButton->onClick.RemoveAllListeners();
        panel->settingButton2->onClick.RemoveAllListeners();
        // Switched on beforehand, so the cases that expect it hidden show that the call hides it.
        panel->settingButton2->gameObject().SetActive(true);
        panelObject->SetActive(true);
        panel->SetSettingPlane(product(c.setting1, "hat1"), product(c.setting2, "hat2"), "a", "b", nullptr);
        EXPECT_EQ(panel->settingButton->gameObject().activeSelf(), c.button1);
        EXPECT_EQ(panel->settingButton2->gameObject().activeSelf(), c.button2);
        EXPECT_EQ(panel->settingButton->onClick.GetListenerCount(), c.firstOpensItem ? 1u : 0u);
        EXPECT_EQ(panel->settingButton2->onClick.GetListenerCount(), c.button2 ? 1u : 0u);
        if (c.firstOpensItem) {
            // Opening the colour panel hides the wardrobe, which is why the loop activates the
            // panel again at its start.
            panel->settingButton->onClick.Invoke();
            EXPECT_FALSE(panelObject->activeSelf());
        }
    }
    // A missing item counts as not settable.
    panelObject->SetActive(true);
    // Item 1 is null, so item 2 moves up to the first button, as in the 0/1 case.
    panel->SetSettingPlane(nullptr, product(1, "hat2"), "a", "b", nullptr);
    EXPECT_TRUE(panel->settingButton->gameObject().activeSelf());
    EXPECT_FALSE(panel->settingButton2->gameObject().activeSelf());
}

// Sliders are handed out in item order to the items that have a shape fix. An item without one, or
// with data that cannot be read, takes no slider, and the next item moves up.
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
        // A slider1 of -1 means the value is not checked, as no item takes the slider in that
        // case.
        float slider1, settingY, setting2Y;
    };
    // The shape button pushes both setting buttons up by 175, from 550 and 725 to 725 and 900. The
    // step is the same for one slider and for two.
    const Case cases[] = {
        {"none", "", R"({"is_bs_fix":0,"bs_Value":70})", 0, false, -1, 550, 725},
        {"item 2 only takes the first slider", "not json", fix70, 1, true, 70, 725, 900},
        {"both", fix40, fix70, 2, true, 40, 725, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset without notifying, because listeners from the case before may still be attached
        // and would react to the change.
        panel->headWearBsSlider->SetValueWithoutNotify(0);
        panel->headWearBsSlider2->SetValueWithoutNotify(0);
        // The first slider starts visible and the second hidden, so hiding the one and showing the
        // other both have to be done by the call.
        panel->headWearBsSlider->gameObject().SetActive(true);
        panel->headWearBsSlider2->gameObject().SetActive(false);
        // Starts at a value that is never expected, so that a result of 0 proves the call wrote
        // it.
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

// Follows a slider move to both its results, the weight on the part's mesh and the JSON kept in
// the worn entry.
TEST_F(ClothingPanelTest, MovingAWearSliderBendsThePartAndWritesTheFixIntoTheWornEntry) {
    open("20");
    auto part = GameObject::Create("hat1");
    auto mesh = part->AddComponent<engine::SkinnedMeshRenderer>();
    // The asset store takes over the mesh. It has a single blend shape, so index 0 is the one read
    // below.
    mesh->setSharedMesh(engine().assets().add(std::make_unique<engine::Mesh>("hat1", std::vector<std::string>{"fit"})));
    // The part is filed under the same name as the item's partName, which is how the slider finds
    // the mesh to bend.
    avatar->AllRoleParts["hat1"] = part;
    // The worn table gets the product's own module object, so both refer to the same JSON.
    auto worn = product(0, "hat1", R"({"is_bs_fix":1,"bs_Value":40})");
    (*avatar->roleAvatarData->wears)["HeadWear"] = worn->avatarModule;
    int number = 0;
    panel->SetWearBS(panel->setHeadWearBsButton, worn, nullptr, panel->headWearBsSlider, panel->headWearBsSlider2,
                     "HeadWear", "HeadWear2", number);
    // The stored value of 40 is applied by SetWearBS() itself, before anyone moves the slider.
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(0), 40);
    panel->headWearBsSlider->setValue(0.5f);  // the scene's slider runs 0 to 100
    panel->headWearBsSlider->setValue(65);
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(0), 65);
    // Read back through the worn table and not from the product, as the table is where the change
    // has to arrive.
    auto written = JsonTool::Deserialize<JacketBs>((*avatar->roleAvatarData->wears)["HeadWear"]->loadJsonData);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->is_bs_fix, 1);
    EXPECT_FLOAT_EQ(written->bs_Value, 65);

    // Without a worn entry of that name nothing is written; the part still bends.
    avatar->roleAvatarData->wears->erase("HeadWear");
    // The listener attached earlier is still in place, now with no entry to write to.
    panel->headWearBsSlider->setValue(20);
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(0), 20);
    // A lookup with the index operator would have added an empty entry on the way, and this check
    // would find it.
    EXPECT_FALSE(avatar->roleAvatarData->wears->contains("HeadWear"));
}

}  // namespace
}  // namespace avm
