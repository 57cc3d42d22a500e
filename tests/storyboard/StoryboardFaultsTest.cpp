// The storyboard's mended faults and smaller director operations: prop-action preload, a narration first shot,
// ids in request bodies, late replies of an earlier set-up, the loading cover, the circle of places, the
// cartoon shader choice.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderRegistry.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/resources/AssetStore.h"
#include "foundation/common/Singleton.h"
#include "storyboard/RequestData.h"
#include "storyboard/Role.h"
#include "tests/storyboard/StoryboardSession.h"

namespace avm::storyboard_testing {
namespace {

// Drives the director through host commands against the fake server and checks its state, its
// requests and the log. The tests share one path: start a session, send a command, let frames or
// time run, then look at the director. Commands only begin work whose replies arrive later, so
// waiting comes before checking, and a test that expects nothing to happen also lets time pass
// first.
class StoryboardFaultsTest : public StoryboardTest {
protected:
    // The plot travels as text inside the "data" member, so dump() escapes its quotes and the host
    // message stays one valid JSON object.
    void load(const std::string& plot) { command("CreatePlotJson:" + nlohmann::json{{"data", plot}}.dump()); }
    // Returns copies in the order the server recorded them, so an earlier result keeps its size
    // while more requests come in. The length is tested first because the unsigned subtraction
    // would wrap for a path shorter than the suffix, and compare() would then throw.
    std::vector<tools::RecordedRequest> requestsEndingWith(const std::string& suffix) {
        std::vector<tools::RecordedRequest> out;
        for (const auto& r : server->requests())
            if (r.path.size() >= suffix.size() && r.path.compare(r.path.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(r);
        return out;
    }
};

// The wait ends only when both flags are down, so a missing prop clip that held up the preload or
// the start of play would fail here. In both maps a key means that the load has finished, and the
// clip inside tells whether there is anything to play.
TEST_F(StoryboardFaultsTest, APropActionWhosePropClipIsMissingStillLoadsAndPlaysItsBodyClip) {
    start();
    auto d = director();
    load(R"({"m_plotFrameList":[{"m_roles":[{"m_name":"a","m_model":"m1001","m_action":"5001","m_isSupportProps":2}]}]})");
    command("PlayCurPlot:{\"frame\":0}");
    ASSERT_TRUE(run().pumpUntil([&] { return !d->m_loading && !d->m_playReadying; }));
    ASSERT_TRUE(d->m_anims.count("5001"));
    EXPECT_TRUE(d->m_anims.at("5001").clip);
    ASSERT_TRUE(d->m_propanims.count("5001"));  // arrived, without a clip on the server
    EXPECT_FALSE(d->m_propanims.at("5001").clip);
    EXPECT_TRUE(d->m_roles.at("a")->Playing());
}

TEST_F(StoryboardFaultsTest, ANarrationFirstShotStillPreloadsTheLaterShotsAndTheMusic) {
    start();
    auto d = director();
    // The first shot has no roles at all, so everything checked below must come from the music
    // field and the second shot.
    load(R"({"m_music":"4002","m_plotFrameList":[{"m_IsSpeakAside":true,"m_speakAside":"一二"},)"
         R"({"m_roles":[{"m_name":"","m_model":"m1002"},{"m_name":"b","m_model":"m1001","m_action":"5001"}]}]})");
    command("PlayCurPlot:{\"frame\":0}");
    ASSERT_TRUE(run().pumpUntil([&] { return !d->m_loading; }));
    EXPECT_TRUE(d->m_roles.count("b"));
    EXPECT_FALSE(d->m_roles.count(""));  // an entry without a name is skipped
    EXPECT_TRUE(d->m_anims.count("5001"));
    EXPECT_TRUE(d->m_audios.count("4002"));
    EXPECT_TRUE(d->m_plotTranck->isPlaying());
}

TEST_F(StoryboardFaultsTest, ALabelIdIsSentAsANumberOnlyWhenItIsADecimalInteger) {
    start();
    command("SetBusinessScene:" + setUpRecord("3").dump());
    auto requests = Singleton<RequestData>::Instance();
    ASSERT_TRUE(requests);
    const std::string path = "/auth/v1.7.4/action/findListByLabelId";
    requests->RequestActionData("12");
    ASSERT_TRUE(run().pumpUntil([&] { return requestsEndingWith(path).size() == 1; }));
    EXPECT_EQ(nlohmann::json::parse(requestsEndingWith(path)[0].body)["labelId"], 12);
    // The first value would add a second key if it were pasted unquoted into the body, "1e3" is a
    // JSON number but not a decimal integer, and "" has no digits. The count stays at the one
    // request sent for "12".
    for (const char* bad : {"12,\"pageSize\":1", "1e3", ""}) {
        requests->RequestActionData(bad);
        run().frames(3);
        EXPECT_EQ(requestsEndingWith(path).size(), 1u) << bad;
    }
    // The business type goes in as screenType: only a number is sent.
    run().advance(1);  // the set-up's own requests are in
    // The set-up may have asked for this list itself, so the later check compares with this count
    // and not with zero.
    const auto foregrounds = requestsEndingWith("/foreGround/list").size();
    // Label "12" was accepted above, so a refusal from here on can only come from the business
    // type.
    director()->m_businessType = "3,\"labelId\":1";
    requests->RequestActionData("12");
    requests->RequestforeGroundInfo();
    run().frames(3);
    EXPECT_EQ(requestsEndingWith(path).size(), 1u);
    EXPECT_EQ(requestsEndingWith("/foreGround/list").size(), foregrounds);
    EXPECT_TRUE(log.contains("is not a number"));
}

TEST_F(StoryboardFaultsTest, RepliesOfAnEarlierSetUpAreDroppedAfterAReset) {
    start();
    auto d = director();
    command("SetBusinessScene:" + setUpRecord("3").dump());
    // The reset comes before the person and theatre replies.
    Singleton<RequestData>::Instance()->newSerial();
    run().advance(3);
    // Shows that the person request did go out, so the empty role maps below mean a dropped reply
    // and not a missing request.
    EXPECT_GE(server->count("/open/v1.1.0/person/detail"), 1u);
    EXPECT_TRUE(d->m_roles.empty());
    EXPECT_TRUE(d->m_rolesQue.empty());
}

// With the manifest there from the start the cover object exists but is inactive, and message
// "1000" goes out exactly once.
TEST_F(StoryboardFaultsTest, NoLoadingCoverWhenTheManifestIsReadyAtStart) {
    start();
    auto d = director();
    ASSERT_TRUE(d->loadScene);
    EXPECT_FALSE(d->loadScene->activeSelf());
    EXPECT_EQ(run().withId("1000").size(), 1u);
}

TEST_F(StoryboardFaultsTest, TheCircleOfPlacesSpansThePlane) {
    start();
    auto d = director();
    auto plane = engine::GameObject::FindWithTag("Plane");
    ASSERT_TRUE(plane);
    // The radius is half the bounds times the scale: 8 * 2 / 2 = 8.
    plane->GetComponent<engine::MeshRenderer>()->setBoundsSize({8, 0, 8});
    plane->transform().setLocalScale({2, 1, 2});
    d->setBirthData();
    EXPECT_FLOAT_EQ(d->radius, 8.0f);
    const auto far = d->m_playerInfo.at("player1").at("player10");
    EXPECT_NEAR(engine::Vector3::Distance(far, d->centerPos), 8.0f, 1e-3f);
    // A mesh's own bounds come first.
    auto renderer = plane->GetComponent<engine::MeshRenderer>();
    // The renderer still holds the size 8 set above, so a radius of 6 * 2 / 2 = 6 shows that the
    // mesh has precedence.
    renderer->mesh = engine::Engine::current().assets().add(std::make_unique<engine::Mesh>("floor", std::vector<std::string>{},
                                                                                           engine::Vector3{6, 0, 6}));
    d->setBirthData();
    EXPECT_FLOAT_EQ(d->radius, 6.0f);
}

TEST_F(StoryboardFaultsTest, TheCartoonShaderOrTheConfiguredOneGoesToTheChildrensSkinnedMeshes) {
    start();
    auto d = director();
    // Both shaders are registered before the first call, so that either choice can be found by
    // name.
    auto& shaders = engine::Engine::current().service<engine::ShaderRegistry>();
    shaders.addBuiltin("Toon/ShadowTexture/MultiSteps");
    shaders.addBuiltin("Unlit/Texture");
    auto model = engine::GameObject::Create("m9(Clone)");
    auto child = engine::GameObject::Create("body");
    child->transform().SetParent(&model->transform(), false);
    auto renderer = child->AddComponent<engine::SkinnedMeshRenderer>();
    renderer->setSharedMaterial(engine::Engine::current().assets().add(std::make_unique<engine::Material>()));
    // Reads the material anew on each call, so the second check sees the shader that replaced the
    // first one.
    auto shaderOf = [&] { return renderer->materials().at(0)->shader()->name(); };
    d->SelectCartoonShader("", *model);
    EXPECT_EQ(shaderOf(), "Toon/ShadowTexture/MultiSteps");
    d->isCartoon = false;
    d->SelectCartoonShader("", *model);
    EXPECT_EQ(shaderOf(), "Unlit/Texture");  // no configured render type for "m9"
}

}  // namespace
}  // namespace avm::storyboard_testing
