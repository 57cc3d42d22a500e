/*
 * Starts the pool over a fake transport and checks how it fetches and stores the build time and
 * the manifest, and what it does when a fetch, a stored file or the settings are bad. A start asks
 * for the build time first and fetches the manifest when that time has changed or the stored
 * manifest cannot be used. serve() sets the two replies and start() makes a new pool over the
 * files of the previous one, so a warm start is two starts in a row with changes in between. A
 * failed start shows a retry display, whose button runs the fetches again.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/foundation/PoolTestSupport.h"

using engine::FakeTransport;
using Reply = FakeTransport::Reply;
using namespace pooltest;

namespace {

// The UTF-8 byte-order mark. The pool's stored text files begin with it, and stored() returns raw
// bytes, so expected contents must include it.
const std::string kBom = "\xEF\xBB\xBF";

class PoolSetup : public PoolFixture {
protected:
    std::shared_ptr<FakeTransport> fake = std::make_shared<FakeTransport>();
    engine::WebTransport::Scope scope{fake};
    // Two bundles, where b.r depends on a.r; a.r lists just itself.
    const std::string manifest = manifestText({entry("a.r", "1"), entry("b.r", "1", {"a.r", "b.r"})});

    void serve(const std::string& buildtime, const std::string& version) {
        fake->route(url("buildtime"), Reply::ok(buildtime));
        fake->route(url("version"), Reply::ok(version));
    }
    // Starts the pool over the files left by the previous start and runs until its fetches are over.
    void start() {
        newPool().InitPoolManger();
        runFrames(20);
    }
    // The placeholder keeps a missing file apart from an empty one.
    std::string stored(const std::string& name) { return engine::File::readAllBytes(dir() + name).value_or("<none>"); }

    // The start screen's retry display: StartCanvas / [LoadScene, panel / [background, text, button]].
    engine::Ref<engine::GameObject> panel, button;
    engine::Ref<engine::Text> panelText;
    // The order of the SetParent calls gives the children their places in the layout above, so
    // keep it when adding objects.
    void makeStartCanvas() {
        auto canvas = engine::GameObject::Create("StartCanvas");
        engine::GameObject::Create("LoadScene")->transform().SetParent(&canvas->transform());
        panel = engine::GameObject::Create("RetryPanel");
        panel->transform().SetParent(&canvas->transform());
        engine::GameObject::Create("bg")->transform().SetParent(&panel->transform());
        auto text = engine::GameObject::Create("text");
        text->transform().SetParent(&panel->transform());
        panelText = text->AddComponent<engine::Text>();
        button = engine::GameObject::Create("retry");
        button->transform().SetParent(&panel->transform());
        button->AddComponent<engine::Button>();
        // Both start hidden, so finding them active later proves that the pool showed them.
        panel->SetActive(false);
        button->SetActive(false);
    }
};

TEST_F(PoolSetup, ColdStartFetchesBothAndStoresManifestThenBuildTime) {
    serve("2024-01-29 10:00", manifest);
    start();
    EXPECT_TRUE(pool().IsManifest());
    EXPECT_EQ(fake->count(url("buildtime")), 1u);
    EXPECT_EQ(fake->count(url("version")), 1u);
    EXPECT_EQ(stored("version"), kBom + manifest);
    EXPECT_EQ(stored("buildtime"), kBom + "2024-01-29 10:00");
    // Nothing but the build time and manifest has been fetched, and a start alone does not write
    // localversion.
    EXPECT_FALSE(engine::File::exists(dir() + "localversion"));
    EXPECT_EQ(pool().onlineVersion().fileMd5("b.r"), avm::versionInfoData::str2MD5("b.r"));
    EXPECT_TRUE(log.contains("版本文件更新完成"));
    EXPECT_EQ(pool().getLocalStreamDir(), engine().paths().persistentDataPath() + "/Android/");
}

TEST_F(PoolSetup, WarmStartFetchesTheManifestOnlyWhenNeeded) {
    struct Case {
        const char* label;
        std::string buildtime;        // what the server says at the second start
        bool dropStoredVersion;
        std::string storedVersion;    // replaces the stored manifest when not empty
        bool manifestFetched;
    };
    // The build time is compared as exact text: "t1\n" against a stored "t1" counts as changed and
    // costs a manifest fetch. With equal times the stored manifest is still read, and one that is
    // missing or damaged is fetched again.
    const Case cases[] = {
        {"unchanged build time", "t1", false, "", false},
        {"changed build time", "t2", false, "", true},
        {"build time with a trailing line break", "t1\n", false, "", true},
        {"stored manifest deleted", "t1", true, "", true},
        {"stored manifest damaged", "t1", false, "{\"m_fileslist\":[{", true},
        {"stored manifest with a byte-order mark of its own", "t1", false, kBom + manifest, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Without a stored build time the first start fetches the manifest afresh, so files
        // altered by the previous case do not leak into this one.
        engine::File::deleteFile(engine().paths().persistentDataPath() + "/Android/buildtime");
        serve("t1", manifest);
        start();
        ASSERT_TRUE(pool().IsManifest());
        if (c.dropStoredVersion) engine::File::deleteFile(dir() + "version");
        if (!c.storedVersion.empty()) engine::File::writeAllText(dir() + "version", c.storedVersion);
        // Drops the first start's requests, so the counts below are those of the second start.
        fake->clearLog();
        serve(c.buildtime, manifest);
        start();
        EXPECT_TRUE(pool().IsManifest());
        EXPECT_EQ(fake->count(url("buildtime")), 1u);
        EXPECT_EQ(fake->count(url("version")), c.manifestFetched ? 1u : 0u);
        // Must hold whether the manifest came from the server or from disk.
        EXPECT_TRUE(pool().onlineVersion().hasFile("b.r"));
        // The build time is stored as served, line break included, so the same reply matches at
        // the next start.
        EXPECT_EQ(stored("buildtime"), kBom + c.buildtime);
    }
}

TEST_F(PoolSetup, FailedOrUnreadableFetchShowsTheRetryDisplayAndStoresNothing) {
    struct Case {
        const char* label;
        Reply buildtime;
        Reply version;
        const char* logLine;
    };
    // The first case stops at the build time; the others get that far and fail on the manifest,
    // whether it is missing, unreadable or cut off. All three manifest faults end in the same log
    // line.
    const Case cases[] = {
        {"build time fails", Reply::withStatus(500, "boom"), Reply::ok(manifest),
         "DownBuildTime file buildtime down failed! -->"},
        {"manifest missing", Reply::ok("t1"), Reply::withStatus(404, "nope"),
         "loadOnlineVersion fail version down failed! -->"},
        {"manifest is not a manifest", Reply::ok("t1"), Reply::ok("<html>"),
         "loadOnlineVersion fail version down failed! -->"},
        {"manifest cut short", Reply::ok("t1"), Reply::failing(FakeTransport::Fault::Close, manifest),
         "loadOnlineVersion fail version down failed! -->"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The recovery at the end of the previous case stored good files; with them in place the
        // checks for absent files would fail.
        engine::File::deleteDirectory(engine().paths().persistentDataPath() + "/Android");
        makeStartCanvas();
        fake->route(url("buildtime"), c.buildtime);
        fake->route(url("version"), c.version);
        start();
        EXPECT_FALSE(pool().IsManifest());
        EXPECT_TRUE(log.contains(c.logLine));
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_TRUE(button->activeSelf());
        EXPECT_EQ(panelText->text(), "网络出现了问题,重新尝试一下吧~");
        EXPECT_FALSE(engine::File::exists(dir() + "version"));
        // The build time must not be stored without its manifest. With an older manifest on disk,
        // the next start would find the time unchanged and keep using the old list.
        EXPECT_FALSE(engine::File::exists(dir() + "buildtime"));

        // The server recovers; the retry button starts again from the build time.
        serve("t1", manifest);
        fake->clearLog();
        button->GetComponent<engine::Button>()->onClick.Invoke();
        // Checked before a frame has run: the click itself hides the panel.
        EXPECT_FALSE(panel->activeSelf());
        runFrames(20);
        EXPECT_TRUE(pool().IsManifest());
        EXPECT_EQ(fake->count(url("buildtime")), 1u);
        EXPECT_EQ(stored("buildtime"), kBom + "t1");
        // The pool takes its handler off the button again, so handlers do not pile up over
        // repeated failures.
        EXPECT_EQ(button->GetComponent<engine::Button>()->onClick.GetListenerCount(), 0u);
        // The next case builds another StartCanvas, and a lookup by name could otherwise find this
        // one.
        engine::DestroyImmediate(engine::Ref<engine::Object>(engine::GameObject::Find("StartCanvas")));
    }
}

TEST_F(PoolSetup, BrokenLocalFilesAndSettings) {
    serve("t1", manifest);
    engine::File::createDirectory(engine().paths().persistentDataPath() + "/Android");
    engine::File::writeAllText(engine().paths().persistentDataPath() + "/Android/localversion", "not json");
    start();
    EXPECT_TRUE(log.contains("loadVersion local version load fail !!!"));
    // An unreadable record counts as an empty one, and the start goes on to load the manifest.
    EXPECT_TRUE(pool().localVersion().m_fileslist.empty());
    EXPECT_TRUE(pool().IsManifest());

    engine::File::deleteFile((harness.dir() / "resources" / "config" / "netconfig_Release.txt").string());
    engine().resources().setRoot(harness.dir() / "resources");  // forget the cached text
    fake->clearLog();
    start();
    EXPECT_TRUE(log.contains("loadnetSys netconfig load failed"));
    EXPECT_FALSE(pool().IsManifest());
    // Without the settings there is no server address, so not even the build time is asked for.
    EXPECT_TRUE(fake->requests().empty());
}

TEST_F(PoolSetup, LocalStreamDirectoryPerPlatform) {
    newPool();
    const std::string persistent = engine().paths().persistentDataPath();
    const std::string streaming = engine().paths().streamingAssetsPath();
    using engine::RuntimePlatform;
    using Mode = avm::PoolManger::LoadMode;
    struct Case {
        RuntimePlatform platform;
        Mode mode;
        std::string dir;
    };
    // The mode picks the root, persistent or streaming, and the platform picks the folder: IOS for
    // the iPhone player, Android for the other platforms here, even the Linux player and the
    // Windows editor.
    const Case cases[] = {
        {RuntimePlatform::LinuxPlayer, Mode::OnlineBudle, persistent + "/Android/"},
        {RuntimePlatform::Android, Mode::OnlineBudle, persistent + "/Android/"},
        {RuntimePlatform::Android, Mode::InternalBudle, streaming + "/Android/"},
        {RuntimePlatform::IPhonePlayer, Mode::OnlineBudle, persistent + "/IOS/"},
        {RuntimePlatform::IPhonePlayer, Mode::InternalBudle, streaming + "/IOS/"},
        {RuntimePlatform::WindowsEditor, Mode::InternalBudle, streaming + "/Android/"},
    };
    for (const auto& c : cases) {
        // The pool is not restarted between cases, so the directory must follow the current
        // platform and mode at each call.
        engine().paths().setPlatform(c.platform);
        pool().m_LoadMode = c.mode;
        EXPECT_EQ(pool().getLocalStreamDir(), c.dir);
    }
    engine().paths().setPlatform(RuntimePlatform::IPhonePlayer);
    pool().m_LoadMode = Mode::OnlineBudle;
    start();  // the iOS key of the settings
    // The fixture gives both platform keys the same server, and newPool() sets kEnv on every
    // platform, so the address still has Android in it.
    EXPECT_EQ(pool().getdownFileUrl(), kServer + kEnv);
}

}  // namespace
