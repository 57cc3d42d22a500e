// Whole-file reads, streams and reads by name through the two platform loaders.
#include <gtest/gtest.h>

#include "engine/pkgreader/AndroidUtil.h"
#include "ravik/resource/AndroidAssetFileStream.h"
#include "ravik/resource/AndroidResourceLoader.h"
#include "tests/ravik/support/ResourceFixture.h"

namespace ravik::testing {
namespace {

std::string Text(const MaybeBytes& bytes) { return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>"; }

class ResourceLoading : public ResourceFixture {};

TEST_F(ResourceLoading, PackagePathsGoToTheNativeReaderAndOtherPathsToFiles) {
    // The prefix alone does not make a package path: "jar" is false and "jarx" is true, so
    // something has to follow the three letters. They also have to stand at the very start, which
    // "/data/jar" shows.
    for (auto [path, package] : std::initializer_list<std::pair<const char*, bool>>{
             {"jar", false}, {"jarx", true}, {"jar:file:///a.apk!/assets/x", true}, {"/data/jar", false}, {"ja", false}})
        EXPECT_EQ(AndroidResourceLoader::IsPackagePath(path), package) << path;

    WriteText(root / "pkg" / "Android" / "a.r", "packaged");
    WriteText(root / "plain.txt", "plain");
    WriteText(root / "empty.txt", "");
    WriteText(root / "pkg" / "empty.r", "");
    engine::AndroidUtil::setPackage((root / "pkg").string(), "jar:file:///app.apk!/assets/");
    AndroidResourceLoader loader;
    EXPECT_EQ(Text(loader.SyncReadBytes("jar:file:///app.apk!/assets/Android/a.r")), "packaged");
    EXPECT_EQ(Text(loader.SyncReadBytes((root / "plain.txt").string())), "plain");
    // An empty file gives none, not an empty array, on every path kind.
    EXPECT_EQ(Text(loader.SyncReadBytes((root / "empty.txt").string())), "<none>");
    EXPECT_EQ(Text(loader.SyncReadBytes("jar:file:///app.apk!/assets/empty.r")), "<none>");
    EXPECT_EQ(Text(loader.SyncReadBytes("jar:file:///app.apk!/assets/missing.r")), "<none>");
    EXPECT_EQ(Text(ResourceManager::SyncReadBytesByPath((root / "missing").string())), "<none>");
    // The reads of empty and missing package files must give back their handles too, not just the
    // one that found data.
    EXPECT_EQ(engine::AndroidUtil::openCount(), 0);
}

TEST_F(ResourceLoading, PackageStreamsAlwaysReadAtTheOffsetGiven) {
    WriteText(root / "pkg" / "s.r", "0123456789");
    engine::AndroidUtil::setPackage((root / "pkg").string(), "jar:");
    AndroidAssetFileStream stream;
    uint8_t buf[4] = {};
    // Before Open and after Close, Read answers with the NotOpen status instead of a byte count,
    // so a caller has to test for it before using the result as a length.
    EXPECT_EQ(stream.Read(buf, 0, 4), IResourceFileStream::NotOpen);
    ASSERT_TRUE(stream.Open("jar:s.r"));
    EXPECT_EQ(stream.Length(), 10);
    EXPECT_EQ(stream.Read(buf, 0, 4), 4);
    EXPECT_EQ(std::string(buf, buf + 4), "0123");
    EXPECT_EQ(stream.Read(buf, 0, 4), 4);  // offset 0 again reads from the start
    EXPECT_EQ(std::string(buf, buf + 4), "0123");
    // Ten bytes less offset 8 leaves two: a read across the end is short and reports what it got.
    EXPECT_EQ(stream.Read(buf, 8, 4), 2);
    stream.Close();
    EXPECT_EQ(stream.Read(buf, 0, 4), IResourceFileStream::NotOpen);
}

TEST_F(ResourceLoading, ReadsByNameReportMissesOnlyWhenAsked) {
    WriteText(root / "persistent" / "01" / "01" / "1_n.r", "named");
    // The by-name read of "n.r" below depends on this entry, which ties platform 1 and the name to
    // the file's path.
    ASSERT_TRUE(VersionManager::Add(1, "n.r", (root / "persistent" / "01" / "01" / "1_n.r").string(), "m", 5,
                                    Global::Encrypt::NONE, Global::RemoteStorage::RESOURCE, 0));
    std::mutex mutex;
    std::vector<std::string> got;
    // The lock guards `got` between this callback and the polling predicate. The any_cast needs a
    // param that holds exactly a std::string, which is why the calls below wrap their literals; a
    // bare "hit" would be stored as const char* and the cast would throw.
    auto record = [&](MaybeBytes bytes, const Param& param) {
        std::lock_guard lock(mutex);
        got.push_back(std::any_cast<std::string>(param) + "=" + Text(bytes));
    };
    ResourceManager::AsyncReadBytesByName(1, "n.r", Global::RemoteStorage::RESOURCE, 0, record, std::string("hit"), false);
    // An empty name gets no callback even with the last argument true, so "empty" must not turn up
    // in `got`.
    ResourceManager::AsyncReadBytesByName(1, "", Global::RemoteStorage::RESOURCE, 0, record, std::string("empty"), true);
    // No domain is set, so the fetch of an unknown name fails: reported only with cb_whatever.
    ResourceManager::AsyncReadBytesByNameDirectly(1, "nope.r", Global::RemoteStorage::RESOURCE, 0, record,
                                                  std::string("quiet"), false);
    ResourceManager::AsyncReadBytesByNameDirectly(1, "nope2.r", Global::RemoteStorage::RESOURCE, 0, record,
                                                  std::string("told"), true);
    EXPECT_TRUE(RunUntil([&] {
        std::lock_guard lock(mutex);
        return got.size() == 2;
    }));
    // This predicate never holds, so the call just leaves time for a callback that should not
    // come. Without it, a late "quiet" or "empty" answer could slip past the comparison.
    RunUntil([] { return false; });
    // The two answers may arrive in either order; sorting makes the comparison independent of it.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"hit=named", "told=<none>"}));
}

// A plain TEST, so no fixture sets up a manager first. The static reads must then give nothing and
// a null stream, even for a path that normally exists on Linux.
TEST(ResourceManagerUnready, DoesNothingBeforeRegistration) {
    EXPECT_EQ(ResourceManager::Instance(), nullptr);
    EXPECT_FALSE(ResourceManager::SyncReadBytesByPath("/etc/hostname"));
    EXPECT_EQ(ResourceManager::LoadFileStreamByPath("/etc/hostname"), nullptr);
}

}  // namespace
}  // namespace ravik::testing
