/*
 * Drives the pool's bundle loading end to end against a fake resource server, from the manifest
 * through download, storage and opening to the asset handed to a callback. A typical test adds
 * entries to the server, calls start(), issues loader calls, then lets frames or time pass before
 * checking deliveries, request counts, reference counts and files. Stored bundles lie in dir()
 * under the str2MD5 of their name, next to a "localversion" record. Calling start() again within a
 * test makes a new pool over the same files, which stands for a restart. The last test uses the
 * built-in mode, where assets come from a resources folder and no request is sent.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/bundle/BundleRegistry.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/resources/TextAsset.h"
#include "foundation/behaviours/FixShader.h"
#include "foundation/common/ConfigMgr.h"
#include "foundation/pool/RoleErrorHook.h"
#include "tests/foundation/PoolTestSupport.h"
#include "tests/ravik/support/DiskSpy.h"

using engine::FakeTransport;
using Reply = FakeTransport::Reply;
using namespace pooltest;

namespace {

// Filled in by the callback from into(). An empty text is both the initial state and the result of
// a failed load, so a test for failure has to check calls as well.
struct Delivery {
    int calls = 0;
    std::string name;
    std::string text;  // of a text asset, "" for nothing
};

// The order of the members matters: scope and server are both initialised from fake, so fake has
// to be declared first, and it is destroyed after them.
class PoolBundles : public PoolFixture {
protected:
    std::shared_ptr<FakeTransport> fake = std::make_shared<FakeTransport>();
    engine::WebTransport::Scope scope{fake};
    FakeResourceServer server{*fake, kServer + kEnv};

    // Makes the current entries visible as a manifest, then replaces the pool and waits until it
    // has read that manifest. Tests add or alter entries before this call and set special replies
    // after it. A fatal assertion in here ends only start(), not the test that called it.
    void start(const std::string& buildtime = "t1") {
        server.publish(buildtime);
        newPool().InitPoolManger();
        ASSERT_TRUE(runUntil([&] { return pool().IsManifest(); }, 30));
    }
    // The callback keeps a reference to d, so the Delivery must live until the request has been
    // answered. The text is copied out at once, which keeps it readable after the bundle is
    // unloaded.
    avm::ResCallback<engine::TextAsset> into(Delivery& d) {
        return [&d](const std::string& name, engine::Ref<engine::TextAsset> asset) {
            ++d.calls;
            d.name = name;
            d.text = asset ? std::string(asset->text()) : "";
        };
    }
    // Ten frames are enough here for a request whose reply is not held back. Tests in which
    // transfers fail use advance() instead, to leave time for the retries.
    void settle() { runFrames(10); }
    bool onDisk(const std::string& bundle) { return engine::File::exists(dir() + avm::versionInfoData::str2MD5(bundle)); }
};

TEST_F(PoolBundles, DownloadsEachDependencyOnceRecordsItAndNextRunNeedsNoNetwork) {
    server.addText("mat_body.r");
    server.addText("config_colors.r", {"mat_body.r"});
    server.addText("config_sizes.r", {"mat_body.r"});
    start();
    Delivery a, b;
    pool().LoadConfig("colors", into(a));
    pool().LoadConfig("sizes", into(b));
    settle();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(a.name, "colors");
    EXPECT_EQ(a.text, "text of colors");
    EXPECT_EQ(b.text, "text of sizes");
    EXPECT_EQ(server.fetches("mat_body.r"), 1u) << "a shared dependency is fetched once";
    EXPECT_TRUE(onDisk("mat_body.r"));
    EXPECT_FALSE(engine::File::exists(dir() + avm::versionInfoData::str2MD5("mat_body.r") + ".temp"));
    // One reference for each bundle that depends on it: config_colors.r and config_sizes.r.
    EXPECT_EQ(pool().refCount("mat_body.r"), 2);
    EXPECT_EQ(pool().refCount("config_colors.r"), 2);  // its dependency set and its delivery
    EXPECT_TRUE(log.contains(avm::versionInfoData::str2MD5("config_colors.r") + "下载成功"));
    // The record is read back from disk rather than from the pool, because the file is what the
    // next start has to go by.
    auto local = avm::versionInfoData::parse(*engine::File::readAllText(dir() + "localversion"));
    ASSERT_TRUE(local);
    EXPECT_EQ(local->fileHashCode("config_colors.r"), "1");
    EXPECT_EQ(local->fileMd5("mat_body.r"), avm::versionInfoData::str2MD5("mat_body.r"));

    // Released: unloadRes drops the dependency references, unloadBd the delivery's.
    pool().unloadRes("config_colors.r");
    pool().unloadBd("config_colors.r");
    EXPECT_FALSE(pool().isOpen("config_colors.r"));
    // Only the reference taken for config_colors.r has gone, 2 - 1 = 1. The one for config_sizes.r
    // still keeps the shared bundle open.
    EXPECT_EQ(pool().refCount("mat_body.r"), 1);
    EXPECT_TRUE(log.contains("释放失败..0"));

    // A restart over the same files: opened from disk without a bundle request.
    fake->clearLog();
    // The request log was emptied just before, so the fetch counts below cover this run alone;
    // without that, the first run's downloads would be counted too.
    start();
    Delivery again;
    pool().LoadConfig("colors", into(again));
    settle();
    EXPECT_EQ(again.text, "text of colors");
    EXPECT_EQ(server.fetches("config_colors.r") + server.fetches("mat_body.r"), 0u);

    // A hash code that differs in one character downloads again.
    server.entries()[1].hashcode = "2";
    start("t2");
    Delivery changed;
    pool().LoadConfig("colors", into(changed));
    settle();
    EXPECT_EQ(changed.text, "text of colors");
    EXPECT_EQ(server.fetches("config_colors.r"), 1u);
    EXPECT_EQ(server.fetches("mat_body.r"), 0u);
}

TEST_F(PoolBundles, JoinedRequestsAreServedInOrderAndOpenBundlesAnswerAtOnce) {
    server.addText("config_a.r");
    start();
    std::vector<int> order;
    // A delivery without an asset is recorded as the negative id, so one comparison checks order
    // and success together: a failed first request would give {-1, 2}.
    auto record = [&](int id) {
        return [&order, id](const std::string&, engine::Ref<engine::TextAsset> t) { order.push_back(t ? id : -id); };
    };
    pool().LoadConfig("a", record(1));
    pool().LoadConfig("a", record(2));
    settle();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(server.fetches("config_a.r"), 1u);
    // The two joined requests share one dependency set but are delivered separately: 1 + 2 = 3
    // references.
    EXPECT_EQ(pool().refCount("config_a.r"), 3);
    pool().LoadConfig("a", record(3));
    EXPECT_EQ(order.back(), 3) << "everything open: the callback runs inside the loader call";
    // A call on an open bundle takes its own dependency set reference and its own delivery
    // reference, so 3 + 2 = 5. Being open saves the download, not the counting.
    EXPECT_EQ(pool().refCount("config_a.r"), 5);
}

TEST_F(PoolBundles, EveryFailedRequestAnswersOnceWithNothing) {
    server.addText("config_ok.r");
    server.addText("config_broken.r", {"mat_missing.r"});
    server.addText("mat_missing.r");
    // This entry is written by hand to get an empty dependency list. Entries made by addText()
    // without extra dependencies load normally, so they could not produce this failure.
    server.entries().push_back({"config_nodeps.r", "1", avm::versionInfoData::str2MD5("config_nodeps.r"), {}});
    server.addText("config_stuck.r");
    start();
    server.reply("mat_missing.r", Reply::withStatus(404, "gone"));
    // Something at the bundle's place that a download cannot replace.
    engine::File::createDirectory(dir() + avm::versionInfoData::str2MD5("config_stuck.r") + "/inside");
    // A manifest entry without dependencies.
    struct Case {
        // Each case names a way to fail, the loader call that triggers it and a piece of text that
        // must then be in the log.
        const char* label;
        std::function<void(avm::ResCallback<engine::TextAsset>)> load;
        const char* logLine;
    };
    avm::PoolManger& p = pool();
    const Case cases[] = {
        {"empty name", [&](auto cb) { p.LoadConfig("", cb); }, "config_.r"},
        {"not in the manifest", [&](auto cb) { p.LoadConfig("absent", cb); }, "该资源有问题:config_absent.r"},
        {"no dependencies listed", [&](auto cb) { p.LoadConfig("nodeps", cb); }, "该资源有问题:config_nodeps.r"},
        {"dependency download fails", [&](auto cb) { p.LoadConfig("broken", cb); },
         "_loadRes failed dependencies is null --> config_broken.r"},
        {"downloaded file cannot be moved into place", [&](auto cb) { p.LoadConfig("stuck", cb); },
         "_loadRes failed dependencies is null --> config_stuck.r"},
    };
    // Each load is issued twice. Where the failure takes time, the second call joins the first
    // request; where it is found at once, the second call fails by itself. Either way both callers
    // must get exactly one empty answer.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Delivery first, joined;
        c.load(into(first));
        c.load(into(joined));
        // Long enough for the transfers that are retried to give up, so that no request of this
        // case is left when the next one starts.
        advance(21);
        EXPECT_EQ(first.calls, 1);
        EXPECT_EQ(joined.calls, 1);
        EXPECT_EQ(first.text, "");
        EXPECT_TRUE(log.contains(c.logLine));
        // A request left in the table after failing would let later calls for the same name join
        // something that never ends.
        EXPECT_EQ(p.requestsInProgress(), 0u);
    }
    EXPECT_EQ(server.fetches("config_stuck.r"), 1u) << "a move failure is not a transfer failure: no retries";
    EXPECT_FALSE(p.localVersion().hasFile("config_stuck.r"));
    Delivery empty;
    // Adds 10 for a delivered template and 1 for nothing, so a total of 1 means exactly one empty
    // answer. No time passes before the check, because an empty name is answered inside the call.
    p.LoadModel("", [&](const std::string&, engine::Ref<engine::ObjectTemplate> t) { empty.calls += t ? 10 : 1; });
    EXPECT_EQ(empty.calls, 1);
    EXPECT_TRUE(log.contains("model_.r传过来的资源name为空"));
    EXPECT_FALSE(onDisk("mat_missing.r"));
    // Looks through the whole folder, so it also covers the bundle that was downloaded but could
    // not be moved into place: its temporary file has to go too.
    for (auto& f : std::filesystem::directory_iterator(dir()))
        EXPECT_NE(f.path().extension(), ".temp") << f.path();
}

TEST_F(PoolBundles, AThrowingCallbackIsLoggedAndEveryOtherWaiterAnswered) {
    server.addText("config_a.r");
    const std::string shirt = R"({"name":"shirt"})";
    server.add("clothes_s1.r", {}, bundleBytes({}, {{"shirt", shirt}}));
    server.add("clothes_s2.r", {}, bundleBytes({}, {{"shirt", shirt}}));
    start();
    // The second parameter is generic so that the same lambda fits both the text asset callback
    // and the game object callback below.
    auto throwing = [](const std::string&, auto) { throw std::runtime_error("host bug"); };
    Delivery joined, later;
    pool().LoadConfig("a", throwing);
    pool().LoadConfig("a", into(joined));
    settle();
    EXPECT_EQ(joined.text, "text of a");
    EXPECT_TRUE(log.contains("_loadRes出现异常：config_a.r"));
    // The callback runs on the caller's stack here, so the pool has to catch the exception itself.
    // If it escaped from LoadConfig, the test would end at this line.
    pool().LoadConfig("a", throwing);  // open already: answered inside the call
    pool().LoadConfig("a", into(later));
    EXPECT_EQ(later.text, "text of a");

    std::string worn;
    pool().LoadClothes("shirt", "s1", throwing);
    // Queued behind a clothes request whose callback throws. It is answered only if the queue
    // moves on after the exception.
    pool().LoadClothes("shirt", "s2", [&](const std::string& name, engine::Ref<engine::GameObject> go) {
        worn = name + (go ? "+" : "-");
    });
    settle();
    EXPECT_EQ(worn, "clothes_s2.r+") << "the clothes queue goes on";
    EXPECT_EQ(pool().requestsInProgress(), 0u);
}

// Derives from Behaviour so that AddComponent can create it, and from RoleErrorHook so that the
// pool accepts it.
class RecordingHook : public engine::Behaviour, public avm::RoleErrorHook {
public:
    int calls = 0;
    void SendErrorRoleId() override { ++calls; }
};

// No display is loaded in this test, so there is no retry button to wait for. The failed request
// is therefore answered with nothing at once and no failure is recorded, unlike with the visible
// display, where the first caller is kept waiting.
TEST_F(PoolBundles, HiddenDisplayCallsTheShowroomHookInsteadOfKeepingARetry) {
    server.addText("config_x.r", {"mat_gone.r"});
    server.addText("mat_gone.r");
    start();
    server.reply("mat_gone.r", Reply::withStatus(500, "boom"));
    auto hook = engine::GameObject::Create("SceneD")->AddComponent<RecordingHook>();
    pool().setRoleErrorHook(hook);
    Delivery d;
    pool().LoadConfig("x", into(d));
    advance(1);
    EXPECT_EQ(hook->calls, 1);
    EXPECT_EQ(d.calls, 1);
    EXPECT_EQ(pool().recordedFailures(), 0u);
    // The transfer is tried again before the request counts as failed. The hook hears of the final
    // failure only, once, not of each of the four logged attempts.
    EXPECT_EQ(log.count("downFileComplete fail  retry ---->"), 4u);
}

TEST_F(PoolBundles, DamagedLocalCopyIsFetchedAgainAndAStillDamagedOneFails) {
    server.addText("config_c.r");
    start();
    Delivery d;
    pool().LoadConfig("c", into(d));
    settle();
    ASSERT_EQ(d.text, "text of c");
    // One LoadConfig leaves two references, for the dependency set and for the delivery, so it
    // takes two releases to close the bundle before its file is overwritten.
    pool().unloadBd("config_c.r");
    pool().unloadBd("config_c.r");
    ASSERT_FALSE(pool().isOpen("config_c.r"));
    const std::string file = dir() + avm::versionInfoData::str2MD5("config_c.r");
    // Only the file changes; the localversion record still lists the bundle as present. The next
    // start therefore trusts the copy until opening it fails, which is the path under test.
    engine::File::writeAllBytes(file, "HLBD garbage");

    start();
    Delivery repaired;
    pool().LoadConfig("c", into(repaired));
    settle();
    EXPECT_EQ(repaired.text, "text of c");
    // The request log is not cleared in this test: one fetch for the first download and one for
    // the repair.
    EXPECT_EQ(server.fetches("config_c.r"), 2u);
    EXPECT_TRUE(log.contains("_loadstreamingdb ====>config_c.r"));

    // The server itself sends a damaged bundle: one more fetch, then the request fails; nothing is kept.
    pool().unloadBd("config_c.r");
    pool().unloadBd("config_c.r");
    engine::File::writeAllBytes(file, "HLBD garbage");
    start();
    server.reply("config_c.r", Reply::ok("not a bundle"));
    Delivery failed;
    pool().LoadConfig("c", into(failed));
    advance(1);
    EXPECT_EQ(failed.calls, 1);
    EXPECT_EQ(failed.text, "");
    // File and record have to go together. A record without a usable file would make the next
    // start rely on a copy that is not there.
    EXPECT_FALSE(engine::File::exists(file));
    EXPECT_FALSE(pool().localVersion().hasFile("config_c.r"));
}

// Differs from the test before it in where the damage shows: here the bundle opens, and the
// failure only appears when the template is taken out of it.
TEST_F(PoolBundles, RecordedBundleWithADamagedAssetIsDeletedUnrecordedAndFetchedAgain) {
    server.add("model_m.r", {}, bundleBytes({}, {{"m", R"({"name":"m"})"}}));
    start();
    engine::Ref<engine::ObjectTemplate> got;
    auto load = [&] {
        // Emptied before each load so that a template from an earlier round cannot pass for a new
        // delivery.
        got = {};
        pool().LoadModel("m", [&](const std::string&, engine::Ref<engine::ObjectTemplate> t) { got = t; });
        settle();
    };
    load();
    ASSERT_TRUE(got);
    pool().unloadBd("model_m.r");
    pool().unloadBd("model_m.r");
    // The index reads, the template inside does not.
    const std::string file = dir() + avm::versionInfoData::str2MD5("model_m.r");
    engine::File::writeAllBytes(file, bundleBytes({}, {{"m", "{damaged"}}));
    start();
    load();
    EXPECT_TRUE(got) << "fetched again";
    EXPECT_EQ(server.fetches("model_m.r"), 2u);
    EXPECT_TRUE(pool().localVersion().hasFile("model_m.r"));
    pool().unloadBd("model_m.r");
    pool().unloadBd("model_m.r");
    start();
    load();
    EXPECT_TRUE(got);
    // Still the first download plus one repair. A third fetch would mean that the repaired file or
    // its record had not been stored.
    EXPECT_EQ(server.fetches("model_m.r"), 2u) << "the repaired copy serves the next start";
}

TEST_F(PoolBundles, ABundleReachesTheDiskWholeBeforeItsNameAndAFailedFlushLeavesNothing) {
    server.addText("config_d.r");
    server.addText("config_f.r");
    start();
    const std::string stored = dir() + avm::versionInfoData::str2MD5("config_d.r");
    // Drops the events that start() caused, so that the ones read below belong to this download.
    disk_spy::state().Reset();
    Delivery d;
    pool().LoadConfig("d", into(d));
    settle();
    EXPECT_EQ(d.text, "text of d");
    auto events = disk_spy::state().Events();
    // Looks for a flush of the temporary file that came before its rename to the final name.
    // Without that order, a power cut could leave the final name on a file whose contents never
    // fully reached the disk.
    const auto* flush = disk_spy::state().FlushBeforeRename(events, stored + ".temp", stored);
    ASSERT_TRUE(flush) << "renamed into place unflushed";
    // Equal sizes show that the flush covered the whole bundle and that nothing was appended after
    // it.
    EXPECT_EQ(flush->size, engine::File::length(stored));

    // The flush fails (the disk reports an error): the bundle is not used, kept or recorded.
    const std::string lost = dir() + avm::versionInfoData::str2MD5("config_f.r");
    // With an argument, Reset also makes flushes fail for files whose path matches it; here that
    // is the temporary file of the download. The plain Reset() further down ends this before the
    // results are checked.
    disk_spy::state().Reset(".temp");
    Delivery f;
    pool().LoadConfig("f", into(f));
    settle();
    disk_spy::state().Reset();
    EXPECT_EQ(f.calls, 1);
    EXPECT_EQ(f.text, "");
    EXPECT_FALSE(engine::File::exists(lost));
    EXPECT_FALSE(engine::File::exists(lost + ".temp"));
    EXPECT_FALSE(pool().localVersion().hasFile("config_f.r"));
    EXPECT_TRUE(log.contains("cannot flush " + lost + ".temp"));
}

TEST_F(PoolBundles, StartRemovesLeftoversOfCutShortWrites) {
    server.addText("config_k.r");
    start();
    Delivery d;
    pool().LoadConfig("k", into(d));
    settle();
    const std::string kept = dir() + avm::versionInfoData::str2MD5("config_k.r");
    // Two kinds of unfinished write: ".part" files of the small version files and a ".temp" file
    // of a bundle. config_z.r is not on the server, so its leftover has to be recognised by its
    // name, not through the manifest.
    const std::vector<std::string> leftovers = {"localversion.part77_0", "version.part77_3", "buildtime.part9_1",
                                                avm::versionInfoData::str2MD5("config_z.r") + ".temp"};
    for (const auto& f : leftovers) engine::File::writeAllBytes(dir() + f, "half");
    start();
    for (const auto& f : leftovers) EXPECT_FALSE(engine::File::exists(dir() + f)) << f;
    // The clean-up must spare finished files: the stored bundle and the record that lists it.
    EXPECT_TRUE(engine::File::exists(kept));
    EXPECT_TRUE(engine::File::exists(dir() + "localversion"));
}

TEST_F(PoolBundles, UnloadedBundleIsOpenedAnewOnTheNextRequest) {
    server.addText("config_u.r");
    start();
    Delivery first;
    pool().LoadConfig("u", into(first));
    settle();
    pool().unloadBd("config_u.r");
    pool().unloadBd("config_u.r");
    EXPECT_FALSE(pool().isOpen("config_u.r"));
    Delivery second;
    pool().LoadConfig("u", into(second));
    settle();
    EXPECT_EQ(second.text, "text of u");
    // The second request opens the stored file again, so closing a bundle costs no new download.
    EXPECT_EQ(server.fetches("config_u.r"), 1u);
}

// The md5 field of a manifest entry becomes a file name, so its form is checked before use. One
// value here contains path separators, the other upper-case hex digits, and both requests are
// answered with nothing.
TEST_F(PoolBundles, StoredNamesOutsideTheRuleAreRefused) {
    server.addText("config_evil.r");
    server.entries().back().md5 = "../../../escape";
    server.addText("config_upper.r");
    server.entries().back().md5 = "C7483BA68CC3D312";
    start();
    for (const char* name : {"evil", "upper"}) {
        Delivery d;
        pool().LoadConfig(name, into(d));
        advance(1);
        EXPECT_EQ(d.calls, 1);
        EXPECT_EQ(d.text, "");
    }
    // The pattern matches every request to the server, so a count of 2 proves that the refusal
    // comes before any bundle request.
    EXPECT_EQ(fake->count(kServer + "*"), 2u) << "buildtime and version only";
    EXPECT_FALSE(std::filesystem::exists(harness.dir() / "escape"));
}

TEST_F(PoolBundles, PreplacedCopyIsMovedInWithoutFetching) {
    server.addText("config_p.r");
    start();
    const std::string stored = avm::versionInfoData::str2MD5("config_p.r");
    engine::File::createDirectory(dir() + "preDownload");
    // The contents differ from the server's "text of p" on purpose, so the delivered text shows
    // which copy was used.
    engine::File::writeAllBytes(dir() + "preDownload/" + stored, bundleBytes({{"p", "pre-placed"}}));
    Delivery d;
    pool().LoadConfig("p", into(d));
    settle();
    EXPECT_EQ(d.text, "pre-placed");
    EXPECT_EQ(server.fetches("config_p.r"), 0u);
    EXPECT_TRUE(pool().localVersion().hasFile("config_p.r"));
    // The file is moved, not copied, so the pre-placed folder does not keep a second copy.
    EXPECT_FALSE(engine::File::exists(dir() + "preDownload/" + stored));
}

// Four requests are queued, the second of which fails through its dependency. Arrivals must keep
// the order of the calls, with "+" for an instance and "-" for nothing.
TEST_F(PoolBundles, ClothesLoadOneAtATimeAndAFailureDoesNotStallTheQueue) {
    const std::string shirt = R"({"name":"shirt","children":[{"name":"sleeve"}]})";
    server.add("clothes_s1.r", {}, bundleBytes({}, {{"shirt", shirt}}));
    server.add("clothes_s2.r", {"mat_bad.r"}, bundleBytes({}, {{"shirt", shirt}}));
    server.add("clothes_s3.r", {}, bundleBytes({}, {{"shirt", shirt}}));
    server.addText("mat_bad.r");
    start();
    server.reply("mat_bad.r", Reply::withStatus(404));
    std::vector<std::string> arrivals;
    std::vector<engine::Ref<engine::GameObject>> instances;
    auto cb = [&](const std::string& name, engine::Ref<engine::GameObject> go) {
        arrivals.push_back(name + (go ? "+" : "-"));
        instances.push_back(go);
    };
    pool().LoadClothes("shirt", "s1", cb);
    pool().LoadClothes("shirt", "s2", cb);
    pool().LoadClothes("shirt", "s3", cb);
    pool().LoadClothes("shirt", "s1", cb);
    // Checked before any frame has run after the calls.
    EXPECT_EQ(server.fetches("clothes_s3.r"), 0u) << "waits for the clothes before it";
    advance(2);
    EXPECT_EQ(arrivals, (std::vector<std::string>{"clothes_s1.r+", "clothes_s2.r-", "clothes_s3.r+", "clothes_s1.r+"}));
    ASSERT_TRUE(instances[0] && instances[3]);
    // Entries 0 and 3 both come from clothes_s1.r. They must be separate objects, as changes to
    // one garment would otherwise show on the other.
    EXPECT_NE(instances[0], instances[3]) << "each delivery is a new instance";
    EXPECT_EQ(instances[0]->name(), "shirt(Clone)");
    EXPECT_EQ(instances[0]->GetComponents<avm::FixShader>().size(), 1u);
    // If the component were added to the shared template instead of the instance, the second copy
    // would carry two of them.
    EXPECT_EQ(instances[3]->GetComponents<avm::FixShader>().size(), 1u) << "one re-binding per instance";
}

TEST_F(PoolBundles, PropsShareOneInstance) {
    server.add("prop_cup.r", {}, bundleBytes({}, {{"cup", R"({"name":"cup"})"}}));
    start();
    engine::Ref<engine::GameObject> first, second;
    pool().LoadProp("cup", [&](const std::string&, engine::Ref<engine::GameObject> go) { first = go; });
    settle();
    // No frames pass between this call and the checks: the bundle is open, so second is set inside
    // the call. Unlike clothes, both callers get the same object.
    pool().LoadProp("cup", [&](const std::string& name, engine::Ref<engine::GameObject> go) {
        EXPECT_EQ(name, "prop_cup.r");
        second = go;
    });
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
}

// The avatar keeps a texture that a bundle lacks but asks again for one whose download failed: the answers differ.
TEST_F(PoolBundles, AClothesTextureFromAFailedDownloadAnswersWithoutABundleName) {
    // Builds a bundle that downloads and opens but holds only a text asset, so the texture is
    // missing although the transfer succeeded.
    engine::BundleWriter writer;
    writer.add("other", "TextAsset", std::string_view("x"));
    const auto bytes = writer.bytes();
    server.add("clothes_7_es1.r", {}, std::string(bytes.begin(), bytes.end()));
    server.addText("clothes_7_es2.r");
    start();
    server.reply("clothes_7_es2.r", Reply::withStatus(404, "gone"));
    // Expected names: the bundle's own name when the texture is missing from it, and an empty name
    // when the download failed. The callback gets no texture in either case, so the name alone
    // tells them apart.
    for (const auto& [path, bundle] : {std::pair{"7_es1", "clothes_7_es1.r"}, {"7_es2", ""}}) {
        SCOPED_TRACE(path);
        std::string name = "<none>";
        // Starts as true so that a callback that never runs fails the check below.
        bool texture = true;
        pool().LoadClothesTextrue(path == std::string("7_es1") ? "es1" : "es2", path,
                                  [&](const std::string& n, engine::Ref<engine::Texture> t) {
                                      name = n;
                                      texture = static_cast<bool>(t);
                                  });
        advance(21);
        EXPECT_EQ(name, bundle);
        EXPECT_FALSE(texture);
    }
}

TEST_F(PoolBundles, KindLoadersFormTheirNames) {
    struct Case {
        std::function<void(avm::PoolManger&, std::function<void(const std::string&, bool)>)> load;
        std::string bundle;
        std::string asset;
        std::string kind;  // of the asset the loader takes out of the bundle
    };
    // Adapts one (name, bool) function to the differing callback types of the loaders by reducing
    // the asset to whether there is one.
    auto any = [](auto done) {
        return [done](const std::string& n, auto a) { done(n, static_cast<bool>(a)); };
    };
    // The animation asset is the part after the prefix: "girl_5_2" keeps its full name for the
    // bundle but asks for asset "5". A bare "7" has no prefix, so the last argument chooses it:
    // "10" gives anim_boy_7.r and "20" gives anim_girl_7.r.
    const std::vector<Case> cases = {
        {[&](auto& p, auto d) { p.LoadAnim("boy_12", any(d), ""); }, "anim_boy_12.r", "12", "AnimationClip"},
        {[&](auto& p, auto d) { p.LoadAnim("girl_5_2", any(d), ""); }, "anim_girl_5_2.r", "5", "AnimationClip"},
        {[&](auto& p, auto d) { p.LoadAnim("7", any(d), "10"); }, "anim_boy_7.r", "7", "AnimationClip"},
        {[&](auto& p, auto d) { p.LoadAnim("7", any(d), "20"); }, "anim_girl_7.r", "7", "AnimationClip"},
        {[&](auto& p, auto d) { p.LoadScene("3", any(d)); }, "scene_s3.r", "s3", "GameObject"},
        {[&](auto& p, auto d) { p.LoadEffect("fx", "spark", any(d)); }, "effect_fx.r", "spark", "GameObject"},
        {[&](auto& p, auto d) { p.LoadGif("g", any(d)); }, "gif_g.r", "g", "TextAsset"},
    };
    // Each bundle gets a single asset of the expected name and kind, so a delivery proves that the
    // loader asked for exactly that one.
    for (const auto& c : cases) {
        engine::BundleWriter writer;
        const std::string payload = c.kind == "AnimationClip" ? R"({"length":1,"loop":false})"
                                    : c.kind == "GameObject"  ? R"({"name":"n"})"
                                                              : "x";
        writer.add(c.asset, c.kind, std::string_view(payload));
        const auto bytes = writer.bytes();
        server.add(c.bundle, {}, std::string(bytes.begin(), bytes.end()));
    }
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bundle);
        std::string name = "<none>";
        bool delivered = false;
        c.load(pool(), [&](const std::string& n, bool asset) {
            name = n;
            delivered = asset;
        });
        settle();
        EXPECT_EQ(name, c.bundle);
        EXPECT_TRUE(delivered) << "the asset " << c.asset;
        EXPECT_TRUE(pool().isOpen(c.bundle));
    }
}

TEST_F(PoolBundles, ConfigurationTablesLoadThroughThePool) {
    // The configs table lists the tables to load, so the second bundle is requested only because
    // "plotcolor" stands in the first.
    server.add("config_configs.r", {}, bundleBytes({{"configs", "plotcolor\n"}}));
    server.add("config_plotcolor.r", {}, bundleBytes({{"plotcolor", "id\tr\n3\t128\n"}}));
    start();
    auto mgr = engine::GameObject::Create("cfg")->AddComponent<avm::ConfigMgr>();
    mgr->initAllConfig(pool().configTextLoader());
    settle();
    EXPECT_TRUE(mgr->IsInit());
    // Row "3", column "r" of the tab-separated table holds 128. The lookup by "PlotColor" also
    // shows that the case of the table name does not matter.
    EXPECT_EQ(mgr->getData("PlotColor", "3", "r").toInt(), 128);
}

}  // namespace

namespace {

TEST_F(PoolBundles, BuiltInModeReadsResourcesByPathAndCountsThem) {
    const auto root = harness.dir() / "resources";
    std::filesystem::create_directories(root / "res" / "config");
    engine::File::writeAllText((root / "res" / "config" / "colors.txt").string(), "built in");
    // The mode is set instead of calling InitPoolManger(): there is no manifest to wait for, so
    // IsManifest() is true at once.
    newPool().m_LoadMode = avm::PoolManger::LoadMode::Internal;
    EXPECT_TRUE(pool().IsManifest());
    std::vector<engine::Ref<engine::TextAsset>> got;
    std::string name;
    // No frames run here, so both callbacks must come inside the calls. They share one resource
    // and leave two references on it.
    for (int i = 0; i < 2; ++i)
        pool().LoadConfig("colors", [&](const std::string& n, engine::Ref<engine::TextAsset> t) {
            name = n;
            got.push_back(t);
        });
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(name, "res/config/colors");
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(got[0]->text(), "built in");
    EXPECT_EQ(got[0], got[1]);
    // In this mode the delivered name is the resource path without its extension, and that same
    // name is what releases it.
    pool().unloadBd(name);
    EXPECT_TRUE(got[0]);
    pool().unloadBd(name);
    // The vector still holds the Ref, yet it tests as false: a Ref notices that its object has
    // been destroyed, it does not keep it alive.
    EXPECT_FALSE(got[0]) << "the last release destroys the resource";
    pool().LoadConfig("missing", [&](const std::string&, engine::Ref<engine::TextAsset> t) { got.push_back(t); });
    EXPECT_FALSE(got.back());
    EXPECT_TRUE(log.contains("loadLocalRes null->missing"));
    EXPECT_TRUE(fake->requests().empty());
}

}  // namespace
