// The storyboard document: its JSON (key order, nulls, decimal points, alias keys and their precedence, read
// defaults, the older shape) and the shot operations that keep it coherent.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "storyboard/StoryboardRecords.h"

namespace avm {
namespace {

// Checks the storyboard document from both sides: what it writes and reads as JSON, and how its
// shot operations change it. A plot holds a list of shots, each shot holds its roles, and the
// actor map gives a model for each role name. Reading fills missing fields with its own defaults,
// which differ from those given to a newly added actor, and a document that is written, read and
// written again must give the same text.
TEST(StoryboardJson, WritesTheCanonicalShapeOfANewActor) {
    Plot plot;
    plot.AddPlotFrame();
    plot.AddModel(0, "小明", "m1001", 2, "1", "2");
    // ordered_json keeps the keys as written; the plain json type would sort them and make the
    // index checks below meaningless.
    auto j = nlohmann::ordered_json::parse(plot.ToJosn());
    const auto& role = j["m_plotFrameList"][0]["m_roles"][0];
    std::vector<std::string> keys;
    for (auto& [k, v] : role.items()) keys.push_back(k);
    // Fatal on purpose, since the checks below index up to keys[28].
    ASSERT_EQ(keys.size(), 29u);
    EXPECT_EQ(keys[0], "m_name");
    EXPECT_EQ(keys[25], "m_actionDelay");
    EXPECT_EQ((std::vector<std::string>{keys[26], keys[27], keys[28]}),
              (std::vector<std::string>{"Action", "Model", "Subtitles"}));
    EXPECT_EQ(role["m_action"], "");
    EXPECT_TRUE(role["m_gifPhoto"].is_null());
    EXPECT_EQ(role["m_scale"], "1.0");
    EXPECT_EQ(role["Model"], "m1001");
    // Floats keep their decimal point; a new shot is grey.
    const std::string text = plot.ToJosn();
    // Searched in the raw text, because 0.0 and 0 compare equal once parsed.
    EXPECT_NE(text.find("\"m_morphspeed\":0.0"), std::string::npos);
    EXPECT_NE(text.find("\"m_cameraPos\":{\"x\":0.0,\"y\":0.0,\"z\":0.0}"), std::string::npos);
    EXPECT_NE(text.find("\"m_ColourR\":128"), std::string::npos);
    EXPECT_NE(text.find("\"_isData\":null"), std::string::npos);
    EXPECT_EQ(j["m_actors"]["小明"], "m1001");
}

struct ReadCase {
    const char* name;
    const char* roleJson;
    const char* action;  // expected m_action, nullptr for null
};

class StoryboardJsonRead : public ::testing::TestWithParam<ReadCase> {};

// Each case puts one role into a one-shot plot. The field key wins over the alias wherever it
// stands: "alias_before_field" has "Action":"2" first and still reads "1".
TEST_P(StoryboardJsonRead, ReadsActionsByFieldKeyThenAlias) {
    const auto& c = GetParam();
    auto plot = readPlot(std::string("{\"m_plotFrameList\":[{\"m_roles\":[") + c.roleJson + "]}]}");
    ASSERT_TRUE(plot);
    const auto& role = plot->m_plotFrameList.at(0).m_roles.at(0);
    if (c.action) EXPECT_EQ(role.m_action, std::optional<std::string>(c.action));
    else EXPECT_FALSE(role.m_action);
    // Read defaults are null and zero, not those of AddActor.
    EXPECT_FALSE(role.m_photo);
    EXPECT_EQ(role.m_physicalVersion, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoryboardJsonRead,
    ::testing::Values(ReadCase{"field_only", R"({"m_name":"a","m_action":"1"})", "1"},
                      ReadCase{"alias_only", R"({"m_name":"a","Action":"2"})", "2"},
                      ReadCase{"field_before_alias", R"({"m_name":"a","m_action":"1","Action":"2"})", "1"},
                      ReadCase{"alias_before_field", R"({"Action":"2","m_name":"a","m_action":"1"})", "1"},
                      ReadCase{"neither", R"({"m_name":"a"})", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoryboardJson, ReadsTheOlderShapeAndRebuildsTheActorMap) {
    // An older shot: text vectors carry extra members, no newer fields, no m_ColourR.
    const char* text = R"({"m_plotFrameList":[
        {"m_IsSpeakAside":false,"m_speakAside":"","m_background":"bg_1","m_audio":"","m_audioLoop":false,
         "m_roles":[{"m_name":"a","m_action":"5001","m_model":"m1","m_subtitles":"hi","m_birthPoint":"2",
                     "m_photo":"","m_isLoop":"10","m_moveTime":"","m_isMove":"20","m_scale":"1.0","Action":"x",
                     "Model":"m9","Subtitles":"y","m_lineNo":"1","m_cameraPos":{"x":1,"y":2,"z":3,"w":4}}],
         "m_effects":[],"m_CameraInfo":{"m_CameraPos":{"x":0,"y":0,"z":0},"m_CameraRot":{"x":0,"y":0,"z":0}},
         "_isData":"已修改"},
        {"m_roles":[{"m_name":"a","m_model":"m2"},{"m_name":"b","m_model":"m3"}]}]})";
    // The first role carries both "m_model":"m1" and "Model":"m9", and its camera position has an
    // extra w, so this one read covers alias precedence and ignored members.
    auto plot = readPlot(text);
    ASSERT_TRUE(plot);
    const auto& shot = plot->m_plotFrameList[0];
    EXPECT_EQ(shot.m_ColourR, 128);
    EXPECT_EQ(shot.m_roles[0].m_model, std::optional<std::string>("m1"));
    EXPECT_EQ(shot.m_roles[0].m_cameraPos, (engine::Vector3{1, 2, 3}));
    // Actor "a" has model m1 in the first shot and m2 in the second; the earlier shot decides. "b"
    // appears only in the second and gets m3.
    EXPECT_EQ(plot->m_actors, (std::map<std::string, std::string>{{"a", "m1"}, {"b", "m3"}}));
    // Written again and read back, it stays the same.
    auto again = readPlot(plot->ToJosn());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->ToJosn(), plot->ToJosn());
}

TEST(StoryboardShots, AddAndExchangeKeepBackgroundsAndOrder) {
    Plot plot;
    plot.AddPlotFrame();
    plot.getFrame(0)->SetBackgroundPure(255, 0, 0);
    plot.getFrame(0)->AddEffect("e", "3001", 1, false);
    // A new shot takes over the background of the one before it, here pure red, but not its
    // effects.
    plot.AddPlotFrame();
    plot.AddPlotFrame();
    const PlotFrame& copy = plot.m_plotFrameList[1];
    EXPECT_TRUE(copy.m_IsPureColour);
    EXPECT_EQ(copy.m_ColourR, 255);
    EXPECT_TRUE(copy.m_effects.empty());
    plot.getFrame(0)->m_speakAside = "A";
    plot.getFrame(2)->m_speakAside = "C";
    // The two shots change places: A, empty, C becomes C, empty, A. Moving the first shot to the
    // end would have put the empty one in front.
    plot.SetPlotFramePosition(0, 2);
    EXPECT_EQ(plot.m_plotFrameList[0].m_speakAside, "C");
    EXPECT_EQ(plot.m_plotFrameList[2].m_speakAside, "A");
    // With three shots the valid positions are 0 to 2, and 3 is the first one outside.
    plot.SetPlotFramePosition(0, 3);  // out of range: nothing
    EXPECT_EQ(plot.m_plotFrameList[0].m_speakAside, "C");
    EXPECT_EQ(plot.getFrame(-1), nullptr);
    EXPECT_EQ(plot.getFrame(3), nullptr);
}

TEST(StoryboardShots, ActorOperations) {
    PlotFrame shot;
    // An unknown actor gives false, yet the count passed as the third argument still reaches
    // badCount.
    EXPECT_FALSE(shot.setSubtitles("nobody", "x", 3));
    EXPECT_EQ(shot.badCount, 3);
    shot.AddActor("a", "m1", "2", "1", 1, "1.0");
    shot.SetActorItem("a", "hand", "i1", "n1");
    // An actor holds one item at a time, so the second call replaces the first although it names
    // another place.
    shot.SetActorItem("a", "head", "i2", "n2");
    ASSERT_EQ(shot.m_actorItem.size(), 1u);
    EXPECT_EQ(shot.m_actorItem[0].m_item, std::optional<std::string>("i2"));
    // An empty prop id leaves the actor without a prop, and getProp then returns null.
    shot.setProp("a", "", {}, {}, 0, 1);
    EXPECT_EQ(shot.getProp("a"), nullptr);
    shot.SetBackgroundPure(1, 2, 3);
    // A picture background only switches the pure colour off; the colour values stay as they were.
    shot.SetBackground("bg");
    EXPECT_FALSE(shot.m_IsPureColour);
    EXPECT_EQ(shot.m_ColourB, 3);
}

// Characters such as 你 take one unit each and the emoji takes two, a surrogate pair, so neither
// bytes nor code points would give these numbers. Cutting 你好ab to three units keeps 你好a.
TEST(StoryboardText, CountsInUtf16Units) {
    EXPECT_EQ(textUnits("你好ab"), 4);
    EXPECT_EQ(textUnits("😀"), 2);
    EXPECT_EQ(firstTextUnits("你好ab", 3), "你好a");
}

}  // namespace
}  // namespace avm
