/*
 * Checks the file helpers on real files in the test's own folder. Whole-file calls report failure
 * through their return value, as false, an empty optional or -1, so a test can go on after an
 * expected failure. Later steps build on the files left by earlier ones, so their order within a
 * test matters.
 */
#include <gtest/gtest.h>

#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {
class FsFileTest : public engine::testing::EngineTest {
protected:
    std::string at(const std::string& rel) { return (harness.dir() / rel).string(); }
};
}  // namespace

TEST_F(FsFileTest, StoredPathsLiveBelowTheDataFolder) {
    std::string root = harness.dir().string();
    for (const std::string& p :
         {Application::persistentDataPath(), Application::streamingAssetsPath(), Application::temporaryCachePath()}) {
        // Finding the root at position 0 means that the path begins with it.
        EXPECT_EQ(p.rfind(root, 0), 0u) << p;
        EXPECT_TRUE(File::directoryExists(p)) << p;
    }
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
    engine().paths().setPlatform(RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(Application::platform(), RuntimePlatform::IPhonePlayer);
}

TEST_F(FsFileTest, WholeFileOperationsReportFailure) {
    std::string f = at("a/b/version");
    EXPECT_FALSE(File::writeAllText(f, "x"));  // the folder is missing
    ASSERT_TRUE(File::createDirectory(at("a/b")));
    ASSERT_TRUE(File::writeAllTextWithBom(f, "1.0"));
    // Three bytes of byte order mark and three of text. Reading as text drops the mark, while
    // reading as bytes keeps it.
    EXPECT_EQ(File::length(f), 6);
    EXPECT_EQ(*File::readAllText(f), "1.0");
    EXPECT_EQ(File::readAllBytes(f)->size(), 6u);
    ASSERT_TRUE(File::appendBytes(f, "!!"));
    EXPECT_EQ(*File::readAllText(f), "1.0!!");
    // Atomic replace leaves no temporary file beside the target.
    ASSERT_TRUE(File::writeAllBytes(f, "new"));
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(at("a/b"))) ++entries;
    EXPECT_EQ(entries, 1);

    ASSERT_TRUE(File::move(f, at("a/moved")));
    EXPECT_FALSE(File::exists(f));
    EXPECT_EQ(*File::readAllBytes(at("a/moved")), "new");
    // The source was moved away above, so there's nothing left to move.
    EXPECT_FALSE(File::move(f, at("a/other")));
    EXPECT_TRUE(File::deleteFile(at("a/moved")));
    EXPECT_FALSE(File::deleteFile(at("a/moved")));
    EXPECT_FALSE(File::readAllBytes(at("a/moved")));
    EXPECT_EQ(File::length(at("a/moved")), -1);

    ASSERT_TRUE(File::writeAllBytes(at("empty"), ""));
    // An empty file is a successful read with no bytes, not a failure. The variant on the next
    // line treats it as a failure.
    EXPECT_TRUE(File::readAllBytes(at("empty")));
    EXPECT_FALSE(File::readAllBytesNonEmpty(at("empty")));
}

TEST_F(FsFileTest, LittleEndianLengthAndPositionedWrites) {
    ASSERT_TRUE(File::writeInt64(at("x.tmp"), 0x0102030405060708LL));
    // The lowest byte of the number comes first in the file.
    EXPECT_EQ(File::readAllBytes(at("x.tmp"))->front(), '\x08');
    EXPECT_EQ(*File::readInt64(at("x.tmp")), 0x0102030405060708LL);
    ASSERT_TRUE(File::writeAllBytes(at("short"), "abc"));
    // Three bytes are too few for a 64-bit number.
    EXPECT_FALSE(File::readInt64(at("short")));

    auto s = FileStream::open(at("rec.wav"), FileStream::Mode::Write);
    ASSERT_TRUE(s);
    // Reserves room for a header, writes the data after it, then goes back to fill in the first
    // bytes. The late write replaces bytes and adds none, so the length stays 44 + 4 = 48.
    ASSERT_TRUE(s->write(std::string(44, '\0')));
    ASSERT_TRUE(s->write("data"));
    ASSERT_TRUE(s->seek(0));
    ASSERT_TRUE(s->write("RIFF"));
    EXPECT_EQ(s->length(), 48);
    // Closing comes first, so that the read below sees everything that was written.
    s->close();
    auto bytes = *File::readAllBytes(at("rec.wav"));
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(44), "data");
    // ReadWrite needs an existing file, whereas Write created one above.
    EXPECT_FALSE(FileStream::open(at("nope"), FileStream::Mode::ReadWrite));
}
