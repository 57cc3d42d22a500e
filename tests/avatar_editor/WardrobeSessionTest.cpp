// The wardrobe in a whole editor session against the sample server: the clothing set-up opens it, its tabs
// page through the sample catalogue and its cards show the catalogue's icons.
#include <gtest/gtest.h>

#include <filesystem>

#include "avatar_editor/ClothingPanelView.h"
#include "avatar_editor/SettingClothingColorPanelView.h"
#include "avatar_editor/SettingClothingColorPanelView2.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "foundation/common/JsonTool.h"
#include "tests/avatar_editor/EditorSession.h"

namespace avm {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Ref;

// Drives a running editor from the outside and compares three views of the same action: the
// panel's own fields, the objects in the scene and the requests the sample server recorded. A test
// opens the wardrobe through the shared helper, which sends a set-up and waits for the panel, and
// then taps controls by their scene path or presses a card's button directly. Lists, icons and
// models arrive some frames after the action that asks for them, so such results are awaited by
// pumping the session, while frames, cart entries and button states are read straight after the
// tap.
constexpr const char* kPagePath = "/auth/V1.9.0/avatar/selectModuleGroupProductList";
constexpr const char* kTabs = "MainCanvas/ClothingPanel/ClothingTag/ClothingTagContent/";

class WardrobeSessionTest : public editor_testing::EditorTest {
protected:
    // The order is fixed: the editor must run before it can take the set-up record, and the panel
    // is looked for once the session reports ready. Failures are recorded with EXPECT because
    // ASSERT cannot be used in a function that returns a value, so after a failed wait the result
    // may be a null reference.
    Ref<ClothingPanelView> open(const std::string& gender) {
        startEditor();
        setUp(setUpRecord("20", gender));
        EXPECT_TRUE(waitReady());
        auto d = director();
        EXPECT_TRUE(session().pumpUntil([&] { return d->clothingPanelView && d->ClothingPanel->activeSelf(); }));
        return d->clothingPanelView;
    }
    // Picks the product list requests out of everything the server recorded. The result is a copy,
    // so a list taken earlier does not grow when further pages are asked for.
    std::vector<avm::tools::RecordedRequest> pages() {
        std::vector<avm::tools::RecordedRequest> out;
        for (auto& r : server->requests())
            if (r.path == kPagePath) out.push_back(r);
        return out;
    }
    // Other children of the content are skipped by name, and the rest keep their child order, so
    // index 0 is the first row. activeOnly looks at the row's own switch and not at its parents,
    // which means rows of a hidden page can still count as active.
    static std::vector<Ref<GameObject>> rows(const Ref<GameObject>& content, bool activeOnly = false) {
        std::vector<Ref<GameObject>> out;
        for (int i = 0; i < content->transform().childCount(); ++i) {
            auto& go = content->transform().GetChild(i).gameObject();
            if (go.name().starts_with("ClothingProductItem") && (!activeOnly || go.activeSelf())) out.push_back(go.ref());
        }
        return out;
    }
};

TEST_F(WardrobeSessionTest, AMaleClothingEditOpensTheJacketListWithThirtyRowsOfWhichTwentyFiveShow) {
    auto panel = open("10");
    ASSERT_TRUE(panel);
    ASSERT_TRUE(session().pumpUntil([&] { return panel->jacketData.size() == 30; }));
    auto requests = pages();
    // One request brings all 30 rows, unlike the dress list, which asks for 5 at a time.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].query, "moduleType=13&sex=10&pageNum=1&pageSize=30");
    EXPECT_EQ(requests[0].token, editor_testing::EditorSession::kToken);
    // Counted in pages of 5, the size used for the dress list, 30 rows fill pages 1 to 6, which
    // makes 7 the next one.
    EXPECT_EQ(panel->jacketIdex, 7);
    EXPECT_TRUE(panel->jacketNextHave);
    EXPECT_EQ(rows(panel->jacketPanelContent).size(), 30u);
    // All 30 rows are built, but 5 of them stay switched off.
    EXPECT_EQ(rows(panel->jacketPanelContent, true).size(), 25u);
    EXPECT_EQ(panel->jacketItemList.size(), 30u);
    EXPECT_FALSE(ui.active(std::string(kTabs) + "DressButton"));
    EXPECT_TRUE(ui.active("MainCanvas/ClothingPanel/Pages/JacketPanel"));
    EXPECT_EQ(director()->sceneCamera, SceneBCameraEnum::Jacket);

    // The cards' icons come from the second site and stay in the icon cache.
    auto firstCard = rows(panel->jacketPanelContent).at(0)->transform().Find("ScrollView/Viewport/Content");
    ASSERT_NE(firstCard, nullptr);
    // Starting from the row's content, the steps are the first card, its child 0 and that child's
    // child 0, which carries the picture.
    auto icon = firstCard->GetChild(0).GetChild(0).GetChild(0).gameObject().GetComponent<engine::RawImage>();
    EXPECT_TRUE(session().pumpUntil([&] { return bool(icon->texture()); }));
    // Checked without a further wait, so the file has to be on disk by the time the texture is
    // set.
    EXPECT_TRUE(fs::exists(session().streamDir() / "clothing_icon" / "jacket1.png"));
}

// A second set-up for the other gender starts the wardrobe again: its lists, tab and requests are the new one's.
TEST_F(WardrobeSessionTest, ARepeatedSetUpStartsTheWardrobeAgainForTheNewCharacter) {
    auto panel = open("20");
    // The first character's list must have arrived, otherwise finding it empty later would prove
    // nothing.
    ASSERT_TRUE(session().pumpUntil([&] { return !panel->dressData.empty(); }));
    // With the old requests gone, the first entry of pages() is the first one made for the new
    // set-up.
    server->clearRequests();
    setUp(setUpRecord("20", "10"));
    ASSERT_TRUE(waitReady());
    // The reference taken before the second set-up is still the one that fills, so the panel is
    // reset in place and not replaced.
    ASSERT_TRUE(session().pumpUntil([&] { return panel->jacketData.size() == 30; }));
    EXPECT_TRUE(panel->dressData.empty());
    EXPECT_EQ(pages().at(0).query, "moduleType=13&sex=10&pageNum=1&pageSize=30");
    EXPECT_FALSE(ui.active(std::string(kTabs) + "DressButton"));
    EXPECT_EQ(panel->lastSelectButton, panel->jacketButton);
}

TEST_F(WardrobeSessionTest, AFemaleEditPagesTheDressListToItsEndAndOpensOtherTabsOnTap) {
    auto panel = open("20");
    ASSERT_TRUE(panel);
    // The size alone is not enough to go on: the loading flag must have dropped too, so that the
    // page is finished before the list is scrolled.
    ASSERT_TRUE(session().pumpUntil([&] { return panel->dressData.size() == 5 && !panel->dressNextLoading; }));
    EXPECT_EQ(pages().at(0).query, "moduleType=15&sex=20&pageNum=1&pageSize=5");

    // Scrolling to the end asks for the next pages until one brings 4 rows or fewer.
    for (size_t expected : {10u, 12u}) {
        auto content = panel->dressPanelContentRect;
        // The height is read afresh in each round because the content has grown by the page that
        // came in; moving the content up by its full height puts the view at the end.
        content->setAnchoredPosition({0, content->rectSize().y});  // the end of the list
        ASSERT_TRUE(session().pumpUntil([&] { return panel->dressData.size() == expected && !panel->dressNextLoading; }));
    }
    // The pages bring 5, 5 and 2 rows. The 2 are below the limit, so no further page is expected,
    // and the index stands at 4, one past the last page loaded.
    EXPECT_FALSE(panel->dressNextHave);
    EXPECT_EQ(panel->dressIdex, 4);
    auto queries = pages();
    ASSERT_EQ(queries.size(), 3u);
    EXPECT_EQ(queries[1].query, "moduleType=15&sex=20&pageNum=2&pageSize=5");
    EXPECT_EQ(queries[2].query, "moduleType=15&sex=20&pageNum=3&pageSize=5");
    EXPECT_EQ(rows(panel->dressPanelContent).size(), 12u);

    ASSERT_TRUE(ui.tap(std::string(kTabs) + "HeadWearButton"));
    ASSERT_TRUE(session().pumpUntil([&] { return panel->headWearData.size() == 5; }));
    // The new tab starts its own count at page 1, whatever the dress list had reached.
    EXPECT_EQ(pages().back().query, "moduleType=18&sex=20&pageNum=1&pageSize=5");
    EXPECT_TRUE(ui.active("MainCanvas/ClothingPanel/Pages/HeadWearPanel"));
    EXPECT_FALSE(ui.active("MainCanvas/ClothingPanel/Pages/DressPanel"));
    EXPECT_EQ(director()->sceneCamera, SceneBCameraEnum::HeadWear);

    // Expanding through the panel's own button hides the director's close button.
    ASSERT_TRUE(ui.tap("MainCanvas/ClothingPanel/PanelShowButton"));
    EXPECT_FALSE(ui.active("MainCanvas/DirectorControls/CloseButton"));
    ASSERT_TRUE(ui.tap("MainCanvas/ClothingPanel/PanelCloseButton"));
    EXPECT_TRUE(ui.active("MainCanvas/DirectorControls/CloseButton"));
}

TEST_F(WardrobeSessionTest, ASampleCardShowsItsPriceAndATapTriesItOnWithItsFrame) {
    auto panel = open("20");
    ASSERT_TRUE(panel);
    ASSERT_TRUE(session().pumpUntil([&] { return panel->dressData.size() == 5 && !panel->dressNextLoading; }));
    // The first row holds two cards: the short-row background comes first, then the row's scroll view.
    auto row = rows(panel->dressPanelContent).at(0);
    auto cards = row->transform().GetChild(1).Find("Viewport/Content");
    ASSERT_NE(cards, nullptr);
    ASSERT_EQ(cards->childCount(), 2);
    auto& coinCard = cards->GetChild(0);   // coins, 80 instead of 120
    auto& diamondCard = cards->GetChild(1);  // 12 diamonds
    auto text = [](engine::Transform& t) { return t.gameObject().GetComponent<engine::Text>()->text(); };
    // Child 5 of a card holds the price in two forms. Its child 1 is for coins, with the reduced
    // price in child 2 and the full price in child 3; its child 0 is the diamond price, a text
    // with a child of its own that is shown along with it.
    EXPECT_TRUE(coinCard.GetChild(5).GetChild(1).gameObject().activeSelf());
    EXPECT_EQ(text(coinCard.GetChild(5).GetChild(1).GetChild(2)), "80");
    EXPECT_EQ(text(coinCard.GetChild(5).GetChild(1).GetChild(3)), "120");
    EXPECT_EQ(text(diamondCard.GetChild(5).GetChild(0)), "12");
    EXPECT_TRUE(diamondCard.GetChild(5).GetChild(0).GetChild(0).gameObject().activeSelf());
    EXPECT_EQ(text(coinCard.GetChild(4).GetChild(0)), "碎花连衣裙");

    // Done-button messages sent while the editor opened would otherwise be found below and hide a
    // tap that sent none.
    session().clearMessages();
    ASSERT_TRUE(coinCard.gameObject().GetComponent<engine::Button>()->Press());
    EXPECT_TRUE(coinCard.GetChild(2).gameObject().activeSelf());
    EXPECT_EQ(panel->lastDressPanelItem.get(), &coinCard.gameObject());
    auto done = session().withId("1201");
    ASSERT_FALSE(done.empty());
    EXPECT_EQ(done.back()["data"]["content"], "下一步");
    EXPECT_EQ(director()->products.count("15"), 1u);
    // The frame and the cart change within the tap, but the dress reaches the character's data
    // later, so this needs pumping.
    ASSERT_TRUE(session().pumpUntil([&] {
        auto dress = director()->avatarModel->roleAvatarData->dress;
        return dress && dress->partName == "dress1";
    }));

    // The other card takes the frame.
    ASSERT_TRUE(diamondCard.gameObject().GetComponent<engine::Button>()->Press());
    EXPECT_FALSE(coinCard.GetChild(2).gameObject().activeSelf());
    EXPECT_TRUE(diamondCard.GetChild(2).gameObject().activeSelf());
}

TEST_F(WardrobeSessionTest, TheColourSettingButtonsOpenTheColourPanelsForTheWornWearItems) {
    auto panel = open("20");
    ASSERT_TRUE(panel);
    ASSERT_TRUE(ui.tap(std::string(kTabs) + "HeadWearButton"));
    ASSERT_TRUE(session().pumpUntil([&] { return panel->headWearData.size() == 5 && !panel->headWearNextLoading; }));
    // The return type is spelled out because a lambda would otherwise deduce a value and try to
    // copy the transform. Both indexes start at 0, so (2, 0) is the first card of the third row.
    auto cardOf = [&](int row, int card) -> engine::Transform& {
        return rows(panel->headWearPanelContent).at(row)->transform().Find("ScrollView/Viewport/Content")->GetChild(card);
    };
    // Two colour-settable items of the sample page: the second card of row 1 and the first of row 3.
    ASSERT_TRUE(cardOf(0, 1).gameObject().GetComponent<engine::Button>()->Press());
    // The order of the taps decides which button serves which item: the first, hat2, belongs to
    // SettingButton and the second, hat3, to SettingButton2.
    ASSERT_TRUE(cardOf(2, 0).gameObject().GetComponent<engine::Button>()->Press());
    ASSERT_TRUE(ui.active("MainCanvas/ClothingPanel/SettingButton"));
    ASSERT_TRUE(ui.active("MainCanvas/ClothingPanel/SettingButton2"));

    ASSERT_TRUE(ui.tap("MainCanvas/ClothingPanel/SettingButton2"));
    EXPECT_FALSE(ui.active("MainCanvas/ClothingPanel"));
    EXPECT_TRUE(ui.active("MainCanvas/SettingClothingColorPanel2"));
    auto second = GameObject::Find("MainCanvas/SettingClothingColorPanel2")->GetComponent<SettingClothingColorPanelView2>();
    ASSERT_TRUE(second->AvatarModuleData);
    EXPECT_EQ(second->AvatarModuleData->partName, "hat3");
    // The title comes from the row the item was tapped in: hat3 is in the third row, hence index
    // 2, and hat2 further down uses index 0.
    EXPECT_EQ(second->SettingClothingColorPanelTag->text(), panel->headWearData.at(2).clothingTypeName + " 颜色搭配");

    // Opening a colour panel hides the wardrobe, and SettingButton lies inside it, so the wardrobe
    // has to be back before that button can be tapped.
    second->CloseSettingClothingColorPanel();
    ASSERT_TRUE(ui.active("MainCanvas/ClothingPanel"));
    ASSERT_TRUE(ui.tap("MainCanvas/ClothingPanel/SettingButton"));
    EXPECT_TRUE(ui.active("MainCanvas/SettingClothingColorPanel"));
    auto first = GameObject::Find("MainCanvas/SettingClothingColorPanel")->GetComponent<SettingClothingColorPanelView>();
    ASSERT_TRUE(first->AvatarModuleData);
    EXPECT_EQ(first->AvatarModuleData->partName, "hat2");
    EXPECT_EQ(first->SettingClothingColorPanelTag->text(), panel->headWearData.at(0).clothingTypeName + " 颜色搭配");
}

TEST_F(WardrobeSessionTest, AWearItemWithAShapeFixGetsTheSliderWhichWritesTheFixIntoTheDescription) {
    auto panel = open("20");
    ASSERT_TRUE(panel);
    ASSERT_TRUE(ui.tap(std::string(kTabs) + "HeadWearButton"));
    ASSERT_TRUE(session().pumpUntil([&] { return panel->headWearData.size() == 5 && !panel->headWearNextLoading; }));
    // The sample's second head wear item carries the fix {"is_bs_fix":1,"bs_Value":30}.
    auto& card = rows(panel->headWearPanelContent).at(0)->transform().Find("ScrollView/Viewport/Content")->GetChild(1);
    ASSERT_TRUE(card.gameObject().GetComponent<engine::Button>()->Press());
    auto avatar = director()->avatarModel;
    // The button and the slider are checked once the part has been loaded onto the character,
    // since the fix acts on its mesh.
    ASSERT_TRUE(session().pumpUntil([&] { return avatar->AllRoleParts.contains("hat2"); }));
    EXPECT_TRUE(ui.active("MainCanvas/ClothingPanel/SetHeadWearBsButton"));
    // The slider takes its starting position from the item's fix, 30, rather than from a default.
    EXPECT_FLOAT_EQ(panel->headWearBsSlider->value(), 30);
    EXPECT_EQ(panel->headWearBsSliderNumber, 1);

    ASSERT_TRUE(ui.tap("MainCanvas/ClothingPanel/SetHeadWearBsButton"));
    ASSERT_TRUE(ui.active("MainCanvas/ClothingPanel/HeadWearBsSlider"));
    // Moving from 30 to 75 gives a value that can only come from the slider, and it must show up
    // twice: as the weight of the mesh's blend shape 0 and in the stored description.
    ASSERT_TRUE(ui.setSlider("MainCanvas/ClothingPanel/HeadWearBsSlider", 75));
    auto mesh = avatar->AllRoleParts["hat2"]->GetComponent<engine::SkinnedMeshRenderer>();
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(0), 75);
    // The description is read back from the character's data under "HeadWear". The value there is
    // now 75 and is_bs_fix is still 1, so the item keeps its marker when the fix is rewritten.
    auto fix = JsonTool::Deserialize<JacketBs>(avatar->roleAvatarData->wears->at("HeadWear")->loadJsonData);
    ASSERT_TRUE(fix);
    EXPECT_EQ(fix->is_bs_fix, 1);
    EXPECT_FLOAT_EQ(fix->bs_Value, 75);
}

}  // namespace
}  // namespace avm
