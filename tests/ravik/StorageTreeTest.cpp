// Places handed out by the storage tree, its names, and its index saved and read back.
#include <gtest/gtest.h>

#include "ravik/storage/NameGenerate.h"
#include "tests/ravik/support/ResourceFixture.h"

namespace ravik::testing {
namespace {

class StorageTree : public ResourceFixture {
protected:
    std::shared_ptr<StorageRoot> Root() { return StorageManager::GetStorageRoot(StorageManager::StorageCategory::TEMP); }
    std::string Rel(const std::optional<std::string>& path) {
        std::string base = (root / "temp").string();
        return path ? path->substr(base.size()) : "<none>";
    }
};

TEST_F(StorageTree, NamesRunFrom01ToZZAndThenFail) {
    NameGenerate generator;
    std::vector<std::string> names;
    while (auto name = generator.GenerateToString()) names.push_back(*name);
    // Two characters out of 36 give 36 * 36 = 1296 names, less "00", which is never handed out.
    ASSERT_EQ(names.size(), 1295u);
    EXPECT_EQ(names.front(), "01");
    // The places where a digit turns into a letter or the second character carries into the first.
    for (auto [before, after] : std::initializer_list<std::pair<const char*, const char*>>{
             {"09", "0A"}, {"0Z", "10"}, {"Z9", "ZA"}}) {
        auto it = std::find(names.begin(), names.end(), before);
        ASSERT_NE(it, names.end());
        EXPECT_EQ(*(it + 1), after);
    }
    EXPECT_EQ(names.back(), "ZZ");
    EXPECT_TRUE(generator.IsFull());
    EXPECT_TRUE(logs.contains("name generate name failed->91^48"));
}

TEST_F(StorageTree, UnitsTakeAThousandAndTwentyFourFilesEach) {
    auto storage = Root();
    EXPECT_EQ(Rel(storage->GeneratePath()), "/01/01/");
    // Together with the call above this makes 1024 paths, so the next one is the first in unit 02.
    for (int i = 2; i <= 1024; ++i) storage->GeneratePath();
    EXPECT_EQ(Rel(storage->GeneratePath()), "/01/02/");
    EXPECT_EQ(StorageManager::GetPlatformStorageCategory(99), StorageManager::StorageCategory::TEMP);
}

TEST_F(StorageTree, OneSaveTimerWritesEveryChangeAndARestartGoesOn) {
    auto storage = Root();
    storage->GeneratePath();
    AdvanceSeconds(2);
    // This change must not start the wait anew: the file is still missing at 4 s but exists at 6
    // s, counted from the first change.
    storage->GeneratePath();  // while the timer runs
    AdvanceSeconds(2);
    EXPECT_FALSE(fs::exists(root / "temp" / "storage.d"));
    AdvanceSeconds(2);
    std::string index = ReadText(root / "temp" / "storage.d");
    // The count is stored low byte first, so 02 00 is 2.
    EXPECT_EQ(Hex(index.substr(index.size() - 2)), "02 00");  // the unit's count covers both paths
    EXPECT_FALSE(storage->IsDirty());
    auto before = fs::last_write_time(root / "temp" / "storage.d");
    storage->QuitSave();  // nothing changed: nothing written
    EXPECT_EQ(fs::last_write_time(root / "temp" / "storage.d"), before);

    Stop();
    Start();
    // The restarted tree still gives unit 01, with 2 of its 1024 places used before this call.
    EXPECT_EQ(Rel(Root()->GeneratePath()), "/01/01/");
    Root()->QuitSave();
    // Only the count changed, so the file keeps its length and the last two bytes, five characters
    // in hex, start at the same place.
    EXPECT_EQ(Hex(ReadText(root / "temp" / "storage.d")).substr(Hex(index).size() - 5), "03 00");
}

TEST_F(StorageTree, ADamagedIndexStartsAnEmptyTree) {
    Stop();
    // The length is given because the text contains zero bytes, and the string would otherwise end
    // at the first one. The tree is stopped before the file is replaced, so that Start reads this
    // content.
    WriteText(root / "temp" / "storage.d", std::string("\x01\x00\x00\x00\x30\x31\xff\xff\xff\x7f", 10));
    Start();
    EXPECT_EQ(Rel(Root()->GeneratePath()), "/01/01/");
    EXPECT_TRUE(logs.contains("storage root load failed->"));
}

}  // namespace
}  // namespace ravik::testing
