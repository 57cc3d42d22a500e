// Painting style: the painted and standard looks on head, body and feet, the editor's switch, and the
// start-up step that waits for the hair.
#include <gtest/gtest.h>

#include "avatar/SceneHooks.h"
#include "tests/avatar/AvatarFixture.h"

namespace avm::testing {
namespace {

// Stands in for the editor scene. Each call of SetStyleKnob is appended to knob, so a test can
// check the order and number of calls as well as the last value.
class FakeDirector : public engine::Behaviour, public AvatarEditorHooks {
public:
    AnimationClipMap& AllAnimationClip() override { return clips; }
    void SetStyleKnob(bool painted) override { knob.push_back(painted); }
    AnimationClipMap clips;
    std::vector<bool> knob;
};

// Names no hair piece, so the painted look has nothing to wait for.
constexpr const char* kPaintedBody = R"({"body": {"hairBase": {}, "bodySkin": {"materialIndex": 0},
    "headSkin": {"materialIndex": 1}, "changeModelPaintingStyleBool2": true}})";

class StyleTest : public AvatarTest {
protected:
    Ref<engine::Material> foot(const char* part) { return avatar->partMaterial(part, 0); }
};

// The stored flag asks for the painted look, but the step InitChangeStyle repeats until both named
// hair pieces are there.
TEST_F(StyleTest, StoredPaintedLookWaitsForTheHair) {
    build("20", R"({"body": {"hairBase": {}, "bodySkin": {"materialIndex": 0}, "headSkin": {"materialIndex": 1},
        "changeModelPaintingStyleBool2": true},
        "frontHair": {"moduleType": "1", "partName": "hair_f1", "loadType": "2"},
        "behindHair": {"moduleType": "2", "partName": "hair_b1", "loadType": "2"}})");
    // Read before any hair arrives, as the value to compare with while the step is still waiting.
    const float loadedRim = headMat()->GetFloat("_RimBlend");
    pool->deliver("hair_f1");
    // A full second gives the repeated step time to run, so an early change of look would be
    // caught.
    advance(1);
    EXPECT_FLOAT_EQ(headMat()->GetFloat("_RimBlend"), loadedRim) << "not before the behind hair";
    EXPECT_TRUE(avatar->IsInvoking("InitChangeStyle"));
    pool->deliver("hair_b1");
    // The step notices the hair on its next run, not at the delivery, so some time must pass
    // first.
    advance(0.2);
    EXPECT_FALSE(avatar->IsInvoking("InitChangeStyle"));
    EXPECT_FLOAT_EQ(headMat()->GetFloat("_RimBlend"), 0.07f);
    EXPECT_FLOAT_EQ(headMat()->GetFloat("_ShadowSize"), -0.1f);
    EXPECT_FLOAT_EQ(bodyMat()->GetFloat("_ShadowSize"), -0.16f);
    EXPECT_FLOAT_EQ(foot(part::Foot)->GetFloat("_RimSize"), 0.41f);
    EXPECT_FLOAT_EQ(foot(part::Foot2)->GetFloat("_FresnelMax"), 0.95f);
    EXPECT_TRUE(avatar->AllTexture.contains("hairBaseMap"));
    EXPECT_TRUE(avatar->AllTexture.contains("anisMap3D"));
    // The request for this texture is made by the look itself, so it must be in the log before it
    // can be delivered.
    ASSERT_NE(std::find(pool->log.begin(), pool->log.end(), "tex raoluan hair_tex_raoluan"), pool->log.end());
    pool->deliver("raoluan");
    // The other two textures are there at once; this one is filled in when its download arrives.
    EXPECT_TRUE(avatar->AllTexture.at("anisMap2D"));
}

// Hair the description does not name never arrives, so it is not waited for: the look comes once, at once.
TEST_F(StyleTest, HairlessPaintedCharacterGetsItsLookAndStopsPolling) {
    build("20", kPaintedBody);
    // Already true straight after build, with no time advanced: the look was applied during the
    // build.
    EXPECT_FALSE(avatar->IsInvoking("InitChangeStyle"));
    EXPECT_FLOAT_EQ(headMat()->GetFloat("_RimBlend"), 0.07f);
    // Counts the writes, because a look applied twice would leave the same value. The count must
    // still be 1 after another second.
    EXPECT_EQ(headMat()->setCount("_RimBlend"), 1);
    EXPECT_FALSE(avatar->AllTexture.contains("hairBaseMap")) << "no front hair to keep textures of";
    advance(1);
    EXPECT_EQ(headMat()->setCount("_RimBlend"), 1);

    // Only a named stay hair is waited for besides the front hair.
    build("20", R"({"body": {"hairBase": {}, "bodySkin": {"materialIndex": 5}, "headSkin": {"materialIndex": 1},
        "changeModelPaintingStyleBool2": true},
        "frontHair": {"moduleType": "1", "partName": "hair_f1", "loadType": "2"},
        "stayHair": {"moduleType": "3", "partName": "hair_s1", "loadType": "2"}})");
    // The front hair alone is not enough here, since the stay hair is named too. No behind hair is
    // named, so its absence holds nothing up.
    pool->deliver("hair_f1");
    advance(0.5);
    EXPECT_TRUE(avatar->IsInvoking("InitChangeStyle"));
    pool->deliver("hair_s1");
    advance(0.2);
    EXPECT_FALSE(avatar->IsInvoking("InitChangeStyle"));
    EXPECT_FLOAT_EQ(headMat()->GetFloat("_RimBlend"), 0.07f);
    // The body material's position lies beyond the front hair's two materials: nothing kept from it.
    EXPECT_FALSE(avatar->AllTexture.contains("hairBaseMap"));
}

// A hair piece whose download fails is no longer waited for: the look comes and the poll ends.
TEST_F(StyleTest, AFailedHairPieceEndsThePoll) {
    build("20", R"({"body": {"hairBase": {}, "bodySkin": {"materialIndex": 0}, "headSkin": {"materialIndex": 1},
        "changeModelPaintingStyleBool2": true},
        "frontHair": {"moduleType": "1", "partName": "hair_f1", "loadType": "2"},
        "behindHair": {"moduleType": "2", "partName": "hair_b1", "loadType": "2"}})");
    // Marked before the delivery, so deliverAll reports a failure for this piece and brings the
    // front hair as usual.
    pool->failed.insert("hair_b1");
    pool->deliverAll();
    advance(0.3);
    EXPECT_FALSE(avatar->IsInvoking("InitChangeStyle"));
    EXPECT_FLOAT_EQ(headMat()->GetFloat("_RimBlend"), 0.07f);
}

TEST_F(StyleTest, SwitchToTheStandardLookSetsEveryValue) {
    auto director = engine::GameObject::Create("Director")->AddComponent<FakeDirector>();
    // The editor must be registered before the switch, which moves its knob.
    SceneHooks::current().setEditor(director);
    build("10");
    avatar->ChangeStyle2(false);
    EXPECT_EQ(director->knob, std::vector<bool>{false});
    EXPECT_FALSE(avatar->roleAvatarData->body->changeModelPaintingStyleBool2);
    // One row for each shader property, with the value for the head and the one for the body. The
    // two differ in _RimBlend alone: 12.95 on the head and 2.95 on the body.
    struct Value {
        const char* property;
        float head, body;
    } values[] = {
        {"_ShadowSize", -0.31f, -0.31f},   {"_ShadowBlend", 1, 1},         {"_SpecularLightIntensity", 0.73f, 0.73f},
        {"_SpecularSize", 0.265f, 0.265f}, {"_SpecularBlend", 1, 1},       {"_RimLightIntensity", 1.6f, 1.6f},
        {"_RimSize", 1.17f, 1.17f},        {"_RimBlend", 12.95f, 2.95f},   {"_EnvIntensity", 0, 0},
        {"_FresnelMin", 0, 0},             {"_FresnelMax", 0, 0},
    };
    for (const Value& v : values) {
        EXPECT_FLOAT_EQ(headMat()->GetFloat(v.property), v.head) << v.property;
        EXPECT_FLOAT_EQ(bodyMat()->GetFloat(v.property), v.body) << v.property;
        // The feet take the body's column, so a change to the body's values has to reach them as
        // well.
        EXPECT_FLOAT_EQ(foot(part::Foot)->GetFloat(v.property), v.body) << v.property;
    }
    const auto shadow = headMat()->GetColor("_ShadowColor");
    EXPECT_FLOAT_EQ(shadow.y, 236.0f / 255);
    EXPECT_FLOAT_EQ(shadow.z, 230.0f / 255);
    EXPECT_FLOAT_EQ(headMat()->GetColor("_RimColor").x, 38.0f / 255);
    // The body material has no shadow colour, so the colour checks stay with the head.
    EXPECT_FALSE(bodyMat()->HasProperty("_ShadowColor"));

    avatar->ChangeStyle2(true);
    EXPECT_EQ(director->knob, (std::vector<bool>{false, true}));
    EXPECT_TRUE(avatar->roleAvatarData->body->changeModelPaintingStyleBool2);
    // Back to 1 from 236/255, about 0.925: the painted look must set the colour too, or the tint
    // of the standard look would remain.
    EXPECT_FLOAT_EQ(headMat()->GetColor("_ShadowColor").y, 1);
}

// Unlike ChangeStyle2, InitStyle(true) neither stores the flag in the description nor moves the
// editor's knob, although the material gets the same painted value.
TEST_F(StyleTest, InitStyleChangesTheLookOnly) {
    auto director = engine::GameObject::Create("Director")->AddComponent<FakeDirector>();
    SceneHooks::current().setEditor(director);
    build("20");
    avatar->InitStyle(true);
    EXPECT_FLOAT_EQ(headMat()->GetFloat("_RimBlend"), 0.07f);
    EXPECT_FALSE(avatar->roleAvatarData->body->changeModelPaintingStyleBool2);
    EXPECT_TRUE(director->knob.empty());
}

}  // namespace
}  // namespace avm::testing
