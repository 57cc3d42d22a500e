/*
 * Checks the record that maps a file name to its hash code, stored name and dependencies. The
 * record holds an ordered list, which may repeat a name, and a lookup by name that genFileDic
 * builds from the list and that the queries answer from. Adding and modifying must change both
 * together. The remaining tests parse manifest texts, good and bad, and take a record through its
 * text and back.
 */
#include <gtest/gtest.h>

#include "engine/testing/LogCapture.h"
#include "foundation/common/JsonTool.h"
#include "foundation/pool/versionInfoData.h"

using avm::FileVersionData;
using avm::versionInfoData;

// An MD5 digest has 16 bytes, written as 32 hex digits. Bytes 4 to 11 are therefore 16 digits,
// starting at digit 8.
TEST(VersionInfoData, StoredNameIsTheMiddleOfTheMd5) {
    // Expected values: bytes 4..11 of `printf %s name | md5sum`.
    EXPECT_EQ(versionInfoData::str2MD5("clothes_x.r"), "c7483ba68cc3d312");
    EXPECT_EQ(versionInfoData::str2MD5(""), "8f00b204e9800998");
    EXPECT_EQ(versionInfoData::str2MD5("模型_a.r"), "a0b9ba0fad1dd126");
    EXPECT_TRUE(versionInfoData::validStoredName("c7483ba68cc3d312"));
    // A valid name is exactly 16 lower-case hex digits. These break that with capitals, 15 digits,
    // a path, 17 digits and no text.
    for (const char* bad : {"C7483BA68CC3D312", "c7483ba68cc3d31", "../../../etc/pa", "c7483ba68cc3d3123", ""})
        EXPECT_FALSE(versionInfoData::validStoredName(bad)) << bad;
}

TEST(VersionInfoData, FirstEntryOfANameWinsAndEditsKeepListAndLookupInStep) {
    engine::testing::LogCapture log;
    versionInfoData v;
    v.m_fileslist = {{"a.r", "1", "x", {"a.r"}}, {"b.r", "1", "y", {}}, {"a.r", "2", "z", {}}};
    // Put into the lookup alone, so it shows that genFileDic rebuilds the lookup from the list
    // rather than adding to it.
    v.m_files["stale.r"] = {};
    v.genFileDic();
    EXPECT_EQ(log.count("versionInfoData error file has exits!  file:a.r"), 1u);
    EXPECT_FALSE(v.hasFile("stale.r"));
    EXPECT_EQ(v.fileHashCode("a.r"), "1");
    EXPECT_EQ(v.fileMd5("a.r"), "x");  // read entries keep the server's stored name
    EXPECT_EQ(v.m_fileslist.size(), 3u);
    EXPECT_EQ(v.getDepends("missing.r"), nullptr);
    EXPECT_EQ(v.fileHashCode("missing.r"), "");

    EXPECT_FALSE(v.addFile(FileVersionData{"b.r", "9", "", {}}));
    // This overload returns the stored name worked out from the file name, and an empty string
    // when the name is already taken.
    EXPECT_EQ(v.addFile("c.r", "3"), versionInfoData::str2MD5("c.r"));
    EXPECT_EQ(v.addFile("c.r", "4"), "");
    ASSERT_NE(v.getDepends("c.r"), nullptr);
    EXPECT_TRUE(v.getDepends("c.r")->empty());

    // The md5 passed in is not kept: the stored name is worked out again from the file name. A
    // dependency on the file itself is kept as given.
    v.modifyFile(FileVersionData{"a.r", "7", "server", {"b.r", "a.r"}});
    EXPECT_EQ(v.m_fileslist[0].hashcode, "7");
    EXPECT_EQ(v.m_fileslist[0].md5, versionInfoData::str2MD5("a.r"));
    EXPECT_EQ(v.m_fileslist[2].hashcode, "2");  // only the first of the repeated name is replaced
    EXPECT_EQ(v.fileHashCode("a.r"), "7");
    EXPECT_EQ(*v.getDepends("a.r"), (std::vector<std::string>{"b.r", "a.r"}));
    // Modifying an unknown name appends it to the list and the lookup.
    v.modifyFile(FileVersionData{"d.r", "1", "", {"d.r"}});
    EXPECT_EQ(v.m_fileslist.back().m_fileName, "d.r");
    EXPECT_TRUE(v.hasFile("d.r"));
}

TEST(VersionInfoData, ReadsManifestTextsAndRefusesOthers) {
    const std::string entry = R"({"m_fileName":"a.r","hashcode":"h1","md5":"0123456789abcdef","m_depends":["a.r"]})";
    struct Case {
        std::string label;
        std::string text;
        bool ok;
    };
    // The version may be absent, but one too large for 32 bits refuses the whole text, and so does
    // a bare null, although it is valid JSON.
    const Case cases[] = {
        {"plain", R"({"m_version":3,"m_fileslist":[)" + entry + "]}", true},
        {"with byte-order mark", "\xEF\xBB\xBF{\"m_fileslist\":[" + entry + "]}", true},
        {"m_files of any shape is skipped", R"({"m_files":5,"m_fileslist":[)" + entry + "]}", true},
        {"unknown members ignored", R"({"x":[1],"m_fileslist":[)" + entry + "]}", true},
        {"not JSON", "<html>oops</html>", false},
        {"cut short", R"({"m_fileslist":[{"m_fileName":"a.r")", false},
        {"null", "null", false},
        {"empty", "", false},
        {"list of the wrong kind", R"({"m_fileslist":{"a":1}})", false},
        {"version out of range", R"({"m_version":99999999999,"m_fileslist":[]})", false},
        {"nested far too deep", R"({"m_fileslist":[)" + std::string(200000, '[') + std::string(200000, ']') + "]}", false},
    };
    for (const auto& c : cases) {
        auto v = versionInfoData::parse(c.text);
        EXPECT_EQ(v.has_value(), c.ok) << c.label;
        // Finding the entry without a genFileDic call shows that parse has already built the
        // lookup.
        if (v && c.ok) {
            EXPECT_EQ(v->fileMd5("a.r"), "0123456789abcdef") << c.label;
        }
    }
}

TEST(VersionInfoData, LocalRecordRoundTripsThroughItsText) {
    versionInfoData v;
    v.addFile("b.r", "2", nullptr);
    const std::vector<std::string> deps{"b.r", "a.r"};
    v.addFile("a.r", "1", &deps);
    const std::string text = avm::JsonTool::Serialize(v);
    // b.r was added first, yet the lookup is written with a.r in front, while the list read back
    // below still starts with b.r.
    EXPECT_EQ(text.rfind(R"({"m_version":0,"m_files":{"a.r":{"m_fileName":"a.r")", 0) , 0u) << text;
    auto back = versionInfoData::parse(text);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->m_fileslist.size(), 2u);
    EXPECT_EQ(back->m_fileslist[0].m_fileName, "b.r");
    EXPECT_EQ(*back->getDepends("a.r"), deps);
}
