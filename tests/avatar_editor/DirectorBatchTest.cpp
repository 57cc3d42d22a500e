// Batch screenshots end to end: one character per outfit, each posed and shot in turn on the simulated clock,
// and the list of photos for the host.
#include <gtest/gtest.h>

#include "avatar_editor/AvatarCanvasDirector.h"
#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "tests/avatar_editor/EditorSession.h"

namespace avm::editor_testing {
namespace {

nlohmann::json batch(const std::vector<std::string>& suitTypes) {
    nlohmann::json suits = nlohmann::json::array();
    for (const auto& s : suitTypes) suits.push_back({{"suitType", s}, {"roleAvatarData", sampleDescription()}});
    return {{"roleSuitList", suits}, {"actionType", "t"}, {"versionNum", "v1"}, {"rotationY", 30}};
}

class DirectorBatchTest : public EditorTest {
protected:
    void sendBatch(const std::vector<std::string>& suitTypes) {
        auto record = setUpRecord("40");
        record["transcribeJson"] = batch(suitTypes).dump();
        setUp(record);
    }
    // Until the first outfit is on show (the batch's first step after the downloads).
    bool firstOutfitShown() {
        return session().pumpUntil([&] {
            auto d = director();
            return d->roleModel.alive() && !d->transcribeObjs.empty() && d->roleModel == d->transcribeObjs[0];
        });
    }
};

TEST_F(DirectorBatchTest, ThreeOutfitsAreShotInOrderAndListedNineSecondsLater) {
    startEditor();
    sendBatch({"a", "b", "c"});
    ASSERT_TRUE(firstOutfitShown());
    auto d = director();
    ASSERT_EQ(d->transcribeObjs.size(), 3u);
    EXPECT_TRUE(d->coverCamera->gameObject().activeSelf());
    EXPECT_FALSE(ui.active("Background"));
    for (size_t i = 1; i < 3; ++i) EXPECT_FALSE(d->transcribeObjs[i]->activeSelf());

    const double shown = engine::Time::timeAsDouble();
    session().advance(1.1);
    // The empty action id plays the default pose, at the character's yaw.
    EXPECT_NEAR(d->roleModel->transform().localEulerAngles().y, 30, 1e-3);
    session().advance(7.7);
    EXPECT_FALSE(session().has("1254"));
    EXPECT_EQ(d->roleModel, d->transcribeObjs[2]);
    EXPECT_EQ(bodyClip(*d->transcribeObjs[0]->GetComponent<AvatarModel>()), "4718");
    ASSERT_TRUE(session().pumpUntil([&] { return session().has("1254"); }));
    // Three seconds an outfit; each of the nine delayed steps may end up to a frame late.
    EXPECT_NEAR(engine::Time::timeAsDouble() - shown, 9, 9.5 / 30);
    const auto sent = session().withId("1254");
    ASSERT_EQ(sent.size(), 1u);
    const auto paths = dataOf(sent[0]);
    ASSERT_EQ(paths.size(), 3u);
    const char* names[] = {"10086_a_t_v1.png", "10086_b_t_v1.png", "10086_c_t_v1.png"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(paths[i], (session().streamDir() / names[i]).string());
        EXPECT_TRUE(fs::exists(paths[i].get<std::string>()));
    }
}

TEST_F(DirectorBatchTest, ASecondBatchStartsAfreshAndAnOutfitWithAnUnsafeNameIsLeftOut) {
    startEditor();
    sendBatch({"a"});
    ASSERT_TRUE(firstOutfitShown());
    session().advance(3.2);
    ASSERT_EQ(session().withId("1254").size(), 1u);
    const auto first = director()->transcribeObjs[0];

    session().clearMessages();
    sendBatch({"../b", "c"});
    EXPECT_FALSE(first.alive());
    ASSERT_TRUE(firstOutfitShown());
    ASSERT_EQ(director()->transcribeObjs.size(), 2u);
    EXPECT_TRUE(director()->transcribeObjs[1].alive());
    session().advance(6.2);
    const auto sent = session().withId("1254");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(dataOf(sent[0]), nlohmann::json::array({(session().streamDir() / "10086_c_t_v1.png").string()}));
    EXPECT_FALSE(fs::exists(session().streamDir().parent_path() / "b_t_v1.png"));
}

// A batch the module cannot take fails and still gives the host its (empty) list.
TEST_F(DirectorBatchTest, ABadGenderOrUnreadableBatchFailsAndReportsAnEmptyList) {
    const std::pair<std::string, std::string> cases[] = {{"30", batch({"a"}).dump()}, {"20", "{not json"}};
    for (const auto& [gender, text] : cases) {
        SCOPED_TRACE(gender);
        EditorSession run(server, folder.path() / gender);
        ASSERT_TRUE(run.start());
        auto record = run.setUpRecord("40", gender);
        record["transcribeJson"] = text;
        run.setUp(record);
        run.advance(2);
        EXPECT_TRUE(log.contains("SetBusinessSceneB  执行失败"));
        const auto sent = run.withId("1254");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(dataOf(sent[0]), nlohmann::json::array());
    }
}

TEST_F(DirectorBatchTest, ABatchWithoutItsDescriptionDoesNothingMore) {
    startEditor();
    auto record = setUpRecord("40");
    record["transcribeJson"] = "";
    setUp(record);
    session().advance(4);
    EXPECT_EQ(log.count("SetBusinessSceneB  执行成功"), 1u);
    EXPECT_FALSE(session().has("1254"));
    EXPECT_FALSE(director()->coverCamera->gameObject().activeSelf());
    EXPECT_EQ(server->count("/open/v1.8.2/getOssConfig"), 1u);
}

}  // namespace
}  // namespace avm::editor_testing
