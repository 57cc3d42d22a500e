// The real editor and the director together in whole sessions against the sample server and its object store:
// shots built through the editor's controls are what the export records and uploads, the reset returns the editor
// to its start, and a stored storyboard is rebuilt in the editor's shot list.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include <nlohmann/json.hpp>

#include "engine/image/Texture2D.h"
#include "engine/resources/AssetStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "foundation/pool/PoolManger.h"
#include "storyboard_editor/BottomSheet.h"
#include "tests/storyboard/ExportSession.h"
#include "tests/storyboard_editor/PanelsSession.h"

namespace avm::editor_panels_testing {
namespace {

constexpr const char* kCanvas = "EditorCanvas/";

class EditorDirectorTest : public PanelsTest {
protected:
    storyboard_testing::PlainHttpObjectStore plainStore;

    static std::string at(const std::string& below) { return kCanvas + below; }
    engine::Ref<engine::GameObject> entry(size_t i) const { return editor()->m_allObj.at(i); }
    PlotFrame& frameOf(size_t i, const char* button) const {
        return entry(i)->transform().Find(button)->gameObject().GetComponent<PlotData>()->m_data;
    }
    // Presses the add button at the index on an edited shot; the host answers 1103 with the kind of shot.
    void addShot(size_t addIndex, const char* hostCommand) {
        run().clearMessages();
        ASSERT_TRUE(ui.tap(entry(addIndex)));
        ASSERT_TRUE(run().has("1103"));
        command(hostCommand);
    }
};

TEST_F(EditorDirectorTest, SubmittingExportsExactlyTheEditedShotsUploadsThemAndResetsTheEditor) {
    startEditor("3");
    // An action shot with lines.
    ASSERT_TRUE(tapAndSettle(actionItem(kHot, "5001")));
    ASSERT_EQ(storedFrame()._isData, std::optional<std::string>("已修改"));
    ASSERT_TRUE(ui.tap(at("UIScene/AddLinesButton")));
    ASSERT_TRUE(ui.type(at("CurLines/LinesPanel/InputField"), "大家好"));
    ASSERT_TRUE(ui.tap(at("CurLines/LinesPanel/CommitButton")));
    ASSERT_TRUE(run().pumpUntil([&] { return !storedActor().subtitles().empty(); }));
    // A narration shot after it.
    addShot(2, "AddPlotForVideo2:{}");
    ASSERT_TRUE(ui.type(at("Narrator/InputField"), "从前"));
    ASSERT_TRUE(ui.tap(at("Narrator/CommitButton")));
    ASSERT_TRUE(run().pumpUntil([&] { return !frameOf(3, "RoundLayer").m_speakAside.empty(); }));
    // A third shot, added and never edited: not exported.
    addShot(4, "AddPlotForVideo1:{}");
    ASSERT_EQ(editor()->m_allObj.size(), 7u);

    auto d = director();
    run().clearMessages();
    server->clearRequests();
    command("CompleteScript:{}");
    ASSERT_TRUE(run().pumpUntil([&] { return run().has("3000"); }, 6000));

    // The recorded storyboard is the two edited shots, in list order.
    const auto& messages = run().messages();
    auto index = [&](const std::string& id) {
        for (size_t i = 0; i < messages.size(); ++i)
            if (messages[i].find(R"("id":")" + id + "\"") != std::string::npos) return static_cast<int>(i);
        return -1;
    };
    ASSERT_GE(index("2010"), 0);
    EXPECT_LT(index("2010"), index("3000"));
    const auto data = run().withId("2010").front()["data"];
    const auto shots = nlohmann::json::parse(data["content"].get<std::string>())["m_plotFrameList"];
    ASSERT_EQ(shots.size(), 2u) << shots.dump();
    EXPECT_EQ(shots[0]["m_roles"][0]["m_action"], "5001");
    EXPECT_EQ(shots[0]["m_roles"][0]["m_subtitles"], "大家好");
    EXPECT_EQ(shots[1]["m_IsSpeakAside"], true);
    EXPECT_EQ(shots[1]["m_speakAside"], "从前");
    // The MP4 is in the store under the address the host was given.
    const std::string url = data["ossFilePath"];
    std::smatch m;
    ASSERT_TRUE(std::regex_match(url, m, std::regex(R"(https://sample-bucket\.localhost:\d+/(videos/\d{8}/42_\d+\.mp4))")))
        << url;
    auto stored = server->storedObject(m[1].str());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->substr(4, 4), "ftyp");

    // The editor is back at its start.
    auto e = editor();
    EXPECT_TRUE(e->m_allObj.empty());
    EXPECT_EQ(e->m_contentList->transform().childCount(), 0);
    EXPECT_EQ(e->linesText(), "");
    EXPECT_TRUE(e->m_actionTex.empty());
    EXPECT_TRUE(ui.active(at("UIScene")));
    EXPECT_FALSE(ui.active(at("Narrator")));
    EXPECT_FALSE(ui.active(at("CurLines")));
    EXPECT_TRUE(ui.active(at("Sheet/FirstPanel")));
    EXPECT_TRUE(std::filesystem::exists(Singleton<PoolManger>::Instance()->getLocalStreamDir() + "PropConfig"));
    EXPECT_FALSE(d->m_cameraInputing);
}

TEST_F(EditorDirectorTest, AStoredStoryboardIsRebuiltInTheShotListAndItsFirstShotPlays) {
    start();
    auto record = setUpRecord("3");
    record["againRedactContent"] =
        R"({"m_plotFrameList":[{"m_IsSpeakAside":true,"m_speakAside":"开场","_isData":"已修改"},)"
        R"({"m_roles":[{"m_name":"小明","m_action":"1_s","m_subtitles":"你好"}],"_isData":"已修改"},)"
        R"({"m_roles":[{"m_name":"小明","m_action":"2","m_subtitles":"再见"}],"_isData":"已修改"}]})";
    command("SetBusinessScene:" + record.dump());
    ASSERT_TRUE(run().pumpUntil([&] { return editor() && editor()->m_allObj.size() == 7; }));
    auto e = editor();
    // add, narration, add, the first actor shot, add, the second, add.
    EXPECT_TRUE(VideoEditor::isNarration(entry(1)));
    EXPECT_EQ(frameOf(1, "RoundLayer").m_speakAside, "开场");
    EXPECT_FALSE(VideoEditor::isNarration(entry(3)));
    EXPECT_EQ(frameOf(3, "VideoButton").m_roles.at(0).action(), "1_s");
    EXPECT_EQ(frameOf(5, "VideoButton").m_roles.at(0).subtitles(), "再见");
    for (size_t i : {0u, 2u, 4u, 6u}) EXPECT_FALSE(VideoEditor::isShotItem(*entry(i))) << i;
    EXPECT_EQ(e->getAllPlotData()->size(), 3u);
    // The first shot, a narration, is the one being edited and played; the sheet leaves its first screen.
    EXPECT_EQ(e->m_curObj, entry(1));
    ASSERT_TRUE(director()->m_curFrame);
    EXPECT_EQ(director()->m_curFrame->m_speakAside, "开场");
    EXPECT_FALSE(ui.active(at("Sheet/FirstPanel")));
    // The first actor shot's action icon arrives after the list was refreshed: it goes on that shot.
    auto texture = run().engine().assets().add(std::make_unique<engine::Texture2D>(2, 2, "icon"));
    StoryboardEditorPort::current().editor()->setActionIcon(texture);
    auto icon = entry(3)->transform().Find("VideoButton/RawImage")->gameObject().GetComponent<engine::RawImage>();
    EXPECT_EQ(icon->texture().tryGet(), texture.tryGet());
    EXPECT_EQ(e->m_actionTex.back(), texture);
}

}  // namespace
}  // namespace avm::editor_panels_testing
