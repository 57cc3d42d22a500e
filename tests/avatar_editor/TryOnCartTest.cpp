// The try-on cart: what each try-on and take-off does to the cart and to the host's done button, the limited
// item tip, the two places of wear slots, item icons and the painting-style switch.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/fs/File.h"
#include "engine/image/ImageCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "avatar_editor/AvatarEditorSettings.h"
#include "foundation/pool/PoolManger.h"
#include "tests/avatar_editor/ShopFixture.h"

namespace avm::testing {
namespace {

// Runs the director's cart code against a fake host and a fake transport, and checks both what it
// keeps and what it sends. The main test is a table: it plays a row's steps on the director, then
// compares the cart, the done-button messages and the tips with the row's expected columns. The
// rows share one director, so its cart, owned ids and business type and the host's message log are
// reset before a row runs. The other tests pin the raw message text, the icon download with its
// local copy, and the style switch, whose children are found by their position.
class TryOnCartTest : public ShopTest {};

struct Step {
    char op;  // 'A' AddShopping, 'R' RemoveShopping
    ItemCard item;
    // Place 2 has a meaning for wear types, where the cart key becomes the type plus "#2"; a
    // jacket (type 13) put in place 2 still lands under plain "13".
    int place = 1;
};

// The expected lists are compared whole and in order, so an empty list means that nothing may be
// stored or sent, not that the column goes unchecked.
struct CartCase {
    const char* name;
    std::string businessType;
    std::vector<std::int64_t> owned;  // bought earlier in the scene
    std::vector<Step> steps;
    std::vector<std::string> keys;      // cart keys afterwards
    std::vector<std::int64_t> ids;      // their product ids, in key order
    std::vector<std::string> buttons;   // done-button messages sent
    std::vector<std::string> tips;      // 9020 contents
};

TEST_F(TryOnCartTest, TryingOnAndTakingOffKeepsTheCartAndTheDoneButtonInStep) {
    const ItemCard jacket{"13", 2, 11, 30}, trousers{"14", 3, 12, 0, 5}, dress{"15", 2, 13, 40};
    // A button string is the message id, the content and the enable flag. A priced item going in
    // sends 下一步, while taking something out sends a message only when that empties the cart, and
    // then it is 确定. So jacket on, trousers on, type 13 off gives two messages, both from the
    // additions; trousers on and off gives 下一步 and then 确定. The id follows the business type: 1200
    // for "10", 1201 for "20", and no message for "30".
    const std::vector<CartCase> cases = {
        {"a coin item goes in and the button leads on", "20", {}, {{'A', jacket}}, {"13"}, {11}, {"1201 下一步 1"}, {}},
        {"a diamond item in the face editor", "10", {}, {{'A', trousers}}, {"14"}, {12}, {"1200 下一步 1"}, {}},
        {"other editors have no done button for the cart", "30", {}, {{'A', jacket}}, {"13"}, {11}, {}, {}},
        {"an owned item into an empty cart changes nothing", "20", {}, {{'A', {"13", 1, 21}}}, {}, {}, {}, {}},
        {"flag 0 counts as owned and takes out the priced one", "20", {}, {{'A', jacket}, {'A', {"13", 0, 21}}}, {}, {},
         {"1201 下一步 1", "1201 确定 1"}, {}},
        {"an item bought in this scene counts as owned", "20", {11}, {{'A', jacket}}, {}, {}, {}, {}},
        {"an unknown flag is neither stored nor announced", "20", {}, {{'A', {"13", 5, 21}}}, {}, {}, {}, {}},
        {"a second priced item of the type replaces the first", "20", {}, {{'A', jacket}, {'A', {"13", 3, 14, 0, 9}}},
         {"13"}, {14}, {"1201 下一步 1", "1201 下一步 1"}, {}},
        {"a dress takes the jacket and trousers out", "20", {}, {{'A', jacket}, {'A', trousers}, {'A', dress}}, {"15"},
         {13}, {"1201 下一步 1", "1201 下一步 1", "1201 下一步 1"}, {}},
        {"an owned jacket takes the dress out and the empty cart finishes", "20", {},
         {{'A', dress}, {'A', {"13", 1, 21}}}, {}, {}, {"1201 下一步 1", "1201 确定 1"}, {}},
        {"trousers take the dress out but keep the jacket", "20", {}, {{'A', dress}, {'A', jacket}, {'A', trousers}},
         {"13", "14"}, {11, 12}, {"1201 下一步 1", "1201 下一步 1", "1201 下一步 1"}, {}},
        {"a limited item gives the tip and changes nothing", "20", {},
         {{'A', jacket}, {'A', {"15", 4, 31, 0, 0, 0, 0, "", "活动获得"}}}, {"13"}, {11}, {"1201 下一步 1"},
         {"该商品为限定商品,无法直接购买呦。获得途径: 活动获得"}},
        {"a limited item without its obtain record quotes nothing", "20", {}, {{'A', {"18", 4, 31, 0, 0, 0, 0, "", "-"}}},
         {}, {}, {}, {"该商品为限定商品,无法直接购买呦。获得途径: "}},
        {"taking off the last item finishes", "20", {}, {{'A', trousers}, {'R', trousers}}, {}, {},
         {"1201 下一步 1", "1201 确定 1"}, {}},
        {"taking off removes the type's entry whatever it holds", "20", {}, {{'A', jacket}, {'A', trousers},
         {'R', {"13", 2, 99}}}, {"14"}, {12}, {"1201 下一步 1", "1201 下一步 1"}, {}},
        {"taking off what is not in the cart sends nothing", "20", {}, {{'R', jacket}}, {}, {}, {}, {}},
        {"the two places of a wear slot keep an entry each", "20", {}, {{'A', {"18", 2, 41}}, {'A', {"18", 3, 42}, 2}},
         {"18", "18#2"}, {41, 42}, {"1201 下一步 1", "1201 下一步 1"}, {}},
        {"a third wear replaces the second place only", "20", {},
         {{'A', {"21", 2, 41}}, {'A', {"21", 2, 42}, 2}, {'A', {"21", 2, 43}, 2}}, {"21", "21#2"}, {41, 43},
         {"1201 下一步 1", "1201 下一步 1", "1201 下一步 1"}, {}},
        {"taking place 1 off moves the second place up", "20", {},
         {{'A', {"22", 2, 41}}, {'A', {"22", 2, 42}, 2}, {'R', {"22", 2, 41}}}, {"22"}, {42},
         {"1201 下一步 1", "1201 下一步 1"}, {}},
        {"an owned wear in place 2 takes only that place out", "20", {},
         {{'A', {"23", 2, 41}}, {'A', {"23", 2, 42}, 2}, {'A', {"23", 1, 44}, 2}}, {"23"}, {41},
         {"1201 下一步 1", "1201 下一步 1"}, {}},
        {"places are for wear slots only", "20", {}, {{'A', {"13", 2, 41}, 2}}, {"13"}, {41}, {"1201 下一步 1"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the items of the previous row would stay in the cart: the jacket left by
        // the first row would show up under "13" beside the trousers of the second.
        director->products.clear();
        director->alreadyOwned = c.owned;
        director->businessType = c.businessType;
        // The log is emptied last, just before the steps, so that what is compared below was sent
        // by this row's steps.
        host.clear();
        for (const auto& s : c.steps) {
            if (s.op == 'A')
                director->AddShopping(product(s.item), s.place);
            else
                director->RemoveShopping(product(s.item), s.place);
        }
        EXPECT_EQ(cartKeys(), c.keys);
        // The keys alone cannot show a replacement: when item 14 takes the place of item 11, the
        // key is "13" before and after, and only the product id tells them apart.
        std::vector<std::int64_t> ids;
        for (const auto& [k, p] : director->products) ids.push_back(productIdOf(*p));
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(doneButtons(), c.buttons);
        std::vector<std::string> tipTexts;
        // The fixed texts are checked on each tip as it is read; the right button's text is empty,
        // and what varies is the content with the way to obtain the item.
        for (const auto& m : host.messagesWithId("9020")) {
            auto d = engine::FakeHost::dataJson(m);
            EXPECT_EQ(d["tips_title"], "提示");
            EXPECT_EQ(d["tips_leftBtn"], "知道了");
            EXPECT_EQ(d["tips_rightBtn"], "");
            tipTexts.push_back(d["tips_content"]);
        }
        EXPECT_EQ(tipTexts, c.tips);
    }
}

TEST_F(TryOnCartTest, TheDoneButtonMessageIsTheHostsRecord) {
    director->SetEditCompleteDisplay("1203", "0", "");
    director->SetEditCompleteDisplay("1201", "1", "下一步");
    // Compared as raw text, so the order of the fields and enable being a string rather than a
    // number are part of what is pinned. The call takes enable before content, the reverse of
    // their order in the message.
    EXPECT_EQ(host.messages(), (std::vector<std::string>{R"({"id":"1203","data":{"content":"","enable":"0"}})",
                                                         R"({"id":"1201","data":{"content":"下一步","enable":"1"}})"}));
}

TEST_F(TryOnCartTest, ItemIconsComeFromTheIconServerOnceAndAreKeptLocally) {
    // The director appends "/avatar_module/face/", the icon name and ".png" to this address, so it
    // is given without a closing slash.
    engine().service<AvatarEditorSettings>().iconServerAddress = kApi + "/cdn";
    // The size of 16 is what later shows that the texture on the button is this picture.
    engine::Texture2D picture(16, 16);
    const auto png = engine::encodePng(picture);
    transport->route(kApi + "/cdn/avatar_module/face/hat1.png",
                     engine::FakeTransport::Reply::ok(std::string(png.begin(), png.end())));

    // The picture has to sit on child 0 of the button, where the checks below look for it.
    auto makeButton = [] {
        auto button = engine::GameObject::Create("Button");
        auto icon = engine::GameObject::Create("Icon");
        icon->transform().SetParent(&button->transform(), false);
        icon->AddComponent<engine::RawImage>();
        return button;
    };
    // The director's start makes the icon folder.
    engine::File::createDirectory(Singleton<PoolManger>::Instance()->getLocalStreamDir() + "clothing_icon");
    auto first = makeButton();
    director->SetButtonImage("hat1", first);
    // The picture is not there when SetButtonImage returns; frames have to run until the reply has
    // been handled.
    ASSERT_TRUE(runUntil([&] { return bool(first->transform().GetChild(0).gameObject().GetComponent<engine::RawImage>()->texture()); }));
    EXPECT_EQ(first->transform().GetChild(0).gameObject().GetComponent<engine::RawImage>()->texture()->width(), 16);
    const std::string local = Singleton<PoolManger>::Instance()->getLocalStreamDir() + "clothing_icon/hat1.png";
    EXPECT_TRUE(engine::File::exists(local));

    auto second = makeButton();
    director->SetButtonImage("hat1", second);
    ASSERT_TRUE(runUntil([&] { return bool(second->transform().GetChild(0).gameObject().GetComponent<engine::RawImage>()->texture()); }));
    // The count covers both buttons, so 1 means that the second one got its picture without
    // another request.
    EXPECT_EQ(transport->count(kApi + "/cdn/avatar_module/face/hat1.png"), 1u);

    // An icon that is neither stored nor served leaves the picture as it was.
    auto third = makeButton();
    director->SetButtonImage("missing", third);
    // There is no event to wait for when nothing arrives, so a fixed number of frames gives a
    // wrong picture the chance to appear.
    runFrames(10);
    EXPECT_FALSE(third->transform().GetChild(0).gameObject().GetComponent<engine::RawImage>()->texture());
}

TEST_F(TryOnCartTest, ThePaintingStyleSwitchShowsTheCharactersStyleAndSwitchesIt) {
    character(kBareBody);
    auto style = engine::GameObject::Create("ChangeStyle");
    for (const char* name : {"Knob", "Standard", "Painted"}) {
        auto c = engine::GameObject::Create(name);
        c->transform().SetParent(&style->transform(), false);
        c->AddComponent<engine::RectTransform>();
        // A placeholder listener is there from the start, so wiring that only added would leave 3
        // after two calls. The count of 1 checked below shows that old listeners are dropped
        // first.
        if (std::string(name) != "Knob") c->AddComponent<engine::Button>()->onClick.AddListener([] {});
    }
    // Starts hidden, so that finding it active afterwards proves the call showed it.
    style->SetActive(false);
    director->ChangeStyle = style;
    auto knob = [&] { return style->transform().GetChild(0).gameObject().GetComponent<engine::RectTransform>(); };
    auto press = [&](int i) { style->transform().GetChild(i).gameObject().GetComponent<engine::Button>()->Press(); };

    director->ChangeRoleStyle(2);
    EXPECT_TRUE(style->activeSelf());
    EXPECT_EQ(knob()->anchoredPosition().x, -77);
    press(2);
    EXPECT_TRUE(avatar->roleAvatarData->body->changeModelPaintingStyleBool2);
    director->ChangeRoleStyle(2);  // wired again: still one listener per button
    EXPECT_EQ(style->transform().GetChild(1).gameObject().GetComponent<engine::Button>()->onClick.GetListenerCount(), 1u);
    // The knob's side follows the character's flag: x was -77 before the press and is 77 now that
    // the press on child 2 has set the flag and the switch has been set up again.
    EXPECT_EQ(knob()->anchoredPosition().x, 77);
    press(1);
    EXPECT_FALSE(avatar->roleAvatarData->body->changeModelPaintingStyleBool2);

    // The switch is still visible here, so 7 is shown to keep it and 3, coming last, to hide it.
    director->ChangeRoleStyle(7);
    EXPECT_TRUE(style->activeSelf());
    director->ChangeRoleStyle(3);
    EXPECT_FALSE(style->activeSelf());
}

}  // namespace
}  // namespace avm::testing
