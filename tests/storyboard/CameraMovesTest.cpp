/*
 * Runs the preset camera moves against a live camera rig on a simulated clock. The fixture
 * connects a recording editor to the move table, lets the rig start and puts the camera at a known
 * pose. A test then looks up a move by its enum value, which starts it at once, and advances the
 * clock to compare the camera position. The remaining tests cover changes to the table and the
 * move list sent to the editor.
 */
#include "tests/storyboard/CameraRigFixture.h"

#include <nlohmann/json.hpp>

#include "foundation/common/Singleton.h"
#include "storyboard/FancyCameraManger.h"

namespace {

using avm::FancyCamera;
using avm::testing::expectNear;
using engine::Vector3;

// Collects the lists instead of keeping the last one, so a list sent twice would show up as two
// entries.
class MoveListEditor : public engine::Behaviour, public avm::FancyCameraEditor {
public:
    void init_fancyCamera(const std::string& json) override { lists.push_back(json); }
    std::vector<std::string> lists;
};

class CameraMoves : public avm::testing::CameraRigTest {
protected:
    void SetUp() override {
        editor = engine::GameObject::Create("VideoEditor")->AddComponent<MoveListEditor>();
        // The editor has to be connected before the first frame, because the rig sends its move
        // list when it starts.
        avm::Singleton<avm::FancyCameraManger>::Instance()->setEditor(editor);
        runFrames(1);  // the rig starts and builds the table
        table = avm::Singleton<avm::FancyCameraManger>::Instance();
        // A duration of zero places the camera immediately, so each test begins at the same pose.
        rig->SetCameraTra(pose, avm::CameraController::kDefaultRot, 0, false);
    }

    const Vector3 pose = avm::CameraController::kDefaultPos;  // the camera faces -z: its right is -x
    engine::Ref<MoveListEditor> editor;
    engine::Ref<avm::FancyCameraManger> table;
};

TEST_F(CameraMoves, EachPresetMovesLinearlyFromItsStartToItsEnd) {
    struct Row {
        FancyCamera fc;
        Vector3 start, end;
        float duration;
    };
    // These are directions of the camera, not of the world: with right at -x, "pose - right" lies
    // one unit towards +x. A move from the left therefore starts there.
    const Vector3 right{-1, 0, 0}, back{0, 0, 1};
    const Row rows[] = {
        {FancyCamera::LeftToOrigin1, pose - right, pose, 0.4f},  {FancyCamera::LeftToOrigin2, pose - right, pose, 2},
        {FancyCamera::OriginToLeft1, pose, pose - right, 0.4f},  {FancyCamera::OriginToLeft2, pose, pose - right, 2},
        {FancyCamera::RightToOrigin1, pose + right, pose, 0.4f}, {FancyCamera::RightToOrigin2, pose + right, pose, 2},
        {FancyCamera::OriginToRight1, pose, pose + right, 0.4f}, {FancyCamera::OriginToRight2, pose, pose + right, 2},
        {FancyCamera::OriginToUp3, pose + Vector3{0, -0.6f, 0}, pose, 0.4f},
        {FancyCamera::OriginToUp4, pose + Vector3{0, -0.6f, 0}, pose, 2},
        {FancyCamera::OriginToUp1, pose, pose + Vector3{0, 1, 0}, 0.4f},
        {FancyCamera::OriginToUp2, pose, pose + Vector3{0, 1, 0}, 2},
        {FancyCamera::OriginToDown3, pose + Vector3{0, 1, 0}, pose, 0.4f},
        {FancyCamera::OriginToDown4, pose + Vector3{0, 1, 0}, pose, 2},
        {FancyCamera::OriginToDown1, pose, pose + Vector3{0, -0.6f, 0}, 0.4f},
        {FancyCamera::OriginToDown2, pose, pose + Vector3{0, -0.6f, 0}, 2},
        {FancyCamera::FarToNear2, pose + back, pose, 0.5f},      {FancyCamera::FarToNear1, pose + back, pose, 1},
        {FancyCamera::FarToNear4, pose, pose - back * 0.6f, 0.5f},
        {FancyCamera::FarToNear3, pose, pose - back * 0.6f, 1},
        {FancyCamera::NearToFar4, pose - back, pose, 0.5f},      {FancyCamera::NearToFar3, pose - back, pose, 1},
        {FancyCamera::NearToFar2, pose, pose + back, 0.5f},      {FancyCamera::NearToFar1, pose, pose + back, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(avm::fancyCameraName(row.fc));
        // Starting a move jumps the camera to the start position before any time has passed, which
        // the next check relies on.
        EXPECT_TRUE(table->Get(row.fc));
        expectNear(cameraTransform().localPosition(), row.start);
        advance(row.duration / 2);
        // FarToNear2, for example, lasts 0.5 seconds and starts one unit behind the pose, so after
        // 0.25 seconds it is half a unit behind.
        expectNear(cameraTransform().localPosition(), (row.start + row.end) * 0.5f, 1e-3f);
        advance(row.duration / 2);
        expectNear(cameraTransform().localPosition(), row.end);
        // Many moves end away from the pose, and the expected values of the next row assume that
        // the camera is back at it.
        rig->SetCameraTra(pose, avm::CameraController::kDefaultRot, 0, false);
    }
}

TEST_F(CameraMoves, NoneRemovedAndChainedEntries) {
    EXPECT_FALSE(table->Get(FancyCamera::None));
    advance(0.5);
    expectNear(cameraTransform().localPosition(), pose);

    int extra = 0;
    // Adds a second action to an existing entry without replacing the first, so one Get runs both.
    table->AddAdd(FancyCamera::Shake, [&] { ++extra; });
    EXPECT_TRUE(table->Get(FancyCamera::Shake));
    EXPECT_EQ(extra, 1);  // in the same call, after the shake began
    // At 0.3 seconds the shake still displaces the camera; after one second in all it must be back
    // exactly at the pose.
    advance(0.3);
    EXPECT_GT(engine::Vector3::Distance(cameraTransform().localPosition(), pose), 1e-3f);
    advance(0.7);
    expectNear(cameraTransform().localPosition(), pose);

    EXPECT_TRUE(table->Remove(FancyCamera::FarToNear2));
    EXPECT_FALSE(table->Remove(FancyCamera::FarToNear2));
    EXPECT_FALSE(table->Get(FancyCamera::FarToNear2));
    EXPECT_TRUE(log.contains("没有FarToNear2的信息"));
    // A value outside the enum has no name, so the log shows the number itself; the lookup returns
    // false and does not throw.
    EXPECT_FALSE(table->Get(static_cast<FancyCamera>(40)));
    EXPECT_TRUE(log.contains("没有40的信息"));

    // This also brings back FarToNear2, removed above, without doubling the entries that stayed.
    table->Init();  // a second Init leaves the table as after the first
    EXPECT_EQ(table->fancyCameraDic.size(), 25u);
}

TEST_F(CameraMoves, TheEditorGetsTheMoveListWhenTheRigStarts) {
    // The list comes from the single frame run in SetUp; exactly one shows that the start sends it
    // once.
    ASSERT_EQ(editor->lists.size(), 1u);
    auto list = nlohmann::json::parse(editor->lists[0]);
    ASSERT_TRUE(list.is_array());
    ASSERT_FALSE(list.empty());
    for (const auto& entry : list) {
        EXPECT_TRUE(entry.contains("m_name") && entry.contains("m_FancyCameraId"));
        EXPECT_LE(entry.at("m_fc").get<int>(), 25);
    }
}

}  // namespace
