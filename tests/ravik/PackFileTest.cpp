// Pack files written here with the generated index classes are read back through the resource manager.
#include <gtest/gtest.h>

#include "ravik/proto/combine.pb.h"
#include "ravik/resource/CombineFile.h"
#include "ravik/resource/CombineFileManager.h"
#include "tests/ravik/support/ResourceFixture.h"

namespace ravik::testing {
namespace {

// Builds pack files in memory, writes them to disk and reads entries back through the resource
// manager, comparing bytes and log lines. The builder takes a list of these entries and produces a
// four-byte index length, the serialized index and the data. From there the tests cover how an
// entry is chosen when several share a file name, what damaged or shortened packs give, and when
// the open file is closed. Packs are cached by path, so a test that wants a new index uses a new
// file name or restarts the runtime.
struct PackEntry {
    std::string dir;
    std::string name;
    std::string bytes;
    bool encrypt = false;
};

// Header (index length), index, data area; entries grouped by file name in order of first appearance.
std::string BuildPack(const std::vector<PackEntry>& entries) {
    combinefiles index;
    std::string data;
    std::map<std::string, int> dirIndex, nameIndex;
    for (const auto& e : entries) {
        // A directory is stored once and entries refer to it by its position in the list, so the
        // position is taken before the directory is added.
        if (!dirIndex.count(e.dir)) {
            dirIndex[e.dir] = index.dirs_size();
            index.add_dirs()->set_value(e.dir);
        }
        if (!nameIndex.count(e.name)) {
            nameIndex[e.name] = index.files_size();
            index.add_files()->set_value(e.name);
            // Files and groups are matched by position: group i holds the entries of file i. They
            // must therefore be added together.
            index.add_groups();
        }
        auto* info = index.mutable_groups(nameIndex[e.name])->add_infos();
        info->set_dir(dirIndex[e.dir]);
        // The start counts from the beginning of the data area, not of the file, because the index
        // length is not known yet. Two entries of 3 and 4 bytes start at 0 and 3.
        info->set_start(int(data.size()));
        info->set_size(int(e.bytes.size()));
        info->set_encrypt(e.encrypt);
        data += e.bytes;
    }
    std::string body = index.SerializeAsString();
    uint32_t n = uint32_t(body.size());
    // The length goes out lowest byte first, so 300 becomes 44, 1, 0, 0. The braces make a string
    // of exactly four characters, zero bytes included.
    std::string header{char(n), char(n >> 8), char(n >> 16), char(n >> 24)};
    return header + body + data;
}

// Descriptors of this process that are open on path.
int OpenCount(const std::string& path) {
    // Follows the links in the process's descriptor directory and compares whole paths, so the
    // path must be absolute and free of symbolic links. A link that cannot be read is skipped.
    int count = 0;
    std::error_code ec;
    for (const auto& fd : fs::directory_iterator("/proc/self/fd", ec)) {
        auto target = fs::read_symlink(fd.path(), ec);
        if (!ec && target == fs::path(path)) ++count;
    }
    return count;
}

class PackFile : public ResourceFixture {
protected:
    std::string WritePack(const std::string& file, const std::string& bytes) {
        auto path = (root / file).string();
        WriteText(path, bytes);
        return path;
    }
    std::string Read(const std::string& pack, const std::string& name) {
        auto bytes = ResourceManager::_SyncReadBytesByPath(name, Global::FileType::COMBINE_FILE, pack);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
    }
};

TEST_F(PackFile, EntriesAreReadAtTheirOffsetsAndChosenByDirectory) {
    auto pack = WritePack("p.pack", BuildPack({{"ui/icons", "a.png", "ABC"},
                                               {"z", "only.png", "ONLY"},
                                               {"a/b", "c.png", "deep"},
                                               {"b", "c.png", "shallow"},
                                               {"", "c.png", "bare"},
                                               {"x", "empty.bin", ""}}));
    struct Case {
        const char* request;
        const char* bytes;
    };
    // "only.png" is stored under "z" but found through "x/y": a name with a single entry is taken
    // whatever the directory. "c.png" has three entries, so there the directory decides.
    for (const Case& c : std::initializer_list<Case>{{"ui/icons/a.png", "ABC"},
                                                      {"x/y/only.png", "ONLY"},
                                                      {"b/c.png", "shallow"},
                                                      {"a/b/c.png", "deep"},
                                                      {"c.png", "bare"},
                                                      {"empty.bin", "<none>"},
                                                      {"nothing.png", "<none>"}})
        EXPECT_EQ(Read(pack, c.request), c.bytes) << c.request;

    auto file = CombineFileManager::GetInstance().GetCombineFileByPath(pack);
    EXPECT_EQ(file, CombineFileManager::GetInstance().GetCombineFileByPath(pack));
    int32_t offset = 0, size = 0;
    // Starts as true so that the later check for false shows the call wrote it.
    bool encrypt = true;
    file->GetFileDetail("ui/icons/a.png", offset, size, encrypt);
    std::string raw = ReadText(pack);
    // The offset reported here is absolute: the stored start plus the header and index before the
    // data area. It can be applied directly to the raw file.
    EXPECT_EQ(raw.substr(size_t(offset), size_t(size)), "ABC");
    file->GetFileDetail("nothing.png", offset, size, encrypt);
    EXPECT_EQ(std::tie(offset, size, encrypt), std::make_tuple(-1, 0, false));
    file->GetFileDetail("x/empty.bin", offset, size, encrypt);
    // An empty entry still has a position, which sets it apart from a missing one with its offset
    // of -1.
    EXPECT_GT(offset, 0);
}

TEST_F(PackFile, DirectoryScoresFollowTheLengthRatioThenTheSharedCharacters) {
    struct Case {
        const char* entryDir;
        bool match;
        float score;
    };
    // The expected score is the shared characters over the request's 8, plus 100 times the shorter
    // length over the longer. "icons" gives 5/8 + 100 * 5/8 = 63.125. "./icons" also counts 5
    // shared but has length 7, giving 0.625 + 87.5. With a backslash 7 of 8 characters agree at
    // equal length, giving 100.875.
    for (const Case& c : std::initializer_list<Case>{{"ui/icons", true, 101.0f},
                                                      {"res/ui/icons", true, 1.0f + 100.0f * 8 / 12},
                                                      {"icons", true, 0.625f + 62.5f},
                                                      {"./icons", true, 0.625f + 87.5f},
                                                      {"x/icons", false, 0.0f},
                                                      {"ui\\icons", true, 0.875f + 100.0f},
                                                      {"", false, 0.0f}}) {
        // A value no case expects, so a mismatch that left the score untouched would be noticed.
        float score = -1;
        EXPECT_EQ(CombineFile::MatchPath(std::string(c.entryDir), std::string("ui/icons"), score), c.match)
            << c.entryDir;
        EXPECT_FLOAT_EQ(score, c.score) << c.entryDir;
    }
}

TEST_F(PackFile, TiedDirectoriesKeepTheFirstAndLogTheTie) {
    auto pack = WritePack("tie.pack", BuildPack({{"p/q", "t.png", "first"}, {"r/q", "t.png", "second"}}));
    EXPECT_EQ(Read(pack, "s/q/t.png"), "<none>");  // neither matches "s/q"
    // Both directories end in "q" and are three characters long, so both score 1 + 100 * 1/3,
    // about 34.33. The tie goes to the entry listed first.
    EXPECT_EQ(Read(pack, "q/t.png"), "first");
    EXPECT_TRUE(logs.contains("asset error: check is simplar path has same simlar value->p/q^r/q^q^t.png^q/t.png"));
    EXPECT_TRUE(logs.contains("------simlar path count->2"));
    EXPECT_TRUE(logs.contains("------simlar path->1^r/q"));
}

TEST_F(PackFile, DamagedPacksYieldNoEntries) {
    const std::string good = BuildPack({{"d", "a.bin", "0123456789"}});
    std::string duplicate;
    {
        combinefiles index;
        for (const char* name : {"a.bin", "a.bin"}) {
            index.add_files()->set_value(name);
            auto* info = index.add_groups()->add_infos();
            // Start and directory are left unset and read as 0, so both entries mean the first two
            // data bytes, under "d".
            info->set_size(2);
        }
        index.add_dirs()->set_value("d");
        std::string body = index.SerializeAsString();
        // Only the lowest length byte is filled in, which holds as long as the index is shorter
        // than 256 bytes.
        duplicate = std::string{char(body.size()), 0, 0, 0} + body + "xy";
    }
    struct Case {
        const char* what;
        std::string bytes;
        const char* read;
    };
    std::string hugeLength = good;
    // This is the highest length byte. 0x7f keeps the number positive but makes it more than two
    // billion, far beyond the file; 0x80 below sets the sign bit instead.
    hugeLength[3] = 0x7f;
    std::string negative = good;
    negative[3] = char(0x80);
    std::string entryPastEnd = good.substr(0, good.size() - 1);
    // The length of 4 matches the four bytes that follow, so the length check passes and only
    // parsing can fail.
    std::string garbage = std::string{4, 0, 0, 0} + "\xff\xff\xff\xff" + "data";
    for (const Case& c : std::vector<Case>{{"empty file", "", "<none>"},
                                           {"short header", "\x05\x00", "<none>"},
                                           {"index longer than the file", hugeLength, "<none>"},
                                           {"negative index length", negative, "<none>"},
                                           {"index that does not parse", garbage, "<none>"},
                                           {"entry past the data area", entryPastEnd, "<none>"},
                                           {"name listed twice keeps the first", duplicate, "xy"},
                                           {"intact", good, "0123456789"}}) {
        // A new name per case is needed because the manager hands out the same pack object for a
        // path it already knows.
        auto pack = WritePack(std::string("damaged-") + std::to_string(counter()++) + ".pack", c.bytes);
        EXPECT_EQ(Read(pack, "d/a.bin"), c.read) << c.what;
    }
    EXPECT_TRUE(logs.contains("combine file duplicate name->"));
    EXPECT_TRUE(logs.contains("combine file index damaged->"));
}

TEST_F(PackFile, ATruncatedPackReadsNoHalfEntry) {
    auto pack = WritePack("cut.pack", BuildPack({{"d", "a.bin", "first"}, {"d", "b.bin", "second"}}));
    EXPECT_EQ(Read(pack, "d/a.bin"), "first");  // index loaded, pack kept open
    // Takes three of the six bytes of "second". The loaded index still promises six, so the read
    // has to give nothing and not "sec", while the entry before the cut stays readable.
    fs::resize_file(pack, fs::file_size(pack) - 3);
    EXPECT_EQ(Read(pack, "d/b.bin"), "<none>");
    EXPECT_EQ(Read(pack, "d/a.bin"), "first");
}

TEST_F(PackFile, AShutdownClosesEveryPackAndTheNextStartReadsTheFileAnew) {
    auto pack = WritePack("p.pack", BuildPack({{"d", "a.txt", "first"}}));
    EXPECT_EQ(Read(pack, "d/a.txt"), "first");
    EXPECT_EQ(OpenCount(pack), 1) << "entry reads share one open file";

    Stop();
    EXPECT_EQ(OpenCount(pack), 0);
    // The new pack puts 7 bytes before "a.txt", so its start moves from 0 to 7 and its size from 5
    // to 6. An index kept from before the shutdown would read the wrong bytes.
    WritePack("p.pack", BuildPack({{"d", "b.txt", "padding"}, {"d", "a.txt", "second"}}));
    Start();
    EXPECT_EQ(Read(pack, "d/a.txt"), "second");
}

}  // namespace
}  // namespace ravik::testing
