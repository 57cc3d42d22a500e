// The storyboard's host messages: key order, which values travel as numbers, and the "ERROR" stand-in.
#include <gtest/gtest.h>

#include "engine/json/JsonWriter.h"
#include "storyboard/StoryboardMessages.h"

namespace avm {
namespace {

// Compares the written text itself, because a parsed object would hide the key order and the
// spelling of the values. Unset text fields and an unset list come out as null and an unset count
// as 0, while make() puts "ERROR" in place of empty arguments.
TEST(StoryboardMessages, WriteTheirKeysInOrderWithCountsAsNumbers) {
    ExportData voice;
    voice.data.functionType = "600";
    voice.data.ossFilePath = "/tmp/v.wav";
    voice.data.UUID = "42x";
    EXPECT_EQ(engine::json::write(voice),
              R"({"data":{"functionType":"600","relationId":null,"ossFilePath":"/tmp/v.wav","UUID":"42x",)"
              R"("screenWidth":null,"screenHeight":null},"id":"2000","code":"200"})");
    ExportData3 video;
    video.data.videoHaveWords = 12;
    video.data.screenType = "4";
    video.data.scriptTask.push_back({6, 12, std::nullopt});
    const std::string text = engine::json::write(video);
    // The business-like fields are searched as one run of text, which checks their order as well:
    // counts stand bare, screenType is quoted.
    EXPECT_NE(text.find(R"("videoHaveWords":12,"videoHaveHumanVoice":0,"screenType":"4")"), std::string::npos);
    EXPECT_NE(text.find(R"("scriptTask":[{"unlockType":6,"finishNum":12,"unlockObjIdList":null}]},"id":"2010")"),
              std::string::npos);
    // A message without a data part writes its id alone, with no null "data" member.
    EXPECT_EQ(engine::json::write(ExportData4{}), R"({"id":"101"})");
    EXPECT_EQ(engine::json::write(UpOSSData::make("200", "", "/f.mp4", "")),
              R"({"functionType":"200","relationId":"ERROR","ossFilePath":"/f.mp4","UUID":"ERROR"})");
}

}  // namespace
}  // namespace avm
