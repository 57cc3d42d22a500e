// The editor's set-up end to end: the module against the sample server, from the scene switch to the character
// in place with the panel of the business type open.
#include <gtest/gtest.h>

#include "avatar_editor/AvatarCanvasDirector.h"
#include "engine/core/Transform.h"
#include "tests/avatar_editor/EditorSession.h"

namespace avm::editor_testing {
namespace {

class DirectorSetUpTest : public EditorTest {};

TEST_F(DirectorSetUpTest, AClothingSetUpFetchesTheConfigurationBuildsTheCharacterOutOfViewAndOpensTheWardrobe) {
    startEditor();
    server->clearRequests();
    setUp(setUpRecord("20"));
    ASSERT_TRUE(session().pumpUntil([&] { return director()->roleModel.alive(); }));
    // Built, but parked until every download is done.
    EXPECT_EQ(director()->roleModel->transform().position().y, 100);
    EXPECT_FALSE(director()->overBool);
    ASSERT_TRUE(waitReady());
    EXPECT_EQ(director()->roleModel->transform().position().y, 0);

    const auto requests = server->requests();
    auto find = [&](const std::string& suffix) {
        for (const auto& r : requests)
            if (r.path.ends_with(suffix)) return r;
        ADD_FAILURE() << "no request " << suffix;
        return avm::tools::RecordedRequest{};
    };
    const auto oss = find("/open/v1.8.2/getOssConfig");
    EXPECT_FALSE(oss.hasToken);
    const auto debugUser = find("/auth/V1.9.0/user/testDebugUser");
    EXPECT_EQ(debugUser.token, EditorSession::kToken);

    EXPECT_TRUE(ui.active("MainCanvas/ClothingPanel"));
    EXPECT_TRUE(ui.active("MainCanvas/DirectorControls/CloseButton"));
    const auto done = session().withId("1201");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0]["data"], (nlohmann::json{{"content", "确定"}, {"enable", "1"}}));
    EXPECT_EQ(director()->businessType, "20");
}

}  // namespace
}  // namespace avm::editor_testing
