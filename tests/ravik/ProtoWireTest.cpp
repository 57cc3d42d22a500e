// The three schemas produce the wire bytes other tools write.
#include <gtest/gtest.h>

#include "ravik/proto/VersionInfo.pb.h"
#include "ravik/proto/combine.pb.h"
#include "ravik/proto/relationfile.pb.h"

namespace {

// Taking each byte as unsigned char keeps c >> 4 within 0 to 15. As a signed char, a byte such as
// 0xff could give a negative index into the digit table.
std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

TEST(ProtoWire, MessagesEncodeWithTheirFieldNumbers) {
    relation_file relation;
    relation.set_name("r");
    relation.add_nodes()->set_file("a");
    // 0a is field 1 with a length (1 << 3 | 2), 01 the length and 72 the letter r. 12 is field 2,
    // whose 3 bytes are the nested message 0a 01 61.
    EXPECT_EQ(hex(relation.SerializeAsString()), "0a 01 72 12 03 0a 01 61");

    combinefiles index;
    index.add_files()->set_value("a.png");
    index.add_dirs()->set_value("ui/icons");
    auto* info = index.add_groups()->add_infos();
    info->set_dir(0);
    info->set_start(0);
    info->set_size(3);
    // The group ends in 18 03 alone, which is size, field 3: dir and start were set to 0 and leave
    // no bytes.
    EXPECT_EQ(hex(index.SerializeAsString()),
              "0a 07 0a 05 61 2e 70 6e 67 12 0a 0a 08 75 69 2f 69 63 6f 6e 73 1a 04 0a 02 18 03");

    PB::VersionInfo version;
    version.set_version(5);
    auto* file = version.add_files();
    file->set_origin("o");
    file->set_type(PB::VersionFile::RELATION_FILE);
    file->add_childs("c");
    // 30 02 is field 6 holding the enum value 2; 3a opens field 7, the child name.
    EXPECT_EQ(hex(version.SerializeAsString()), "08 05 12 08 0a 01 6f 30 02 3a 01 63");

    PB::VersionInfo back;
    ASSERT_TRUE(back.ParseFromString(version.SerializeAsString()));
    EXPECT_EQ(back.files(0).childs(0), "c");
}

}  // namespace
