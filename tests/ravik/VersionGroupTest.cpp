// A version group's manifest: its bytes, older formats, damage, storage paths, replacement and space recovery.
#include <gtest/gtest.h>

#include "ravik/runtime/ByteBuffer.h"
#include "ravik/version/VersionGroup.h"
#include "ravik/version/VersionUnit.h"
#include "tests/ravik/support/ResourceFixture.h"

namespace ravik::testing {
namespace {

// Works on groups directly, without a server. A test places files under the persistent root, adds
// them to a group, saves with QuitSave, and creates a second group on the same root to see what
// was read back.
class VersionGroupFile : public ResourceFixture {
protected:
    std::string Root() { return (root / "persistent").string(); }
    // `unitDir` needs a separator at both ends: "/01/01/" and "a.r" give <root>/01/01/1_a.r, where
    // 1_ matches the platform of the groups made here. The one-byte default is enough because the
    // tests declare sizes to Add separately.
    std::string Place(const std::string& unitDir, const std::string& name, const std::string& bytes = "x") {
        auto path = Root() + unitDir + "1_" + name;
        WriteText(path, bytes);
        return path;
    }
    std::string ManifestPath() { return Root() + "/pversion/pversion-1"; }
};

TEST_F(VersionGroupFile, TheManifestOfOneEntryIsTheFortySixBytesOfItsFormat) {
    SetLocalMinute(29'000'000);
    auto group = VersionGroup::Create(Root(), 1, 100);
    ASSERT_TRUE(group->Add(1, "a.r", Place("/01/01/", "a.r"), "ab", 10, Global::Encrypt::NONE,
                           Global::RemoteStorage::RESOURCE, 0));
    group->QuitSave();
    // 4 + 4 for version and count, 11 for the folder, 7 for the name, 6 for the digest "ab" and 14
    // for the fixed tail make 46. Numbers are little-endian: 40 81 BA 01 is 0x01BA8140, the minute
    // 29,000,000.
    EXPECT_EQ(Hex(ReadText(ManifestPath())),
              "03 00 00 00 01 00 00 00 07 00 00 00 2F 30 31 2F 30 31 2F 03 00 00 00 61 2E 72 02 00 00 00 61 62 "
              "0A 00 00 00 40 81 BA 01 00 01 00 00 00 00");
    VersionDetail detail;
    // A new group on the same root has only the manifest to go by, so this checks reading as well
    // as writing.
    ASSERT_TRUE(VersionGroup::Create(Root(), 1, 100)->GetDetail(1, "a.r", detail));
    EXPECT_EQ(detail.lastUseTime, 1'740'000'000);
    EXPECT_EQ(detail.path, Root() + "/01/01/1_a.r");
    EXPECT_FALSE(fs::exists(ManifestPath() + ".tmp"));
}

TEST_F(VersionGroupFile, StoragePathsAreTheFirstWindowOfTwoNameCharactersTwice) {
    struct Case {
        std::string dest;
        std::optional<std::string> window;
    };
    // A window is separator, two characters, separator, two characters, separator, with digits and
    // capital letters accepted. "/ab/CD/EF/x" skips the lower-case ab and gives "/CD/EF/";
    // "/0A/01" fails for want of the closing separator. Backslashes are kept as found.
    for (const Case& c : std::vector<Case>{{"/r/0A/01/1_a.r", "/0A/01/"},
                                           {"C:\\r\\0A\\01\\1_a.r", "\\0A\\01\\"},
                                           {"/r/0a/01/1_a.r", std::nullopt},
                                           {"/r/0A/1/1_a.r", std::nullopt},
                                           {"/ab/CD/EF/x", "/CD/EF/"},
                                           {"/0A/01", std::nullopt}})
        EXPECT_EQ(VersionGroup::FindStoragePath(c.dest), c.window) << c.dest;
    auto group = VersionGroup::Create(Root(), 1, 100);
    // There is no window in this path, so no storage path could be recorded for the entry and Add
    // refuses it.
    EXPECT_FALSE(group->Add(1, "a.r", "/nowhere/1_a.r", "m", 1, Global::Encrypt::NONE, Global::RemoteStorage::RESOURCE, 0));
    // A name that is not one plain file-name component never becomes a path.
    EXPECT_FALSE(group->Add(1, "../a.r", Root() + "/01/01/1_../a.r", "m", 1, Global::Encrypt::NONE,
                            Global::RemoteStorage::RESOURCE, 0));
    EXPECT_EQ(group->Count(), 0u);
}

TEST_F(VersionGroupFile, OlderFormatsAreDiscardedWithTheirFiles) {
    auto kept = Place("/01/01/", "old.r");
    std::vector<uint8_t> array(256);
    auto buffer = ByteBuffer::Allocate(std::span<uint8_t>(array));
    // Version 2 puts the name before each record as a key and then repeats it inside; version 3
    // has the record alone. The old layout must still be parsed, or the files it lists could not
    // be found and deleted.
    buffer.WriteUint(2).WriteInt(1).WriteString("old.r");
    buffer.WriteString("/01/01/").WriteString("old.r").WriteString("m").WriteInt(1).WriteInt(5);
    buffer.WriteByte(0).WriteByte(1).WriteInt(0);
    auto written = buffer.Written();
    WriteText(ManifestPath(), std::string(written.begin(), written.end()));
    // Create does the discarding itself: both files are gone without any save.
    auto group = VersionGroup::Create(Root(), 1, 100);
    EXPECT_EQ(group->Count(), 0u);
    EXPECT_FALSE(fs::exists(kept));
    EXPECT_FALSE(fs::exists(ManifestPath()));
}

TEST_F(VersionGroupFile, ADamagedManifestStartsEmptyAndTheNextSaveReplacesIt) {
    auto group = VersionGroup::Create(Root(), 1, 100);
    ASSERT_TRUE(group->Add(1, "a.r", Place("/01/01/", "a.r"), "ab", 10, Global::Encrypt::NONE,
                           Global::RemoteStorage::RESOURCE, 0));
    group->QuitSave();
    const std::string whole = ReadText(ManifestPath());
    // The cuts fall in different fields of the 46 bytes: 6 splits the count, 20 leaves one byte of
    // the name's length, and 45 drops the last byte of the final number.
    for (size_t cut : {size_t(6), size_t(20), whole.size() - 1}) {
        WriteText(ManifestPath(), whole.substr(0, cut));
        EXPECT_EQ(VersionGroup::Create(Root(), 1, 100)->Count(), 0u) << cut;
    }
    std::string hugeCount = whole;
    // Byte 7 is the high byte of the little-endian count, which becomes 0x7F000001, about 2.1
    // billion. It is still positive as a signed number, so a test for negative counts would not
    // catch it.
    hugeCount[7] = 0x7f;
    WriteText(ManifestPath(), hugeCount);
    auto damaged = VersionGroup::Create(Root(), 1, 100);
    EXPECT_EQ(damaged->Count(), 0u);
    EXPECT_TRUE(logs.contains("init version group failed: data is damaged->"));
    ASSERT_TRUE(damaged->Add(1, "b.r", Place("/01/01/", "b.r"), "cd", 3, Global::Encrypt::NONE,
                             Global::RemoteStorage::RESOURCE, 0));
    damaged->QuitSave();
    // One entry and not two: the save wrote b.r alone, and nothing of the damaged manifest was
    // carried over.
    EXPECT_EQ(VersionGroup::Create(Root(), 1, 100)->Count(), 1u);
}

TEST_F(VersionGroupFile, ReplacingAnEntryDeletesTheOldFileElsewhere) {
    auto group = VersionGroup::Create(Root(), 1, 100);
    auto first = Place("/01/01/", "a.r");
    auto second = Place("/01/02/", "a.r");
    ASSERT_TRUE(group->Add(1, "a.r", first, "1", 1, Global::Encrypt::NONE, Global::RemoteStorage::RESOURCE, 0));
    // Same platform and name, so this replaces the entry. Without deleting the first file, no
    // entry would refer to it any more and recovery could not reach it.
    ASSERT_TRUE(group->Add(1, "a.r", second, "2", 1, Global::Encrypt::NONE, Global::RemoteStorage::RESOURCE, 0));
    EXPECT_EQ(group->Count(), 1u);
    EXPECT_FALSE(fs::exists(first));
    EXPECT_TRUE(fs::exists(second));
}

TEST_F(VersionGroupFile, AnEntryDeletesOnlyAFileInsideTheRoot) {
    // A storage path read from a manifest can hold anything.
    const auto outside = root / "1_victim";
    WriteText(outside, "keep");
    // Also creates the 01 folder, which has to exist for "/01/../../" to resolve on disk; without
    // it that case would prove nothing.
    auto inside = Place("/01/01/", "victim");
    for (const char* storagePath : {"/../", "/01/../../", "/01/01/"}) {
        VersionUnit unit(Root(), 1);
        // Set directly, past the checks in Add. Both "/../" and "/01/../../" lead from the
        // persistent root to its parent, where 1_victim lies.
        unit.storagePath = storagePath;
        unit.originName = "victim";
        unit.Destroy();
    }
    EXPECT_TRUE(fs::exists(outside));
    // The third path is an ordinary one and its file does go, so Destroy is not simply refusing
    // everything.
    EXPECT_FALSE(fs::exists(inside));
}

TEST_F(VersionGroupFile, TheCheckIntervalRunsOnTheMonotonicClock) {
    SetLocalMinute(29'000'000);
    VersionUnit unit(Root(), 1);
    EXPECT_TRUE(unit.NeedUpdate()) << "never checked";
    unit.BeginCheckUpdate();
    EXPECT_FALSE(unit.NeedUpdate());
    SetLocalMinute(29'000'000 + 60);  // the wall clock jumps an hour (a zone or summer-time change)
    EXPECT_FALSE(unit.NeedUpdate());
    SetLocalMinute(29'000'000 - 60);
    // The wall clock now reads an hour before the check began, yet 121 s of monotonic time have
    // passed. An interval measured on the wall clock would still be waiting.
    AdvanceReal(121);
    EXPECT_TRUE(unit.NeedUpdate());
}

TEST_F(VersionGroupFile, RecoveryDeletesTheOldestUntilEnoughIsFreed) {
    constexpr int32_t MiB = 1048576;
    auto fill = [&](std::shared_ptr<VersionGroup> group, std::vector<int> sizesMiB) {
        std::vector<std::string> paths;
        for (size_t i = 0; i < sizesMiB.size(); ++i) {
            std::string name = "f" + std::to_string(i) + ".r";
            paths.push_back(Place("/01/01/", name));
            // Declares megabytes for one-byte files: the group adds up the sizes it is given, so
            // no large files are needed.
            group->Add(1, name, paths.back(), "m", sizesMiB[i] * MiB, Global::Encrypt::NONE,
                       Global::RemoteStorage::RESOURCE, 0);
            // Use times are stored in whole minutes, so entries added closer together could tie
            // and leave the order of deletion open.
            AdvanceReal(60);  // one minute apart: f0 is the oldest
        }
        return paths;
    };
    {
        auto group = VersionGroup::Create(Root(), 1, 100);
        auto paths = fill(group, {15, 15, 30, 30, 30});  // 120 MiB against 100
        // Without force, recovery acts only above the limit. Deleting f0 leaves 105 MiB, still
        // over 100; deleting f1 leaves 90, and it stops there.
        group->CheckAndRecoverSpaceSize(false, 0);
        EXPECT_FALSE(fs::exists(paths[0]));
        EXPECT_FALSE(fs::exists(paths[1]));
        EXPECT_TRUE(fs::exists(paths[2]));
        EXPECT_EQ(group->GetAllSize(), 90 * int64_t(MiB));
        // The next block uses the same root and file names, so it has to begin with nothing left
        // over.
        group->DeleteAll();
    }
    {
        auto group = VersionGroup::Create(Root(), 1, 100);
        auto paths = fill(group, {20, 30});
        // 50 MiB is under the limit of 100, so an unforced pass deletes nothing.
        group->CheckAndRecoverSpaceSize(false, 0);
        EXPECT_EQ(group->Count(), 2u);
        // Forced, it frees space even under the limit: the oldest entry, f0 with 20 MiB, covers
        // the 10 asked for, so f1 stays.
        group->CheckAndRecoverSpaceSize(true, 10);
        EXPECT_EQ(group->Count(), 1u);
        EXPECT_FALSE(fs::exists(paths[0]));
    }
}

TEST_F(VersionGroupFile, SpaceRecoveryRunsAtMostOncePerMinute) {
    auto place = Place("/01/01/", "a.r");
    // The first call uses up this minute's turn before a group exists, and the other two come too
    // soon for another, so no pass is logged.
    for (int i = 0; i < 3; ++i)
        VersionManager::Add(1, "a.r", place, "m", 1, Global::Encrypt::NONE, Global::RemoteStorage::RESOURCE, 0);
    RunUntil([] { return false; });
    EXPECT_EQ(logs.count("version group begin recover space 2->"), 0u);  // no group yet at the first Add
    AdvanceReal(61);
    VersionManager::Add(1, "a.r", place, "m", 1, Global::Encrypt::NONE, Global::RemoteStorage::RESOURCE, 0);
    AdvanceReal(30);
    // Only 30 s after the last pass, so even a forced request is held back and the count stays at
    // one.
    VersionManager::CheckAndRecoverSpaceSize(true, 10);
    EXPECT_TRUE(RunUntil([&] { return logs.count("version group begin recover space 2->") == 1; }));
    // Reaching a count of one does not rule out a late second pass; these 300 frames give it time
    // to appear.
    RunUntil([] { return false; });
    EXPECT_EQ(logs.count("version group begin recover space 2->"), 1u);
}

}  // namespace
}  // namespace ravik::testing
