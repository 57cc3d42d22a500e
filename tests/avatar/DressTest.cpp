/*
 * Puts clothes, hair, make-up and accessories on an avatar and checks the outcome against a
 * resource pool that holds each download until the test releases it, so the test decides what
 * arrives late. A choice goes in through ChangeModule with a slot code and an item built from
 * JSON, or through a direct setter or close call. The result is read back from the parts on
 * screen, the head and body materials, and the roleAvatarData description, which have to agree.
 * Delivered parts and textures are registered in AllRoleParts and AllTexture, and choosing them
 * again takes effect without a delivery; many tests first deliver an item just to reach that
 * state.
 */
#include <gmock/gmock.h>

#include "tests/avatar/AvatarFixture.h"

namespace avm::testing {
namespace {

class DressTest : public AvatarTest {
protected:
    // The extra text is pasted straight after the quote that closes loadType, so it must begin
    // with a comma and hold whole JSON members. With `, "loadJsonData": "2"` the item ends as
    // "loadType": "2", "loadJsonData": "2"}. The default loadType "2" is the one that waits for a
    // pool delivery.
    static ModuleData mesh(const std::string& type, const std::string& part, const std::string& loadType = "2",
                           const std::string& extra = "") {
        return item(R"({"moduleType": ")" + type + R"(", "partName": ")" + part + R"(", "loadType": ")" + loadType +
                    "\"" + extra + "}");
    }
    // The one name serves as both the part name and the texture name of a single material entry.
    // The colour is a raw JSON object, not a quoted string; when it is empty the mainColor member
    // is left out altogether, so the entry carries no colour rather than black.
    static ModuleData texture(const std::string& type, const std::string& name, const std::string& colour = "") {
        return item(R"({"moduleType": ")" + type + R"(", "partName": ")" + name +
                    R"(", "materialsDataList": [{"materialIndex": 2, "textureName": ")" + name + "\"" +
                    (colour.empty() ? "" : ", \"mainColor\": " + colour) + "}]}");
    }
    // The part must already be registered, which for a downloaded item means after its delivery:
    // the lookup result is dereferenced without a check.
    Ref<engine::Material> partMat(const std::string& partName, int index = 0) {
        return avatar->AllRoleParts[partName]->GetComponent<engine::SkinnedMeshRenderer>()->materialAt(index);
    }
};

// A slow download never overrides a newer choice of the same slot, on screen or in the description.
TEST_F(DressTest, LateArrivalNeverOverridesANewerChoice) {
    build(kFemale);
    // Delivering jacketB once registers it. That is what makes the later choice of it immediate
    // while the request for jacketA is still open, so jacketA arrives after the newer choice.
    avatar->ChangeModule("13", mesh("13", "jacketB"));
    pool->deliverAll();
    avatar->ChangeModule("13", mesh("13", "jacketA"));  // slow
    avatar->ChangeModule("13", mesh("13", "jacketB"));  // registered: shown at once
    pool->deliverAll();
    EXPECT_TRUE(inSlot("jacket", "jacketB"));
    EXPECT_FALSE(avatar->AllRoleParts.contains("jacketA"));
    EXPECT_EQ(avatar->roleAvatarData->jacket->partName, "jacketB");
    // ElementsAre accepts exactly this one entry: the bundle of the overtaken jacketA is released,
    // and that of jacketB, which is being worn, is not.
    EXPECT_THAT(pool->unloaded, ::testing::ElementsAre("clothes_13_jacketA.r"));

    // The same for a texture property: the cached choice stays on the material.
    avatar->ChangeModule("7", texture("7", "shadowB"));
    pool->deliverAll();
    // Same order as with the jackets: shadowB is cached, shadowA still has to load. The outcome
    // differs in one point, since a late texture is kept in AllTexture although it is not applied,
    // while a late mesh is not registered.
    avatar->ChangeModule("7", texture("7", "shadowA"));
    avatar->ChangeModule("7", texture("7", "shadowB"));
    pool->deliverAll();
    EXPECT_EQ(headMat()->GetTexture("_EyeShadowMapT")->name(), "shadowB");
    EXPECT_EQ(avatar->roleAvatarData->body->topEyeShadow, "shadowB");
    EXPECT_TRUE(avatar->AllTexture.contains("shadowA"));  // cached for the next choice
}

// Both garments are removed while their requests are open, so there is no part to hide yet; the
// removal has to cancel the choice itself, or the delivery that follows would put the garment on.
TEST_F(DressTest, AGarmentTakenOffWhileItLoadsIsNeverWorn) {
    build(kFemale);
    avatar->ChangeModule("15", mesh("15", "dressA"));  // still loading
    avatar->RemoveDress();
    avatar->ChangeModule("13", mesh("13", "jacketA"));
    avatar->RemoveJacket();
    pool->deliverAll();
    EXPECT_FALSE(avatar->roleAvatarData->dress);
    EXPECT_FALSE(avatar->roleAvatarData->jacket);
    EXPECT_FALSE(avatar->AllRoleParts.contains("dressA"));
    EXPECT_FALSE(avatar->AllRoleParts.contains("jacketA"));

    // Taking the dress off does not cancel the jacket chosen after it.
    avatar->ChangeModule("15", mesh("15", "dressA"));
    pool->deliverAll();
    avatar->ChangeModule("13", mesh("13", "jacketA"));
    // The removal falls between the choice of the jacket and its arrival. It may only end the
    // dress: if it also dropped open requests of other slots, jacketA would be missing after the
    // delivery.
    avatar->RemoveDress();
    pool->deliverAll();
    EXPECT_FALSE(avatar->roleAvatarData->dress);
    EXPECT_TRUE(inSlot("jacket", "jacketA"));
    EXPECT_EQ(avatar->roleAvatarData->jacket->partName, "jacketA");
}

// Across slots that exclude each other, and against a take-off, the latest choice wins whatever arrives first.
TEST_F(DressTest, TheLatestChoiceWinsOverASlowerExcludingOne) {
    // Jacket and trousers each exclude the dress, so the same steps run for both. One pair has to
    // spell out its type, because auto cannot deduce one from bare braces alone.
    for (const auto& [code, slotName] : {std::pair{"13", "jacket"}, {"14", "trousers"}}) {
        SCOPED_TRACE(slotName);
        build(kFemale);
        avatar->ChangeModule("15", mesh("15", "dressC"));
        pool->deliverAll();
        // Names ending in C are delivered up front and react at once from here on; names ending in
        // S still need a download. Each half below picks the slow item first and the registered
        // one second, then lets the slow one arrive last.
        avatar->ChangeModule(code, mesh(code, "pieceC"));
        pool->deliverAll();  // both registered; the piece is worn
        avatar->ChangeModule(code, mesh(code, "pieceS"));  // slow
        avatar->ChangeModule("15", mesh("15", "dressC"));  // at once
        pool->deliverAll();
        EXPECT_TRUE(inSlot("dresss", "dressC"));
        EXPECT_FALSE(shown("pieceS"));
        EXPECT_EQ(avatar->roleAvatarData->dress->partName, "dressC");

        avatar->ChangeModule("15", mesh("15", "dressS"));  // slow
        avatar->ChangeModule(code, mesh(code, "pieceC"));  // at once
        pool->deliverAll();
        EXPECT_TRUE(inSlot(slotName, "pieceC"));
        EXPECT_FALSE(shown("dressS"));
        EXPECT_FALSE(shown("dressC"));
        // A piece chosen after a dress clears the dress from the description too, not just from
        // the screen. If the entry stayed, the description would name both the dress and the piece
        // that replaced it.
        EXPECT_EQ(avatar->roleAvatarData->dress, nullptr);
    }

    // Stockings taken off while they download stay off.
    build(kFemale);
    // One stockings choice brings two parts, the plain sockS and the variant sockS_2. Closing must
    // cancel both, and the bare foot has to be visible again because nothing covers it.
    avatar->ChangeModule("16", mesh("16", "sockS"));
    avatar->CloseStockings();
    pool->deliverAll();
    EXPECT_FALSE(shown("sockS"));
    EXPECT_FALSE(shown("sockS_2"));
    EXPECT_TRUE(shown("body_foot"));
    EXPECT_EQ(avatar->roleAvatarData->stockings, nullptr);

    // New shoes while the second stockings variant downloads: it still arrives and is worn.
    build(kFemale);
    avatar->ChangeModule("17", mesh("17", "heels", "2", R"(, "loadJsonData": "2")"));
    pool->deliverAll();
    avatar->ChangeModule("16", mesh("16", "sock2"));
    // Only the plain variant is handed over here, which leaves sock2_2 open while the shoes
    // change. Both pairs of shoes ask for variant 2, so the part still on its way is the one
    // needed in the end.
    pool->deliver("sock2");
    avatar->ChangeModule("17", mesh("17", "heels2", "2", R"(, "loadJsonData": "2")"));
    pool->deliverAll();
    EXPECT_TRUE(inSlot("stockings", "sock2_2"));
    EXPECT_FALSE(shown("sock2"));

    // The description's own dress taken off during its first download leaves the description.
    build(kFemale, R"({"body": {"hairBase": {}, "bodySkin": {"materialIndex": 0}, "headSkin": {"materialIndex": 1}},
                       "dress": {"moduleType": "15", "partName": "dressD", "loadType": "2"}})");
    // The dress was requested by build from the description, not by a ChangeModule call, and
    // nothing has been delivered yet. The removal must cover that first load as well, otherwise
    // the name would remain in the serialized description.
    avatar->RemoveDress();
    pool->deliverAll();
    EXPECT_FALSE(shown("dressD"));
    EXPECT_EQ(describe().find("dressD"), std::string::npos);

    // With it go the jacket and trousers it kept off the screen, as when a worn dress comes off: the description
    // holds nothing that is not on screen. A jacket on screen under a dress on its way stays.
    build(kFemale, R"({"body": {"hairBase": {}, "bodySkin": {"materialIndex": 0}, "headSkin": {"materialIndex": 1}},
                       "dress": {"moduleType": "15", "partName": "dressD", "loadType": "2"},
                       "jacket": {"moduleType": "13", "partName": "jacketD", "loadType": "2"},
                       "trousers": {"moduleType": "14", "partName": "pantsD", "loadType": "2"}})");
    avatar->RemoveDress();
    pool->deliverAll();
    for (const char* part : {"dressD", "jacketD", "pantsD"}) {
        EXPECT_FALSE(shown(part)) << part;
        EXPECT_EQ(describe().find(part), std::string::npos) << part;
    }
    EXPECT_EQ(bodyMat()->GetFloat("_UseBra"), 1) << "the inner wear shows instead";
    EXPECT_EQ(bodyMat()->GetFloat("_UseTrunks"), 1);

    build(kFemale);
    avatar->ChangeModule("13", mesh("13", "jacketW"));
    pool->deliverAll();
    avatar->ChangeModule("15", mesh("15", "dressW"));  // on its way
    // Unlike the case before, jacketW was delivered before the dress was chosen and has not been
    // hidden by it. Removing a dress that has not arrived may therefore touch neither the jacket
    // on screen nor its entry.
    avatar->RemoveDress();
    pool->deliverAll();
    EXPECT_TRUE(inSlot("jacket", "jacketW"));
    EXPECT_EQ(avatar->roleAvatarData->jacket->partName, "jacketW");
}

// A failed download is no answer to cache: the next choice fetches again. A bundle without the texture is one.
TEST_F(DressTest, AFailedTextureIsFetchedAgainAMissingOneIsNot) {
    build(kFemale, R"({"body": {"hairBase": {}, "bodySkin": {"materialIndex": 0}, "headSkin": {"materialIndex": 1},
                       "hairbasemap": "hb1"}})");
    // Set before the first delivery, so hb1, which the description names, fails together with
    // shadowA. Neither name may enter AllTexture: an entry there would answer the next choice and
    // block a new request.
    pool->failed = {"shadowA", "hb1"};
    avatar->ChangeModule("7", texture("7", "shadowA"));
    pool->deliverAll();
    EXPECT_FALSE(avatar->AllTexture.contains("shadowA"));
    EXPECT_FALSE(avatar->AllTexture.contains("hb1"));
    pool->failed.clear();
    avatar->ChangeModule("7", texture("7", "shadowA"));
    // Asks for the base hair texture again. After the earlier failure this has to lead to a fresh
    // download of hb1, just as choosing shadowA again does.
    avatar->ChangeHairStyle();
    pool->deliverAll();
    ASSERT_TRUE(headMat()->GetTexture("_EyeShadowMapT"));
    EXPECT_EQ(headMat()->GetTexture("_EyeShadowMapT")->name(), "shadowA");
    auto hairBase = avatar->partMaterial(part::HairBase, 0);
    ASSERT_TRUE(hairBase && hairBase->GetTexture("_BaseMap"));
    EXPECT_EQ(hairBase->GetTexture("_BaseMap")->name(), "hb1");

    // Here the download succeeds but the bundle lacks the texture. That is a final answer and is
    // cached, so the second choice below must leave the length of the request log unchanged.
    pool->missing.insert("shadowM");
    avatar->ChangeModule("7", texture("7", "shadowM"));
    pool->deliverAll();
    const size_t requests = pool->log.size();
    avatar->ChangeModule("7", texture("7", "shadowM"));
    EXPECT_EQ(pool->log.size(), requests);
}

TEST_F(DressTest, RegisteredItemsComeBackAtOnceAndEveryPutOnRestartsIdle) {
    build(kFemale);
    avatar->ChangeModule("14", mesh("14", "pantsA"));
    pool->deliverAll();
    avatar->ChangeModule("14", mesh("14", "pantsB"));
    pool->deliverAll();
    EXPECT_FALSE(shown("pantsA"));
    const size_t requests = pool->log.size();
    // No delivery follows this choice, so the checks below hold only if pantsA comes from the
    // registered parts and pantsB is hidden within the same call.
    avatar->ChangeModule("14", mesh("14", "pantsA"));
    EXPECT_EQ(pool->log.size(), requests);
    EXPECT_TRUE(inSlot("trousers", "pantsA"));
    EXPECT_FALSE(shown("pantsB"));
    // Each animator is put back to time 0, the body's included and not just that of the new
    // garment. Body and clothes then stand at the same point of the idle animation; restarting one
    // alone would let them drift apart.
    for (auto& animator : avatar->AllAnimators) {
        EXPECT_EQ(animator->currentState(0), "Idel");
        EXPECT_FLOAT_EQ(animator->normalizedTime(0), 0);
    }
    EXPECT_EQ(avatar->AllAnimators.size(), 3u);  // the body's and one per loaded item

    // Codes without an operation, and texture codes without a material entry, change nothing.
    const std::string before = describe();
    // Two further cases sit among these calls: a jacket with loadType "3" and a mesh name that was
    // never put on. Comparing the whole description and the log length shows that none of the five
    // calls stored an item or started a download.
    avatar->ChangeModule("20", mesh("20", "x"));
    avatar->ChangeModule("27", mesh("27", "x"));
    avatar->ChangeModule("4", mesh("4", "x"));
    avatar->ChangeModule("13", mesh("13", "x", "3"));
    avatar->CloseMesh("never");
    EXPECT_EQ(describe(), before);
    EXPECT_EQ(pool->log.size(), requests);
}

TEST_F(DressTest, DressAgainstJacketAndTrousers) {
    // The two inner pieces differ on purpose: bra_f0 counts as a default top, while "mine" is the
    // user's own bottom. The dress hides the first and has to leave the second alone.
    build(kFemale, R"({"body": {"hairBase": {}, "bodySkin": {}, "headSkin": {"materialIndex": 1},
                       "boobTubeTopName": "bra_f0", "safetyPantsName": "mine"}})");
    pool->deliverAll();
    avatar->ChangeModule("13", mesh("13", "jacket1"));
    avatar->ChangeModule("14", mesh("14", "pants1"));
    pool->deliverAll();
    avatar->ChangeModule("15", mesh("15", "dress1", "2", R"(, "boobTubeTopDefault": true)"));
    pool->deliverAll();
    EXPECT_TRUE(inSlot("dresss", "dress1"));
    EXPECT_FALSE(shown("jacket1"));
    EXPECT_FALSE(shown("pants1"));
    EXPECT_EQ(bodyMat()->GetFloat("_UseBra"), 0);  // a default inner top is hidden under this dress
    EXPECT_EQ(bodyMat()->GetFloat("_UseTrunks"), 1);  // the user's own inner bottom stays
    // Covered garments leave the screen but keep their entries while the dress is worn. Those
    // entries are what allow pants1 to return when a jacket replaces the dress.
    EXPECT_EQ(avatar->roleAvatarData->jacket->partName, "jacket1");

    // A jacket after the dress brings the trousers back; the user's own inner bottom is not replaced by the
    // default one.
    avatar->ChangeModule("13", mesh("13", "jacket1"));
    EXPECT_FALSE(shown("dress1"));
    EXPECT_TRUE(shown("pants1"));
    EXPECT_EQ(avatar->roleAvatarData->dress, nullptr);

    // Both items are registered, so dress and removal act at once. Taking the dress off clears the
    // jacket and trousers entries as well, whereas replacing it by a jacket above brought the
    // trousers back; the inner wear is switched on in their place.
    avatar->ChangeModule("15", mesh("15", "dress1"));
    avatar->RemoveDress();
    EXPECT_EQ(avatar->roleAvatarData->jacket, nullptr);
    EXPECT_EQ(avatar->roleAvatarData->trousers, nullptr);
    EXPECT_EQ(bodyMat()->GetFloat("_UseBra"), 1);
    EXPECT_EQ(bodyMat()->GetTexture("_TrunksMap")->name(), "mine");
}

// When a dress gives way to a jacket alone (or trousers alone), the uncovered inner wear is the user's own
// when the description names one, the default one otherwise.
TEST_F(DressTest, GarmentAfterADressUncoversTheUsersOwnInnerWear) {
    // Each row wears a dress and then one garment that covers only half the body, so the inner
    // wear of the other half shows: code 13 uncovers the bottom, code 14 the top. A null expected
    // value means the default texture, which applies both to a default name such as trunks_f0 and
    // to an empty one.
    struct Case {
        const char* code;
        const char* names;  // body fields naming the inner wear
        const char* map;    // the property that shows again
        const char* expected;
    } cases[] = {
        {"13", R"("safetyPantsName": "mine")", "_TrunksMap", "mine"},
        {"13", R"("safetyPantsName": "trunks_f0")", "_TrunksMap", nullptr},
        {"14", R"("boobTubeTopName": "mytop")", "_BraMap", "mytop"},
        {"14", R"("boobTubeTopName": "")", "_BraMap", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.names);
        // A new pool for each row keeps requests and deliveries of the previous avatar out of this
        // one.
        pool = std::make_shared<FakeResources>();
        build(kFemale, std::string(R"({"body": {"hairBase": {}, "bodySkin": {}, "headSkin": {"materialIndex": 1}, )") +
                           c.names + "}}");
        pool->deliverAll();
        avatar->ChangeModule("15", mesh("15", "dress1"));
        pool->deliverAll();
        avatar->ChangeModule(c.code, mesh(c.code, "garment1"));
        pool->deliverAll();
        EXPECT_FALSE(shown("dress1"));
        EXPECT_EQ(bodyMat()->GetFloat(std::string(c.map) == "_BraMap" ? "_UseBra" : "_UseTrunks"), 1);
        const auto now = bodyMat()->GetTexture(c.map);
        // The default is compared with the entry kept in AllTexture under BoobTubeTop or
        // SafetyPants, not by name. The at() call throws if that entry was not stored, so the row
        // also fails when the default was lost.
        if (c.expected) {
            ASSERT_TRUE(now);
            EXPECT_EQ(now->name(), c.expected);
        } else {
            // The default is what the body material carried before any inner wear was chosen.
            EXPECT_TRUE(now == avatar->AllTexture.at(std::string(c.map) == "_BraMap" ? "BoobTubeTop" : "SafetyPants"));
        }
    }
}

TEST_F(DressTest, InnerWearMayBeTakenOffOnlyWhereAGarmentAllows) {
    struct Case {
        const char* gender;
        const char* garment;  // "" none, or an item JSON put on by code
        const char* code;
        bool top, bottom;
    };
    // Without garments the male avatar may lose the top but not the bottom, and the female
    // neither. A jacket permits removing the top; a dress covers both halves, but its
    // boobTubeTopClash flag withholds the top and leaves only the bottom. In the last row
    // safetyPantsClash does the same to the bottom under trousers.
    const Case cases[] = {
        {kMale, "", "", true, false},
        {kFemale, "", "", false, false},
        {kFemale, R"({"moduleType": "15", "partName": "d", "loadType": "2", "boobTubeTopClash": true})", "15", false,
         true},
        {kFemale, R"({"moduleType": "13", "partName": "j", "loadType": "2"})", "13", true, false},
        {kMale, R"({"moduleType": "14", "partName": "t", "loadType": "2", "safetyPantsClash": true})", "14", true,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.gender) + c.garment);
        pool = std::make_shared<FakeResources>();
        build(c.gender);
        // The test looks at the first character of the code, so the rows with an empty code put
        // nothing on and check the avatar as built.
        if (*c.code) avatar->ChangeModule(c.code, item(c.garment));
        pool->deliverAll();
        EXPECT_EQ(avatar->WhetherCloseBoobTubeTop(), c.top);
        EXPECT_EQ(avatar->WhetherCloseSafetyPants(), c.bottom);
    }
}

TEST_F(DressTest, ShoesAndStockingsChooseTheBareFootShape) {
    build(kFemale, kBareBody, {"sock1", "sock1_2"});
    avatar->ChangeModule("17", mesh("17", "heels", "2", R"(, "loadJsonData": "2")"));
    pool->deliverAll();
    EXPECT_TRUE(shown("body_foot_2"));
    EXPECT_FALSE(shown("body_foot"));
    // The heels are already worn, so the stockings must pick the _2 variant to match, and both
    // bare feet disappear beneath them. No delivery is needed: the two parts were handed to build
    // and the item uses loadType "1".
    avatar->ChangeModule("16", mesh("16", "sock1", "1"));
    EXPECT_TRUE(inSlot("stockings", "sock1_2"));
    EXPECT_FALSE(shown("body_foot_2"));
    EXPECT_FALSE(shown("body_foot"));
    avatar->CloseFoot();  // stockings come back in their plain variant
    EXPECT_TRUE(inSlot("stockings", "sock1"));
    EXPECT_FALSE(shown("sock1_2"));
    avatar->ChangeModule("17", mesh("17", "heels", "2", R"(, "loadJsonData": "2")"));
    // Stockings go while the heels stay on, so the foot that returns must be body_foot_2. Falling
    // back to the plain body_foot would put the wrong foot shape into the heels.
    avatar->CloseStockings();
    EXPECT_TRUE(shown("body_foot_2"));
    EXPECT_EQ(avatar->roleAvatarData->stockings, nullptr);
}

TEST_F(DressTest, TextureGarmentsOnTheBodyMaterial) {
    build(kMale);
    pool->deliverAll();  // the male default inner top
    avatar->ChangeModule("24", texture("24", "glove1", R"({"r": 0, "g": 255, "b": 0, "a": 255})"));
    pool->deliverAll();
    EXPECT_EQ(bodyMat()->GetTexture("_GloveMap")->name(), "glove1");
    // Colours arrive as 0 to 255 and reach the material as 0 to 1. Green is the y component, so g
    // = 255 becomes 255 / 255 = 1.
    EXPECT_EQ(bodyMat()->GetColor("_GloveColor").y, 1.0f);
    avatar->CloseGlove();
    EXPECT_EQ(bodyMat()->GetFloat("_UseGlove"), 0);
    EXPECT_EQ(avatar->roleAvatarData->body->gloveName, "");
    avatar->ChangeModule("25", texture("25", "braX"));
    pool->deliverAll();
    EXPECT_EQ(bodyMat()->GetTexture("_BraMap")->name(), "braX");
    avatar->CloseBoobTubeTop();
    EXPECT_EQ(bodyMat()->GetFloat("_UseBra"), 0);
    EXPECT_EQ(avatar->roleAvatarData->body->boobTubeTopName, "");
}

// Choosing the item already worn second swaps the two, in every family, and both stay visible.
TEST_F(DressTest, WearSwapAndCloseInEveryFamily) {
    // The first position of a family is filled through ChangeModule with its code, the second by a
    // direct call to put2. Holding both calls as member pointers lets one sequence run over all
    // four families.
    struct Family {
        const char *code, *first, *second;
        void (AvatarModel::*put2)(const ModuleData&);
        void (AvatarModel::*close)(int);
    };
    const Family families[] = {
        {"18", "HeadWear", "HeadWear2", &AvatarModel::ChangeHeadWear2, &AvatarModel::CloseHeadWear},
        {"21", "FaceWear", "FaceWear2", &AvatarModel::ChangeFaceWear2, &AvatarModel::CloseFaceWear},
        {"22", "FrontWear", "FrontWear2", &AvatarModel::ChangeFrontWear2, &AvatarModel::CloseFrontWear},
        {"23", "BehindWear", "BehindWear2", &AvatarModel::ChangeBehindWear2, &AvatarModel::CloseBehindWear},
    };
    for (const auto& f : families) {
        SCOPED_TRACE(f.code);
        pool = std::make_shared<FakeResources>();
        build(kFemale);
        auto a = mesh(f.code, "a"), b = mesh(f.code, "b");
        avatar->ChangeModule(f.code, a);
        (avatar.get()->*f.put2)(b);
        pool->deliverAll();
        // At this point a is first and b second. Choosing b for the first position must move a to
        // the second; overwriting the first entry alone would leave b in both places and lose a.
        avatar->ChangeModule(f.code, mesh(f.code, "b"));
        EXPECT_TRUE(inSlot(f.first, "b"));
        EXPECT_TRUE(inSlot(f.second, "a"));
        // A reference to the live map, so the size and entry checks after each close call see the
        // current state.
        auto& w = *avatar->roleAvatarData->wears;
        EXPECT_EQ(w.at(f.first)->partName, "b");
        EXPECT_EQ(w.at(f.second)->partName, "a");

        (avatar.get()->*f.close)(3);
        // 3 names no position, so the close call before this check must leave both items in place.
        EXPECT_EQ(w.size(), 2u);
        (avatar.get()->*f.close)(1);  // the second item moves up
        EXPECT_TRUE(inSlot(f.first, "a"));
        EXPECT_FALSE(shown("b"));
        // Moving up means changing the key: a is now stored under the first name and the second
        // key is gone. A copy left behind would give a size of 2.
        EXPECT_EQ(w.size(), 1u);
        EXPECT_EQ(w.at(f.first)->partName, "a");
        (avatar.get()->*f.close)(1);
        EXPECT_FALSE(shown("a"));
        EXPECT_TRUE(w.empty());
    }
}

TEST_F(DressTest, ShapeFixAndHeadFrameFollowTheFamily) {
    // loadJsonData is a string that itself contains JSON, hence the escaped quotes inside. Its
    // value 50 should reach blend shape 0 of head and front wear, while wear behind the body
    // ignores it.
    const std::string fix = R"(, "loadJsonData": "{\"is_bs_fix\":1,\"bs_Value\":50}")";
    build(kFemale);
    avatar->ChangeModule("18", mesh("18", "hat", "2", fix));
    avatar->ChangeModule("22", mesh("22", "scarf", "2", fix));
    avatar->ChangeModule("23", mesh("23", "wings", "2", fix));
    pool->deliverAll();
    auto weight0 = [&](const char* p) {
        return avatar->AllRoleParts[p]->GetComponent<engine::SkinnedMeshRenderer>()->GetBlendShapeWeight(0);
    };
    EXPECT_FLOAT_EQ(weight0("hat"), 50);
    EXPECT_FLOAT_EQ(weight0("scarf"), 50);
    EXPECT_FLOAT_EQ(weight0("wings"), 0);
    // The direct parent of a part is the root of its loaded item; one step further up is the place
    // where that item is attached. A hat hangs on the head bone and follows it, with its own
    // animator switched off, while a scarf hangs on the body.
    auto root = [&](const char* p) { return avatar->AllRoleParts[p]->transform().parent()->parent(); };
    EXPECT_EQ(root("hat"), avatar->HeadBone.get());
    EXPECT_EQ(root("scarf"), &bodyObject->transform());
    EXPECT_FALSE(avatar->AllRoleParts["hat"]->transform().parent()->gameObject().GetComponent<engine::Animator>()->enabled());
}

TEST_F(DressTest, HairColoursCarryOverToTheNewPieceBaseHairAndStayHair) {
    const std::string red = R"({"r": 255, "g": 0, "b": 0, "a": 255})", blue = R"({"r": 0, "g": 0, "b": 255, "a": 255})";
    // An empty colour leaves mainColor out of the entry, which is how a test asks for hair that
    // takes over the colours already in use.
    auto hair = [](const char* type, const char* part, const std::string& colour) {
        return item(std::string(R"({"moduleType": ")") + type + R"(", "partName": ")" + part +
                    R"(", "loadType": "2", "materialsDataList": [{"changeColorBool": true, "isHair": true)" +
                    (colour.empty() ? "" : ", \"mainColor\": " + colour) + "}]}");
    };
    build(kFemale);
    avatar->ChangeModule("1", hair("1", "frontA", red));
    avatar->ChangeModule("3", hair("3", "stay1", ""));  // takes the front hair's colours
    pool->deliverAll();
    EXPECT_EQ(avatar->roleAvatarData->stayHair->materialsDataList[0]->mainColor, (Color32{255, 0, 0, 255}));
    avatar->ChangeModule("1", hair("1", "frontB", ""));
    pool->deliverAll();
    EXPECT_EQ(avatar->roleAvatarData->frontHair->materialsDataList[0]->mainColor, (Color32{255, 0, 0, 255}));
    EXPECT_FLOAT_EQ(partMat("frontB")->GetColor("_MainColor").x, 1.0f);
    // This front hair brings its own colour, so the flow reverses: blue replaces red in the base
    // hair and in the stay hair. The description and the material of stay1 are both checked, since
    // updating only one would show a different colour after the next load.
    avatar->ChangeModule("1", hair("1", "frontC", blue));
    pool->deliverAll();
    EXPECT_EQ(avatar->roleAvatarData->body->hairBase->mainColor, (Color32{0, 0, 255, 255}));
    EXPECT_EQ(avatar->roleAvatarData->stayHair->materialsDataList[0]->mainColor, (Color32{0, 0, 255, 255}));
    EXPECT_FLOAT_EQ(partMat("stay1")->GetColor("_MainColor").z, 1.0f);
    avatar->ChangeModule("2", hair("2", "back1", red));  // behind hair never recolours the others
    pool->deliverAll();
    EXPECT_EQ(avatar->roleAvatarData->body->hairBase->mainColor, (Color32{0, 0, 255, 255}));
    avatar->CloseStayHair();
    // The second call covers closing when no stay hair is worn, which must do nothing.
    avatar->CloseStayHair();
    EXPECT_EQ(avatar->roleAvatarData->stayHair, nullptr);
    EXPECT_FALSE(shown("stay1"));
}

TEST_F(DressTest, MaterialEntries) {
    build(kFemale);
    auto r = avatar->slotRenderer("body");
    auto apply = [&](const std::string& json) {
        avatar->ChangeMaterials(*r, *JsonTool::Deserialize<AvatarModuleMaterialsData>(json));
    };
    auto m = r->materialAt(0);
    // Gives the material a base texture, so that the later entry with changeTextureBool has
    // something to clear; the check after it expects the map to be empty, not loaded by name.
    m->SetTexture("_BaseMap", engine::Engine::current().assets().add(std::make_unique<engine::Texture2D>(1, 1)));
    apply(R"({"changeColorBool": true})");  // a colour that is not set changes nothing
    EXPECT_FLOAT_EQ(m->GetColor("_MainColor").x, 1);
    apply(R"({"changeColorBool": true, "mainColor": {"r": 0, "g": 0, "b": 0, "a": 128}})");
    EXPECT_FLOAT_EQ(m->GetColor("_MainColor").w, 128 / 255.0f);
    // The alpha of 255 in the next entry is not used. The material's own 0.5 wins and passes
    // through the 0 to 255 range: 0.5 * 255 = 127.5 is cut to 127, so the result is 127 / 255.
    m->SetColor("_MainColor", {1, 1, 1, 0.5f});  // a translucent material keeps its translucency
    apply(R"({"changeColorBool": true, "mainColor": {"r": 255, "g": 0, "b": 0, "a": 255}})");
    EXPECT_FLOAT_EQ(m->GetColor("_MainColor").w, 127 / 255.0f);
    apply(R"({"changeOutLineBool": true, "outLineWidth": 0.25})");
    EXPECT_FLOAT_EQ(m->GetFloat("_OutlineSize"), 0.25f);
    apply(R"({"changeTextureBool": true, "textureName": "ignored"})");
    EXPECT_FALSE(m->GetTexture("_BaseMap"));
    apply(R"({"materialIndex": 7, "changeOutLineBool": true, "outLineWidth": 9})");  // no such material
    EXPECT_FLOAT_EQ(m->GetFloat("_OutlineSize"), 0.25f);

    // A streak follows the base colours until it has its own.
    std::vector<MaterialsData> list = {
        std::make_shared<AvatarModuleMaterialsData>(*JsonTool::Deserialize<AvatarModuleMaterialsData>(
            R"({"isHair": true, "mainColor": {"r": 255, "g": 0, "b": 0, "a": 255}, "hairEndColor": {"r": 0, "g": 0, "b": 255, "a": 255}})")),
        std::make_shared<AvatarModuleMaterialsData>(
            *JsonTool::Deserialize<AvatarModuleMaterialsData>(R"({"materialIndex": 1, "isHair": true, "hairType": 2})")),
    };
    avatar->ChangeMaterials(*r, list);
    auto streak = r->materialAt(1);
    EXPECT_FLOAT_EQ(streak->GetColor("_MainColor").x, 1);
    EXPECT_FLOAT_EQ(streak->GetColor("_EndColor").z, 1);
    // The streak now has a main colour but still no end colour. Its end must follow its own green
    // and not the blue of the base, so the y component of _EndColor becomes 1.
    list[1]->mainColor = {0, 255, 0, 255};
    avatar->ChangeMaterials(*r, list);
    EXPECT_FLOAT_EQ(streak->GetColor("_EndColor").y, 1);
}

TEST_F(DressTest, ColourSettersStoreAlwaysAndPaintOnlySetColours) {
    build(kFemale, R"({"body": {"hairBase": {}, "bodySkin": {}, "headSkin": {"materialIndex": 1}, "eye": {"materialIndex": 2}}})");
    avatar->ChangeEyelashColor({10, 0, 0, 255});
    // An empty colour means not set. It overwrites the stored value, yet the material keeps the 10
    // / 255 painted by the call before.
    avatar->ChangeEyelashColor({});
    EXPECT_FALSE(isSet(avatar->roleAvatarData->body->eyelashColor));
    EXPECT_FLOAT_EQ(headMat()->GetColor("_EyeLashColor").x, 10 / 255.0f);
    // The eye entry names material 2, and the colour goes to that material and the next one, 2 and
    // 3, so both eyes change together.
    avatar->ChangePupilsColor({0, 0, 255, 255});
    EXPECT_FLOAT_EQ(avatar->headSkinnedMeshRenderer->materialAt(2)->GetColor("_MainColor").z, 1);
    EXPECT_FLOAT_EQ(avatar->headSkinnedMeshRenderer->materialAt(3)->GetColor("_MainColor").z, 1);
    avatar->ChangeFeatureColor({0, 255, 0, 255});
    // One of the two feet is hidden at any time, but both must be painted, or a change of shoes
    // would bring up a foot in the old skin colour.
    for (const char* p : {"body_foot", "body_foot_2"}) EXPECT_FLOAT_EQ(partMat(p)->GetColor("_MainColor").y, 1) << p;
}

TEST_F(DressTest, MakeupTexturesFromTheCacheOrThePool) {
    build(kFemale);
    avatar->ChangeModule("7", texture("7", "es1"));
    avatar->ChangeModule("8", texture("8", "esB"));
    pool->deliverAll();
    EXPECT_EQ(headMat()->GetFloat("_UseEyeShadowT"), 1);
    // Closing clears the flag and the map on the material only. The texture stays in AllTexture,
    // which is why choosing es1 again below adds nothing to the log.
    avatar->CloseTopEyeShadow();
    EXPECT_EQ(headMat()->GetFloat("_UseEyeShadowT"), 0);
    EXPECT_FALSE(headMat()->GetTexture("_EyeShadowMapT"));
    const size_t requests = pool->log.size();
    avatar->ChangeModule("7", texture("7", "es1"));  // cached: no request
    EXPECT_EQ(pool->log.size(), requests);
    EXPECT_EQ(headMat()->GetFloat("_UseEyeShadowT"), 1);

    // A bundle without that texture caches an empty entry; the use flag still becomes 1.
    pool->missing.insert("rougeX");
    avatar->ChangeModule("11", texture("11", "rougeX"));
    pool->deliverAll();
    EXPECT_TRUE(avatar->AllTexture.contains("rougeX"));
    EXPECT_EQ(headMat()->GetFloat("_UseRouge"), 1);
    ASSERT_TRUE(headMat()->textureSlot("_RougeMap"));
    EXPECT_TRUE(headMat()->textureSlot("_RougeMap")->emptyDelivered);

    avatar->ChangeModule("9", texture("9", "pupil1"));
    pool->deliverAll();
    EXPECT_EQ(avatar->headSkinnedMeshRenderer->materialAt(2)->GetTexture("_BaseMap")->name(), "pupil1");
    EXPECT_EQ(avatar->headSkinnedMeshRenderer->materialAt(3)->GetTexture("_BaseMap")->name(), "pupil1");

    avatar->ChangeHeadTattoo1Y(0.3f);
    // Set after Y on purpose: both halves share one texture offset, so writing X has to keep the
    // 0.3 already stored in y.
    avatar->ChangeHeadTattoo1X(0.5f);
    EXPECT_FLOAT_EQ(headMat()->GetTextureOffset("_TatooMap1").y, 0.3f);
    avatar->ChangeEyeWhiteSize(0.7f);
    EXPECT_FLOAT_EQ(avatar->headSkinnedMeshRenderer->materialAt(2)->GetFloat("_DiffuseCelMid"), 0.7f);
}

// Indexes from the host at the top of the int range move nothing else (and, in the sanitizer build, do not
// overflow).
TEST_F(DressTest, HostIndexesAtTheTopOfTheRangeTouchNoOtherShapeOrMaterial) {
    // 2147483647 is the largest int. Code that adds an interval to a shape index, or 1 to a
    // material index for the second eye, would overflow here, which is undefined for signed
    // numbers, so the range has to be checked before adding.
    build(kFemale, R"({"avatarModuleBlendShapes": {"Eye1": {"blendShapeName": "Eye1", "blendShapeIndex": 2147483647}},
        "body": {"hairBase": {}, "bodySkin": {"materialIndex": 0}, "headSkin": {"materialIndex": 1},
                 "eye": {"materialIndex": 2147483647, "textureName": "p1"}}})");
    pool->deliverAll();
    avatar->ChangeBlendShape("Eye1", -30, 2147483647);
    avatar->ChangeRoleSetEmoji(2147483647, -5, 2147483647);
    avatar->ChangePupilsColor({1, 2, 3, 4});
    avatar->ChangePupils(avatar->roleAvatarData->body->eye);
    pool->deliverAll();
    auto& head = *avatar->headSkinnedMeshRenderer;
    // No shape and no material may have changed, whichever it is. An index that wrapped around or
    // was clamped to the valid range would show up in one of these two loops.
    for (int i = 0; i < head.blendShapeCount(); ++i) EXPECT_EQ(head.GetBlendShapeWeight(i), 0) << i;
    for (int i = 0; i < head.materialCount(); ++i) EXPECT_FALSE(head.materialAt(i)->GetTexture("_BaseMap")) << i;
}

TEST_F(DressTest, FaceSlidersAndHeadSize) {
    build(kMale, R"({"avatarModuleBlendShapes": {
        "Eye1": {"blendShapeName": "Eye1", "blendShapeIndex": 20, "interval": -13},
        "Jaw1": {"blendShapeName": "Jaw1", "blendShapeIndex": 40}},
        "body": {"hairBase": {}, "bodySkin": {}, "headSkin": {"materialIndex": 1}}})");
    auto& head = *avatar->headSkinnedMeshRenderer;
    // The interval leads to the opposite shape: 20 + (-13) = 7. A positive slider raises shape 20
    // and holds shape 7 at zero, and returning to 0 clears shape 20 as well.
    avatar->ChangeBlendShape("Eye1", 30, -13);
    EXPECT_FLOAT_EQ(head.GetBlendShapeWeight(20), 30);
    EXPECT_FLOAT_EQ(head.GetBlendShapeWeight(7), 0);
    avatar->ChangeBlendShape("Eye1", 0, -13);
    EXPECT_FLOAT_EQ(head.GetBlendShapeWeight(20), 0);
    avatar->ChangeBlendShape("Jaw1", -40);  // one-sided: passed on unchanged
    EXPECT_FLOAT_EQ(head.GetBlendShapeWeight(40), -40);
    avatar->ChangeBlendShape("Nope", 10);
    // An unknown slider name is ignored and must not create an entry in the description.
    EXPECT_FALSE(avatar->roleAvatarData->avatarModuleBlendShapes.contains("Nope"));

    struct Case {
        float h, scale, q, p;
    };
    // Growing and shrinking use different slopes: 28 gives 1 + 28 / 100 = 1.28, while -30 gives 1
    // - 30 / 200 = 0.85. q and p are the y and z distance of HeadBone from HeadBone2. The row with
    // 0 comes last to show that scale, offset and shapes all return to neutral after the other
    // two.
    for (const Case& c : {Case{28, 1.28f, -0.4450768f, 0.0034636f}, Case{-30, 0.85f, 0.2475f, -0.0045f},
                          Case{0, 1, 0, 0}}) {
        SCOPED_TRACE(c.h);
        avatar->SetHeadSize(c.h);
        EXPECT_FLOAT_EQ(avatar->HeadBone->localScale().x, c.scale);
        auto offset = avatar->HeadBone->position() - avatar->HeadBone2->position();
        EXPECT_NEAR(offset.y, c.q, 1e-5);
        EXPECT_NEAR(offset.z, c.p, 1e-5);
        // The sign picks the shape and the weight is the magnitude: at -30 shape 101 is 0 and
        // shape 102 is 30. The body's shape 1 follows the shrinking side only, so head and body
        // have to be updated together.
        EXPECT_FLOAT_EQ(head.GetBlendShapeWeight(101), c.h > 0 ? c.h : 0);
        EXPECT_FLOAT_EQ(head.GetBlendShapeWeight(102), c.h < 0 ? -c.h : 0);
        EXPECT_FLOAT_EQ(avatar->RoleParts["body"]->GetComponent<engine::SkinnedMeshRenderer>()->GetBlendShapeWeight(1),
                        c.h < 0 ? -c.h : 0);
        EXPECT_FLOAT_EQ(avatar->roleAvatarData->body->headSize, c.h);
    }
}

}  // namespace
}  // namespace avm::testing
