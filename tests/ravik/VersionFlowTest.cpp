// A name looked up end to end: descriptor and file from a loopback server, the stored manifest and storage index,
// a restart served from disk, an update found by the remote check, merged waiters and a missing file.
#include <gtest/gtest.h>

#include "ravik/download/DownloadTransport.h"
#include "ravik/version/VersionGroup.h"
#include "tests/ravik/support/ResourceFixture.h"

namespace ravik::testing {
namespace {

// The digest is taken from a file, so the text goes to `scratch` first. Each call overwrites that
// file, so one path serves a whole test. value() throws if no digest comes back, which fails the
// test at this point.
std::string Md5Of(const std::string& text, const fs::path& scratch) {
    WriteText(scratch, text);
    return DownloadTransport::FileMd5(scratch.string()).value();
}

// Pastes its arguments in unescaped, so a name must hold no quote or backslash. Descriptor("a.r",
// "ab", 10) begins {"srcName":"a.r","destName":"a.r","md5":"ab","size":10.
std::string Descriptor(const std::string& name, const std::string& md5, size_t size) {
    return R"({"srcName":")" + name + R"(","destName":")" + name + R"(","md5":")" + md5 + R"(","size":)" +
           std::to_string(size) + R"(,"platform":1,"encryptType":0,"type":0})";
}

// Joins the resource system to a loopback server. A test publishes files with Serve, asks for them
// with Lookup, moves the clock for delayed work, and reads the server's hit counts to tell a
// network answer from a stored one.
class VersionFlowBase : public ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        // The port is ephemeral, so the domain is known only at run time. The server is a fixture
        // member, already listening before SetUp begins.
        Config::SetDomain(Global::RemoteStorage::RESOURCE, DomainGroup{server.Domain()});
    }
    void Serve(const std::string& name, const std::string& body) {
        server.Put(name, body);
        // Digest and size come from the body itself, so descriptor and file agree. Calling Serve
        // again for a name replaces both, which is how a test publishes an update.
        server.Put("hv_1_" + name, Descriptor(name, Md5Of(body, root / "scratch"), body.size()));
    }
    // Restart with the group of platform 1 made up front, as the initialisation step does for stored files.
    void Restart() {
        // The manifest is read back by Start, so tests first advance 11 s to let the 10 s delayed
        // save happen.
        Stop();
        Start({1});
    }
    VersionDetail Lookup(const std::string& name) {
        // The callback shares ownership of the result and its mutex. If RunUntil gives up and this
        // function returns, a late answer still writes to live memory.
        auto result = std::make_shared<std::optional<VersionDetail>>();
        auto mutex = std::make_shared<std::mutex>();
        VersionManager::GetDetails(
            1, name,
            [result, mutex](const VersionDetail& d) {
                std::lock_guard lock(*mutex);
                *result = d;
            },
            Global::RemoteStorage::RESOURCE, 0, false);
        // These frames have a dt of zero, so a lookup uses up no game time and the delays a test
        // counts afterwards stay exact.
        EXPECT_TRUE(RunUntil([&] {
            std::lock_guard lock(*mutex);
            return result->has_value();
        }));
        std::lock_guard lock(*mutex);
        // After a time-out this yields a default detail instead of throwing on the empty optional;
        // the EXPECT above has already recorded the failure.
        return result->value_or(VersionDetail{});
    }

    // Destroyed after TearDown, so the server still answers while the resource system shuts down.
    // Its hit counts run on across Restart.
    ResourceServer server;
};

class VersionFlow : public VersionFlowBase {};

TEST_F(VersionFlow, ColdLookupFetchesStoresAndRestartServesFromDisk) {
    SetLocalMinute(29'000'000);
    Serve("a.r", "0123456789");
    VersionDetail hit = Lookup("a.r");
    ASSERT_TRUE(hit.found);
    const fs::path stored = root / "persistent" / "01" / "01" / "1_a.r";
    EXPECT_EQ(hit.path, stored.string());
    EXPECT_EQ(ReadText(stored), "0123456789");
    EXPECT_EQ(hit.size, 10);
    // The time is kept in whole minutes and reported in seconds: 29,000,000 * 60 = 1,740,000,000.
    EXPECT_EQ(hit.lastUseTime, int64_t(29'000'000) * 60);
    EXPECT_EQ(server.Hits("hv_1_a.r"), 1);
    EXPECT_EQ(server.Hits("a.r"), 1);

    // The storage index is written 5 s after the reservation, the manifest 10 s after the add.
    AdvanceSeconds(6);
    EXPECT_EQ(Hex(ReadText(root / "persistent" / "storage.d")),
              "01 00 00 00 30 31 01 00 00 00 30 31 02 00 00 00 30 31 01 00 00 00 02 00 00 00 30 31 01 00");
    EXPECT_FALSE(fs::exists(root / "persistent" / "pversion" / "pversion-1"));
    // 6 + 5 = 11 s since the add, so the 10 s save delay has now passed.
    AdvanceSeconds(5);
    const std::string manifest = ReadText(root / "persistent" / "pversion" / "pversion-1");
    // Version and count, then four strings with 4-byte lengths in front where text is stored: 4 +
    // 7 for the folder, 4 + 3 for the name, 4 + 32 for the digest. The fixed tail is 14 bytes,
    // which makes 76.
    EXPECT_EQ(manifest.size(), 4u + 4 + 11 + 7 + 36 + 4 + 4 + 1 + 1 + 4);
    // The first 26 bytes stop just before the digest, so the digest need not be spelled out here.
    EXPECT_EQ(Hex(manifest.substr(0, 26)), "03 00 00 00 01 00 00 00 07 00 00 00 2F 30 31 2F 30 31 2F 03 00 00 00 61 2E 72");
    EXPECT_EQ(Hex(manifest.substr(manifest.size() - 14)), "0A 00 00 00 40 81 BA 01 00 01 00 00 00 00");

    // Restart: the stored copy answers without the network; the next path goes on in the restored tree.
    Restart();
    // Only requests for the file itself are compared; a stored answer may still lead to a later
    // request for the descriptor.
    int before = server.Hits("a.r");
    VersionDetail again = Lookup("a.r");
    ASSERT_TRUE(again.found);
    EXPECT_EQ(again.path, stored.string());
    EXPECT_EQ(server.Hits("a.r"), before);
    EXPECT_EQ(StorageManager::GetStorageRoot(StorageManager::StorageCategory::PERSISTANT)->GeneratePath(),
              (root / "persistent").string() + "/01/01/");
}

TEST_F(VersionFlow, ChangedMd5DeletesTheCopyAndTheNextLookupFetchesAgain) {
    Serve("a.r", "old");
    ASSERT_TRUE(Lookup("a.r").found);
    AdvanceSeconds(11);
    Restart();
    AdvanceReal(120);  // past the one-minute check interval

    // Unchanged on the server: the check keeps the copy.
    ASSERT_TRUE(Lookup("a.r").found);
    AdvanceSeconds(7);
    // The first hit was the cold lookup; the second is the check set off by the lookup after the
    // restart.
    EXPECT_TRUE(RunUntil([&] { return server.Hits("hv_1_a.r") == 2; }));
    const fs::path stored = root / "persistent" / "01" / "01" / "1_a.r";
    // The server counts a hit when the request arrives, before it answers. The predicate never
    // holds, so all 300 frames run and a wrong deletion has time to show.
    RunUntil([] { return false; }, 0.0);
    EXPECT_TRUE(fs::exists(stored));

    // Changed: the check deletes it, and the next lookup fetches the new one.
    Serve("a.r", "new contents");
    // The stored copy still answers although the server has moved on; the digest is compared by
    // the check that follows.
    ASSERT_TRUE(Lookup("a.r").found);
    AdvanceSeconds(7);
    EXPECT_TRUE(RunUntil([&] { return !fs::exists(stored); }));
    VersionDetail fresh = Lookup("a.r");
    ASSERT_TRUE(fresh.found);
    // Read through the returned path, as the new copy need not land where the old one was.
    EXPECT_EQ(ReadText(fresh.path), "new contents");
}

TEST_F(VersionFlow, WaitersForOneFileShareOneFetchAndAMissingFileAnswersEveryWaiter) {
    Serve("b.r", "bbbb");
    // Keeps the first descriptor request open, so the second lookup for b.r must join a fetch
    // still under way.
    server.Hold("hv_1_b.r");
    std::mutex mutex;
    std::vector<std::string> answers;
    for (const char* who : {"first", "second"})
        VersionManager::GetDetails(
            1, "b.r",
            [&, who](const VersionDetail& d) {
                std::lock_guard lock(mutex);
                answers.push_back(std::string(who) + (d.found ? ":hit" : ":miss"));
            },
            Global::RemoteStorage::RESOURCE, 0, false);
    for (const char* who : {"x", "y"})
        VersionManager::GetDetails(
            1, "missing.r",
            [&, who](const VersionDetail& d) {
                std::lock_guard lock(mutex);
                answers.push_back(std::string(who) + (d.found ? ":hit" : ":miss"));
            },
            Global::RemoteStorage::RESOURCE, 0, false);
    // Two answers while b.r is held can only be those for missing.r, so one stalled fetch does not
    // block another. The wait is far shorter than the server's 10 s limit on a hold.
    EXPECT_TRUE(RunUntil([&] {
        std::lock_guard lock(mutex);
        return answers.size() == 2;
    }));
    server.Release("hv_1_b.r");
    EXPECT_TRUE(RunUntil([&] {
        std::lock_guard lock(mutex);
        return answers.size() == 4;
    }));
    // The hold puts the misses first; within each pair the waiters are answered in the order they
    // asked.
    EXPECT_EQ(answers, (std::vector<std::string>{"x:miss", "y:miss", "first:hit", "second:hit"}));
    EXPECT_EQ(server.Hits("hv_1_b.r"), 1);
    EXPECT_EQ(server.Hits("b.r"), 1);
    // The name was never put on the server, so its descriptor gets a 404. One hit for two waiters
    // means that the failure is shared and not retried.
    EXPECT_EQ(server.Hits("hv_1_missing.r"), 1);
    EXPECT_TRUE(logs.contains("version manager download asset error->1, missing.r"));
}

TEST_F(VersionFlow, FilesShippedInThePackageAreUsedAsTheyAreAndThePackageIsNeverWritten) {
    // The package's folder with its manifest, as the build ships it.
    const fs::path package = root / "package";
    const fs::path shippedFile = package / "01" / "01" / "1_a.r";
    WriteText(shippedFile, "shipped");
    {
        // QuitSave writes the manifest at once, without the 10 s delay. The block ends the group's
        // life before the system starts on the same folder.
        auto build = VersionGroup::Create(package.string(), 1, 100);
        ASSERT_TRUE(build->Add(1, "a.r", shippedFile.string(), Md5Of("shipped", root / "scratch"), 7,
                               Global::Encrypt::NONE, Global::RemoteStorage::RESOURCE, 0));
        build->QuitSave();
    }
    const std::string manifest = ReadText(package / "pversion" / "pversion-1");
    ASSERT_FALSE(manifest.empty());
    // The same contents are on offer remotely, so zero hits later show a choice of the shipped
    // file and not a failed download.
    Serve("a.r", "shipped");
    Stop();
    Start({}, package.string());

    VersionDetail hit = Lookup("a.r");
    ASSERT_TRUE(hit.found);
    EXPECT_EQ(hit.path, shippedFile.string());
    EXPECT_EQ(server.Hits("a.r"), 0) << "a shipped file is not downloaded again";

    // Nothing is added, recovered or saved in the package.
    auto group = VersionManager::GetGroup(StorageManager::StorageCategory::STREAMING_ASSET, 1);
    ASSERT_TRUE(group);
    // The path has a well-formed /01/01/ part, so its shape is not the reason for the refusal.
    EXPECT_FALSE(group->Add(1, "b.r", (package / "01" / "01" / "1_b.r").string(), "m", 1, Global::Encrypt::NONE,
                            Global::RemoteStorage::RESOURCE, 0));
    // A forced recovery asking for 1000, far more than the 7 bytes held, would empty an ordinary
    // group.
    group->CheckAndRecoverSpaceSize(true, 1000);
    VersionManager::QuitSave();
    EXPECT_EQ(ReadText(shippedFile), "shipped");
    EXPECT_EQ(ReadText(package / "pversion" / "pversion-1"), manifest);
    EXPECT_TRUE(Lookup("a.r").found);
    EXPECT_EQ(server.Hits("a.r"), 0);
}

class DirectFetch : public VersionFlowBase {};

TEST_F(DirectFetch, ADirectLookupFetchesWithoutADescriptor) {
    // Only the file is published. A lookup that asked for a descriptor would get a 404 and raise
    // the hit count checked below.
    server.Put("d.r", "direct bytes");
    auto result = std::make_shared<std::optional<VersionDetail>>();
    auto mutex = std::make_shared<std::mutex>();
    VersionManager::GetDetailsDirectly(
        1, "d.r",
        [result, mutex](const VersionDetail& d) {
            std::lock_guard lock(*mutex);
            *result = d;
        },
        Global::RemoteStorage::RESOURCE, 0, true);
    ASSERT_TRUE(RunUntil([&] {
        std::lock_guard lock(*mutex);
        return result->has_value();
    }));
    // Copies the result under the lock and releases it at once, so the rest of the test works on
    // its own constant copy.
    const VersionDetail direct = [&] {
        std::lock_guard lock(*mutex);
        return result->value_or(VersionDetail{});
    }();
    ASSERT_TRUE(direct.found);
    EXPECT_EQ(ReadText(direct.path), "direct bytes");
    EXPECT_EQ(server.Hits("hv_1_d.r"), 0);
    EXPECT_EQ(server.Hits("d.r"), 1);

    // The later remote check against a server that writes its digests in capitals keeps the copy.
    std::string upper = Md5Of("direct bytes", root / "scratch");
    // The cast matters because std::toupper is undefined for negative char values. Digits stay as
    // they are and a to f become capitals, so the check has to compare without regard to case.
    for (auto& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    server.Put("hv_1_d.r", Descriptor("d.r", upper, 12));
    AdvanceSeconds(11);
    Restart();
    AdvanceReal(120);
    ASSERT_TRUE(Lookup("d.r").found);
    AdvanceSeconds(7);
    // The direct lookup made no descriptor request, so the first one comes from the check.
    EXPECT_TRUE(RunUntil([&] { return server.Hits("hv_1_d.r") == 1; }));
    RunUntil([] { return false; }, 0.0);
    EXPECT_TRUE(fs::exists(direct.path));
    // Still the one direct download: the capitals were not taken for a changed file.
    EXPECT_EQ(server.Hits("d.r"), 1);
}

}  // namespace
}  // namespace ravik::testing
