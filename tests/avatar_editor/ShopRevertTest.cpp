// Deleting a cart item in the shop takes it off the character: each slot goes back to the set-up description,
// including the wear slots' second places, the texture garments and the hair base map.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Material.h"
#include "tests/avatar_editor/ShopFixture.h"

namespace avm::testing {
namespace {

// What the host's description wore before the edit.
constexpr const char* kSetUp = R"({
  "body": {"hairBase": {}, "bodySkin": {"materialIndex": 0}, "headSkin": {"materialIndex": 1},
           "eyebrow": {"textureName": "brow1"}, "topEyelash": "lashT1", "gloveName": "glove1",
           "safetyPantsName": "trunks1", "hairbasemap": "hb1"},
  "frontHair": {"moduleType": "1", "partName": "hairF1", "loadType": "2",
                "materialsDataList": [{"mainColor": {"r": 9, "g": 9, "b": 9, "a": 255}}]},
  "jacket": {"moduleType": "13", "partName": "jacket1", "loadType": "2"},
  "stockings": {"moduleType": "16", "partName": "sock1", "loadType": "2"},
  "wears": {"HeadWear": {"moduleType": "18", "partName": "hat1", "loadType": "2"}}
})";

// The using lines make protected fixture members public. Each test body belongs to a class derived
// from this one, and C++ does not let it reach protected members through a plain ShopRevertTest
// reference, which is what the case functions take.
class ShopRevertTest : public ShopTest {
public:
    // The cases below reach into the fixture.
    using AvatarTest::avatar;
    using AvatarTest::bodyMat;
    using AvatarTest::headMat;
    using AvatarTest::inSlot;
    using ShopTest::director;
    // For slots filled by a part; the name is what the slot and the description are compared with
    // later.
    ModuleData worn(const std::string& type, const std::string& part) {
        return item(R"({"moduleType":")" + type + R"(","partName":")" + part + R"(","loadType":"2"})");
    }
    // For garments that are a texture on the body, such as gloves and underwear: the name sits in
    // the first material entry and there is no part name.
    ModuleData textured(const std::string& type, const std::string& texture) {
        return item(R"({"moduleType":")" + type + R"(","materialsDataList":[{"textureName":")" + texture + R"("}]})");
    }
    // An absent module reads as "none", so a cleared slot and a wrong part give different texts.
    std::string part(const ModuleData& m) { return isPresent(m) ? m->partName : "none"; }
    std::string wear(const std::string& name) {
        auto& w = avatar->roleAvatarData->wears;
        // The wear map may be missing altogether or just lack this place; both count as nothing
        // worn.
        if (!w || !w->contains(name)) return "none";
        return part(w->at(name));
    }
    // Needs a description with a body, which both set-ups used here provide.
    AvatarModuleBodyData& body() { return *avatar->roleAvatarData->body; }
};

TEST_F(ShopRevertTest, DeletingACartItemPutsTheSetUpSlotBack) {
    struct Case {
        const char* name;
        // The module type, with "#2" added for a wear slot's second place: "18" is the first head
        // wear, "18#2" the second.
        std::string key;  // the cart key deleted
        std::function<void(ShopRevertTest&)> tryOn;
        // Runs after the deletion and sums the slot up as one text. Where it can, it reads the
        // scene or the material as well as the description, since either could be put back without
        // the other.
        std::function<std::string(ShopRevertTest&)> look;  // what the slot holds afterwards
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"front hair", "1", [](auto& t) { t.avatar->ChangeModule("1", t.worn("1", "hairF2")); },
         [](auto& t) {
             // The description must name hairF1 again and that part must be back in its slot.
             const auto& h = t.avatar->roleAvatarData->frontHair;
             return t.part(h) + " " + (t.inSlot(slot::FrontHair, "hairF1") ? "shown" : "hidden");
         },
         "hairF1 shown"},
        {"a stay hair the set-up lacked comes off", "3", [](auto& t) { t.avatar->ChangeModule("3", t.worn("3", "hairS1")); },
         [](auto& t) { return t.part(t.avatar->roleAvatarData->stayHair); }, "none"},
        {"eyebrow", "4", [](auto& t) { t.avatar->ChangeModule("4", t.textured("4", "brow2")); },
         [](auto& t) { return t.body().eyebrow->textureName; }, "brow1"},
        {"top eyelash on the head material", "5", [](auto& t) { t.avatar->ChangeModule("5", t.worn("5", "lashT2")); },
         [](auto& t) {
             // The eyelash is a texture on the head material, so restoring the name alone would
             // leave lashT2 on the face.
             auto tex = t.headMat()->GetTexture("_EyeLashMapT");
             return t.body().topEyelash + " " + (tex ? tex->name() : "no texture");
         },
         "lashT1 lashT1"},
        {"jacket", "13", [](auto& t) { t.avatar->ChangeModule("13", t.worn("13", "jacket2")); },
         [](auto& t) {
             return t.part(t.avatar->roleAvatarData->jacket) + " " + (t.inSlot(slot::Jacket, "jacket1") ? "shown" : "hidden");
         },
         "jacket1 shown"},
        {"trousers the set-up lacked", "14", [](auto& t) { t.avatar->ChangeModule("14", t.worn("14", "pants2")); },
         [](auto& t) { return t.part(t.avatar->roleAvatarData->trousers) + " " + (t.inSlot(slot::Trousers, "pants2") ? "shown" : "hidden"); },
         "none hidden"},
        {"a dress gives the jacket back", "15", [](auto& t) { t.avatar->ChangeModule("15", t.worn("15", "dress2")); },
         [](auto& t) {
             // The dress takes the jacket's place while it is on, so one deletion has to clear one
             // slot and refill another. A dress left in its slot would put "dress" into the text
             // before jacket1.
             return t.part(t.avatar->roleAvatarData->dress) + " " + (t.inSlot(slot::Dress, "dress2") ? "dress" : "") +
                    t.part(t.avatar->roleAvatarData->jacket) + (t.inSlot(slot::Jacket, "jacket1") ? " shown" : " hidden");
         },
         "none jacket1 shown"},
        {"stockings", "16", [](auto& t) { t.avatar->ChangeModule("16", t.worn("16", "sock2")); },
         [](auto& t) { return t.part(t.avatar->roleAvatarData->stockings); }, "sock1"},
        {"shoes the set-up lacked", "17", [](auto& t) { t.avatar->ChangeModule("17", t.worn("17", "shoe2")); },
         [](auto& t) { return t.part(t.avatar->roleAvatarData->foot); }, "none"},
        {"head wear, place 1", "18", [](auto& t) { t.avatar->ChangeModule("18", t.worn("18", "hat2")); },
         [](auto& t) { return t.wear("HeadWear") + " " + t.wear("HeadWear2"); }, "hat1 none"},
        {"head wear, place 2", "18#2", [](auto& t) { t.avatar->ChangeHeadWear2(t.worn("18", "hat2")); },
         [](auto& t) { return t.wear("HeadWear") + " " + t.wear("HeadWear2"); }, "hat1 none"},
        {"face wear, both places tried, place 1 deleted", "21",
         [](auto& t) {
             // Both places are filled and place 1 is deleted, so what is worn in place 2 moves
             // down. FaceWear becomes glasses2 and FaceWear2 is empty.
             t.avatar->ChangeModule("21", t.worn("21", "glasses1"));
             t.avatar->ChangeFaceWear2(t.worn("21", "glasses2"));
             // The cart has to move along with the wear. The loop gives key "21" product id 5, and
             // this entry has 77, so finding 77 under "21" and nothing under "21#2" shows that the
             // entry was moved to the new key.
             t.director->products["21#2"] = product({"21", 2, 77});
         },
         [](auto& t) {
             auto moved = t.director->products.find("21");
             return t.wear("FaceWear") + " " + t.wear("FaceWear2") + " cart " +
                    (moved == t.director->products.end() ? "-" : std::to_string(productIdOf(*moved->second))) +
                    (t.director->products.contains("21#2") ? " and #2" : "");
         },
         "glasses2 none cart 77"},
        {"front wear", "22", [](auto& t) { t.avatar->ChangeModule("22", t.worn("22", "scarf1")); },
         [](auto& t) { return t.wear("FrontWear"); }, "none"},
        {"behind wear, place 2", "23#2",
         [](auto& t) {
             // Here the second place is deleted, so wings1 in the first stays on although the
             // set-up had no behind wear: a deletion touches the deleted place and not the whole
             // type.
             t.avatar->ChangeModule("23", t.worn("23", "wings1"));
             t.avatar->ChangeBehindWear2(t.worn("23", "wings2"));
         },
         [](auto& t) { return t.wear("BehindWear") + " " + t.wear("BehindWear2"); }, "wings1 none"},
        {"glove", "24", [](auto& t) { t.avatar->ChangeModule("24", t.textured("24", "glove2")); },
         [](auto& t) { return t.body().gloveName; }, "glove1"},
        {"inner top back to the default", "25", [](auto& t) { t.avatar->ChangeModule("25", t.textured("25", "bra2")); },
         [](auto& t) { return "[" + t.body().boobTubeTopName + "]"; }, "[]"},
        {"inner bottom", "26", [](auto& t) { t.avatar->ChangeModule("26", t.textured("26", "trunks2")); },
         [](auto& t) {
             // The default trunks are a texture on the body material, checked together with the
             // name in the description.
             auto tex = t.bodyMat()->GetTexture("_TrunksMap");
             return t.body().safetyPantsName + " " + (tex ? tex->name() : "no texture");
         },
         "trunks1 trunks1"},
        {"hair base map", "27", [](auto& t) { t.body().hairbasemap = "hb2"; },
         [](auto& t) { return t.body().hairbasemap; }, "hb1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        director->products.clear();
        // Each case starts from a new character in the set-up clothes, so nothing tried on before
        // can carry over.
        character(kSetUp);
        c.tryOn(*this);
        // Parts come from the pool when they are delivered. Without this the tried-on part would
        // still be on its way when its item is deleted.
        pool->deliverAll();
        // The product carries the bare module type and the cart key says which place it is: "21"
        // in both cases for "21" and "21#2".
        const CartPlace place = parseCartKey(c.key);
        director->products[c.key] = product({place.moduleType, 2, 5});
        director->products["99"] = product({"99", 2, 6});  // keeps the shop open
        openShop();
        // Called directly and not through the row's button, so the cart key is chosen without
        // looking up its row.
        shop->DeleteShopping(c.key, director->products[c.key]);
        // Putting the set-up part back is a load of its own and needs a second delivery before the
        // slot can be looked at.
        pool->deliverAll();
        runFrames(1);
        EXPECT_EQ(c.look(*this), c.expected);
        EXPECT_TRUE(director->products.contains("99"));
        // Removed at once, not at the end of a frame, because the next case builds its character
        // straight away.
        engine::DestroyImmediate(bodyObject);
    }
}

TEST_F(ShopRevertTest, ADressTheSetUpDidNotHaveComesOffWithNothingToPutBack) {
    character(kBareBody);
    avatar->ChangeModule("15", worn("15", "dress2"));
    pool->deliverAll();
    // The dress must really be on first, or the last check would pass without anything having been
    // taken off.
    ASSERT_TRUE(inSlot(slot::Dress, "dress2"));
    director->products["15"] = product({"15", 2, 5});
    openShop();
    shop->DeleteShopping("15", director->products["15"]);
    pool->deliverAll();
    // The bare body has no jacket or trousers to return, so the slot is simply emptied, in the
    // description and in the scene.
    EXPECT_EQ(part(avatar->roleAvatarData->dress), "none");
    EXPECT_FALSE(inSlot(slot::Dress, "dress2"));
}

TEST_F(ShopRevertTest, ASetUpDescriptionThatDoesNotReadLeavesTheCharacterAsItIs) {
    character(kSetUp);
    avatar->ChangeModule("13", worn("13", "jacket2"));
    pool->deliverAll();
    // Broken after the character was built, so the failure happens when the deletion reads the
    // set-up and not earlier.
    director->roleAvatarDataJS = "{broken";
    director->products["13"] = product({"13", 2, 5});
    openShop();
    shop->DeleteShopping("13", director->products["13"]);
    pool->deliverAll();
    // With no set-up to read, the tried-on jacket stays on, while the item still leaves the cart.
    EXPECT_EQ(part(avatar->roleAvatarData->jacket), "jacket2");
    EXPECT_TRUE(director->products.empty());
}

}  // namespace
}  // namespace avm::testing
