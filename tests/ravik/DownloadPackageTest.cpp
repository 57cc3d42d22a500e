// Download packages against a loopback resource server: each file ends once and is reported under the request's
// own platform and name, stored files are registered before they are reported, and the batch ends once.
#include <gtest/gtest.h>

#include "ravik/download/DirectlyDownloadPackage.h"
#include "ravik/download/DownloadPackage.h"
#include "tests/ravik/support/DiskSpy.h"
#include "tests/ravik/support/ResourceFixture.h"

namespace ravik::testing {
namespace {

// What a package reported, in the order it came (callbacks arrive on the transport's threads).
struct Reports {
    // Guards the four containers below. Add, Clear and Overs take it themselves, so a caller must
    // not hold it. The tests read the containers without it, but only once the batch has reported
    // its end.
    std::mutex mutex;
    std::vector<std::string> every, errors, overs;
    std::vector<std::pair<int32_t, int32_t>> progress;

    void Add(std::vector<std::string>& to, std::string text) {
        std::lock_guard lock(mutex);
        to.push_back(std::move(text));
    }
    // Needed between two batches in one test. WaitOver only asks whether an end was reported, so
    // an entry left from the first batch would make it return before the second one is done.
    void Clear() {
        std::lock_guard lock(mutex);
        every.clear(), errors.clear(), overs.clear(), progress.clear();
    }
    size_t Overs() {
        std::lock_guard lock(mutex);
        return overs.size();
    }
};

class DownloadPackages : public ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        // The server is a member and so already exists when SetUp runs. Requests that name
        // RESOURCE as their storage now go to it.
        Config::SetDomain(Global::RemoteStorage::RESOURCE, DomainGroup{server.Domain()});
    }
    // Publishes a file and the descriptor a checked package asks for first. Serve("a.r", "alpha
    // bytes") puts the body under "a.r" and, under "hv_1_a.r", a JSON text with its MD5, size 11
    // and platform 1. The body goes through a scratch file because the hash is computed from a
    // path. The JSON is joined without escaping, so names must not contain quotes or backslashes.
    void Serve(const std::string& name, const std::string& body) {
        WriteText(root / "scratch", body);
        const std::string md5 = DownloadTransport::FileMd5((root / "scratch").string()).value();
        server.Put(name, body);
        server.Put("hv_1_" + name, R"({"srcName":")" + name + R"(","destName":")" + name + R"(","md5":")" + md5 +
                                       R"(","size":)" + std::to_string(body.size()) +
                                       R"(,"platform":1,"encryptType":0,"type":0})");
    }
    // Turns the callbacks into strings that can be compared whole: an ended file becomes
    // "ok:1:1:a.r", that is result, index, platform and name. The batch parameter has to be a
    // std::string, since the end callback casts it back to exactly that type and a char pointer
    // would make the cast throw.
    void Begin(DownloadPackage& package) {
        package.BeginDownload(
            [this](int32_t cur, int32_t total, int32_t, int32_t, int32_t, const Param&) {
                std::lock_guard lock(reports.mutex);
                reports.progress.emplace_back(cur, total);
            },
            [this](const Param& p) { reports.Add(reports.overs, std::any_cast<std::string>(p)); },
            std::string("batch"),
            [this](int64_t platform, const std::string& name, const std::string& error) {
                reports.Add(reports.errors, std::to_string(platform) + ":" + name + ":" + error);
            },
            [this](bool ok, int32_t index, int64_t platform, const std::string& name) {
                reports.Add(reports.every, std::string(ok ? "ok" : "fail") + ":" + std::to_string(index) + ":" +
                                               std::to_string(platform) + ":" + name);
            });
    }
    // Returns false if no end came before RunUntil gave up. The tests assert on it, because the
    // lists may still be changing before the end.
    bool WaitOver() {
        bool over = RunUntil([&] { return reports.Overs() > 0; });
        Frame(0.0);  // a second over would have come with the last file's end
        return over;
    }
    // Looks the file up as the version manager records it, not on disk. No group and no entry for
    // platform 1 both give an empty result.
    std::optional<VersionDetail> Stored(const std::string& name) {
        auto group = VersionManager::GetGroup(StorageManager::StorageCategory::PERSISTANT, 1);
        VersionDetail detail;
        if (!group || !group->GetDetail(1, name, detail)) return std::nullopt;
        return detail;
    }
    // Files may end in different orders from run to run, so lists with more than one entry are
    // sorted before they are compared.
    static std::vector<std::string> Sorted(std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    }

    ResourceServer server;
    Reports reports;
};

TEST_F(DownloadPackages, ACheckedBatchFetchesWhatTheServerHasAndReportsTheRestUnderItsOwnName) {
    Serve("a.r", "alpha bytes");
    auto package = DownloadPackage::Create();
    // Reset after Serve has written its scratch file, so the events examined later come from the
    // package's own writes.
    disk_spy::state().Reset();
    // The second "a.r" has the same platform and name as the first, so it is logged and dropped.
    // The batch total is therefore 2, not 3.
    for (const char* name : {"missing.r", "a.r", "a.r"})
        package->AutoAdd(1, name, Global::RemoteStorage::RESOURCE, 0, Global::Priority::ONE, -1);
    EXPECT_TRUE(logs.contains("download package duplicate add->1, a.r"));
    Begin(*package);
    ASSERT_TRUE(WaitOver());

    // Files are numbered in name order: a.r 1, missing.r 2.
    EXPECT_EQ(Sorted(reports.every), (std::vector<std::string>{"fail:-1:1:missing.r", "ok:1:1:a.r"}));
    EXPECT_EQ(reports.errors,
              (std::vector<std::string>{"1:missing.r:download package download file is not exist->1, missing.r"}));
    EXPECT_EQ(reports.overs, (std::vector<std::string>{"batch"}));
    // One of the two files arrives, so a progress report can only be 1 of 2. The failed file takes
    // no step but still counts in the total.
    for (auto [cur, total] : reports.progress) EXPECT_EQ(std::make_pair(cur, total), std::make_pair(1, 2));
    auto stored = Stored("a.r");
    ASSERT_TRUE(stored);
    EXPECT_EQ(ReadText(stored->path), "alpha bytes");
    auto events = disk_spy::state().Events();
    // The data has to reach the disk under the temporary name before the rename. In the other
    // order a power cut could leave the final name on incomplete content. The flushed size of 11
    // is the whole of "alpha bytes", so nothing was written after the flush.
    const auto* flush = disk_spy::state().FlushBeforeRename(events, stored->path + ".temp", stored->path);
    ASSERT_TRUE(flush) << "renamed into place unflushed";
    EXPECT_EQ(flush->size, 11);
    EXPECT_EQ(server.Hits("a.r"), 1);
    EXPECT_EQ(server.Hits("missing.r"), 0) << "no fetch without a descriptor";
}

TEST_F(DownloadPackages, AnEmptyBatchEndsAtOnce) {
    auto package = DownloadPackage::Create();
    package->AutoAdd(1, "", Global::RemoteStorage::RESOURCE, 0, Global::Priority::ONE, -1);
    // The lists are read right after this call with no waiting, so the end has to be reported from
    // inside BeginDownload. With an empty name as its only request the batch holds no file whose
    // end could trigger it later.
    Begin(*package);
    EXPECT_EQ(reports.overs, (std::vector<std::string>{"batch"}));
    EXPECT_TRUE(reports.every.empty());
    EXPECT_EQ(server.TotalHits(), 0);
}

TEST_F(DownloadPackages, AFileThatCannotBeStoredOrRegisteredEndsAsAFailure) {
    // A name that is not one plain file name never reaches a path, even when the server describes it.
    Serve("../evil.r", "outside");
    // The server does have a descriptor for this name, so the failure comes from the name check
    // and not from a missing file. Zero hits on the body show that the check runs before the
    // fetch.
    auto unsafe = DownloadPackage::Create();
    unsafe->AutoAdd(1, "../evil.r", Global::RemoteStorage::RESOURCE, 0, Global::Priority::ONE, -1);
    Begin(*unsafe);
    ASSERT_TRUE(WaitOver());
    EXPECT_EQ(reports.every, (std::vector<std::string>{"fail:-1:1:../evil.r"}));
    EXPECT_EQ(reports.errors, (std::vector<std::string>{"1:../evil.r:download package invalid file name->../evil.r"}));
    EXPECT_EQ(server.Hits("../evil.r"), 0);
    EXPECT_FALSE(fs::exists(root / "persistent" / "evil.r"));

    // Stored, but the version manager refuses it (no category to record it in): not usable, so not a success.
    reports.Clear();
    Serve("b.r", "beta");
    // Drops the categories, so the download itself can succeed while recording it cannot. A file
    // without a record could not be found later, which is why it has to end as a failure with
    // index -1.
    VersionManager::Reset();
    auto unrecorded = DownloadPackage::Create();
    unrecorded->AutoAdd(1, "b.r", Global::RemoteStorage::RESOURCE, 0, Global::Priority::ONE, -1);
    Begin(*unrecorded);
    ASSERT_TRUE(WaitOver());
    EXPECT_EQ(reports.every, (std::vector<std::string>{"fail:-1:1:b.r"}));
    EXPECT_TRUE(logs.contains("version manager add failed->1^b.r^PERSISTANT"));
}

TEST_F(DownloadPackages, AFileWhoseFlushFailsIsNeitherKeptNorRecorded) {
    Serve("f.r", "lost on a power cut");
    // Makes the flush fail for this one file. The temporary name is the platform, an underscore,
    // the file name and ".temp".
    disk_spy::state().Reset("1_f.r.temp");
    auto package = DownloadPackage::Create();
    package->AutoAdd(1, "f.r", Global::RemoteStorage::RESOURCE, 0, Global::Priority::ONE, -1);
    Begin(*package);
    ASSERT_TRUE(WaitOver());
    disk_spy::state().Reset();
    EXPECT_EQ(reports.every, (std::vector<std::string>{"fail:-1:1:f.r"}));
    // Asserted, not just expected, because the next line indexes the first element.
    ASSERT_EQ(reports.errors.size(), 1u);
    EXPECT_TRUE(reports.errors[0].find("cannot flush") != std::string::npos) << reports.errors[0];
    EXPECT_FALSE(Stored("f.r"));
    // The prefix covers both the final name "1_f.r" and the temporary "1_f.r.temp", so a leftover
    // of either kind is found.
    for (const auto& file : fs::recursive_directory_iterator(root / "persistent"))
        EXPECT_FALSE(file.path().filename().string().starts_with("1_f.r")) << file.path();
}

TEST_F(DownloadPackages, ADirectBatchSkipsTheCheckAndReportsOnlyWhatArrived) {
    // Put alone is enough here: a direct batch asks for no descriptor, which the zero hits on the
    // two "hv_1_" names confirm below.
    server.Put("d.r", "direct");
    auto package = DirectlyDownloadPackage::Create();
    for (const char* name : {"d.r", "gone.r", "d.r"})
        package->AutoAdd(1, name, Global::RemoteStorage::RESOURCE, 0, Global::Priority::TWO, -1);
    EXPECT_TRUE(logs.contains("directly download package duplicate add->1^d.r"));
    package->BeginDownload(
        [&](int32_t cur, int32_t total, int32_t, int32_t, int32_t) {
            std::lock_guard lock(reports.mutex);
            reports.progress.emplace_back(cur, total);
        },
        [this](const Param& p) { reports.Add(reports.overs, std::any_cast<std::string>(p)); }, std::string("direct"),
        [this](int64_t platform, const std::string& name, const std::string&) {
            reports.Add(reports.errors, std::to_string(platform) + ":" + name);
        },
        [this](int64_t platform, const std::string& name) {
            // This callback carries no success flag. A file that fails goes to the error callback
            // only, so "gone.r" must not appear in this list.
            reports.Add(reports.every, std::to_string(platform) + ":" + name);
        });
    ASSERT_TRUE(WaitOver());
    EXPECT_EQ(reports.every, (std::vector<std::string>{"1:d.r"}));
    EXPECT_EQ(reports.errors, (std::vector<std::string>{"1:gone.r"}));
    EXPECT_EQ(reports.overs, (std::vector<std::string>{"direct"}));
    for (auto [cur, total] : reports.progress) EXPECT_EQ(total, 2);
    EXPECT_EQ(server.Hits("hv_1_d.r") + server.Hits("hv_1_gone.r"), 0);
    auto stored = Stored("d.r");
    ASSERT_TRUE(stored);
    EXPECT_EQ(ReadText(stored->path), "direct");
    EXPECT_FALSE(Stored("gone.r"));
}

}  // namespace
}  // namespace ravik::testing
