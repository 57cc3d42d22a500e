/*
 * Reads files from a folder that stands in for the package, first through the handle functions and
 * then through a stream shared by two threads. The package has to be set before anything is
 * opened, because the prefix of a path is what maps it to the folder. A successful open gives a
 * non-zero handle that must be closed, and both tests end by checking that no handle is left open.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/pkgreader/AndroidUtil.h"
#include "ravik/resource/AndroidAssetFileStream.h"

namespace fs = std::filesystem;

TEST(RuntimePackageReader, ReadsFilesBelowThePackageFolder) {
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    fs::path dir = fs::temp_directory_path() / ("pkg-" + std::to_string(::getpid()));
    fs::create_directories(dir / "assets" / "Android");
    { std::ofstream(dir / "assets" / "Android" / "a.r", std::ios::binary) << "0123456789"; }
    { std::ofstream(dir / "secret.txt") << "x"; }
    engine::AndroidUtil::setPackage((dir / "assets").string(), "jar:file:///app.apk!/assets/");

    int64_t h = engine::android_asset_open("jar:file:///app.apk!/assets/Android/a.r", 1);
    ASSERT_NE(h, 0);
    EXPECT_EQ(engine::android_asset_length(h), 10);
    std::vector<uint8_t> buf(4);
    engine::android_asset_seek(h, 3, 0);
    EXPECT_EQ(engine::android_asset_read(h, buf.data(), 4), 4);
    EXPECT_EQ(std::string(buf.begin(), buf.end()), "3456");
    // The position counts from the start of the file. The read before ended at 7, so a relative
    // seek by 8 would land past the end instead of on the last two bytes.
    engine::android_asset_seek(h, 8, 0);
    EXPECT_EQ(engine::android_asset_read(h, buf.data(), 4), 2);  // short read at the end
    engine::android_asset_close(h);
    // A closed handle is still answered, with -1 for a read and 0 for the length.
    EXPECT_EQ(engine::android_asset_read(h, buf.data(), 4), -1);
    EXPECT_EQ(engine::android_asset_length(h), 0);

    // The second path names a file that exists beside the package folder, so the 0 comes from
    // refusing to leave the folder. The last two name folders, which cannot be opened as files.
    for (const char* bad : {"jar:file:///app.apk!/assets/missing.r", "jar:file:///app.apk!/assets/../secret.txt",
                            "jar:file:///app.apk!/assets/Android", "jar:file:///app.apk!/assets/"})
        EXPECT_EQ(engine::android_asset_open(bad, 1), 0) << bad;
    EXPECT_EQ(engine::AndroidUtil::openCount(), 0);
    fs::remove_all(dir);
}

// Pack files are read from the loading threads at once: each read gets its own slice, never another's.
TEST(RuntimePackageReader, OneStreamServesReadsFromSeveralThreads) {
    fs::path dir = fs::temp_directory_path() / ("pkg-threads-" + std::to_string(::getpid()));
    fs::create_directories(dir / "assets");
    std::string bytes;
    // The letters repeat every 26 bytes. Offset 0 starts at a and offset 1000 at m (1000 % 26 =
    // 12), so a slice read at the other thread's offset cannot pass as the right one.
    for (int i = 0; i < 4096; ++i) bytes += char('a' + i % 26);
    { std::ofstream(dir / "assets" / "pack", std::ios::binary) << bytes; }
    engine::AndroidUtil::setPackage((dir / "assets").string(), "jar:file:///app.apk!/assets/");
    ravik::AndroidAssetFileStream stream;
    ASSERT_TRUE(stream.Open("jar:file:///app.apk!/assets/pack"));
    std::atomic<int> wrong{0};
    auto reader = [&](int64_t offset) {
        // Each thread fills its own buffer; the stream is what they share, so a mismatch points to
        // the stream's position handling.
        std::vector<uint8_t> buf(64);
        for (int i = 0; i < 20000; ++i) {
            if (stream.Read(buf.data(), offset, 64) != 64 ||
                std::string(buf.begin(), buf.end()) != bytes.substr(size_t(offset), 64))
                ++wrong;
        }
    };
    std::thread a(reader, 0), b(reader, 1000);
    // Both readers must finish before Close, since they use the stream by reference.
    a.join();
    b.join();
    EXPECT_EQ(wrong.load(), 0);
    stream.Close();
    EXPECT_EQ(engine::AndroidUtil::openCount(), 0);
    fs::remove_all(dir);
}
