/*
 * Checks what the pool shows while it downloads: the progress value and texts, the retry button
 * and the action run when nothing is left to do. Tests build a canvas, attach the display to it,
 * then issue loads whose replies fail or are held back so that states in between can be examined.
 * With the visible display, a failed request is kept for the retry button instead of being
 * answered. downFileOverAction marks the return to idle, and the tests check when it runs in
 * relation to the deliveries.
 */
#include <gtest/gtest.h>

#include "engine/bundle/AssetBundle.h"
#include "engine/resources/TextAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/pool/DownFileUI.h"
#include "tests/foundation/PoolTestSupport.h"

using engine::FakeTransport;
using Reply = FakeTransport::Reply;
using namespace pooltest;

namespace {

// makeCanvas() has to run before the display is loaded, since loading looks for its parent: tests
// use a child named "top" with LoadDownUIB() and one named "hidden" with LoadDownUID().
class PoolDisplay : public PoolFixture {
protected:
    std::shared_ptr<FakeTransport> fake = std::make_shared<FakeTransport>();
    engine::WebTransport::Scope scope{fake};
    FakeResourceServer server{*fake, kServer + kEnv};
    engine::Ref<engine::GameObject> top;

    void start() {
        server.publish();
        newPool().InitPoolManger();
        ASSERT_TRUE(runUntil([&] { return pool().IsManifest(); }, 30));
    }
    void makeCanvas(const char* child) {
        auto canvas = engine::GameObject::Create("MainCanvas");
        top = engine::GameObject::Create(child);
        top->transform().SetParent(&canvas->transform());
    }
    avm::DownFileUI& ui() { return pool().display(); }
    // The reference is tested first because there is no display object until one has been loaded.
    bool shown() { return ui().downFileUI && ui().downFileUI->activeSelf(); }
    bool retryShown() { return ui().downFileRetryBtn && ui().downFileRetryBtn->gameObject().activeSelf(); }
};

TEST_F(PoolDisplay, TextsOfTheDisplay) {
    struct Label {
        const char* dependency;
        const char* label;
    };
    // The prefix of the dependency being fetched selects the label. clothes_ has none of its own
    // here and gets the general one.
    for (const Label& c : {Label{"config_a.r", "配置文件下载中"}, Label{"scene_s1.r", "场景资源下载中"},
                           Label{"mat_body.r", "角色资源下载中"}, Label{"anim_boy_3.r", "动作资源下载中"},
                           Label{"clothes_x.r", "资源下载中"}})
        EXPECT_EQ(avm::DownFileUI::labelFor(c.dependency), c.label);
    struct Dots {
        float time;
        const char* dots;
    };
    // One more dot for each full second, starting over after three: 2.5 gives three dots, 3.2 is
    // back to one. Padding with spaces keeps the text three characters long.
    for (const Dots& c : {Dots{0.5f, ".  "}, Dots{1.0f, ".. "}, Dots{2.5f, "..."}, Dots{3.2f, ".  "}})
        EXPECT_EQ(avm::DownFileUI::dots(c.time), c.dots) << c.time;
    EXPECT_EQ(avm::DownFileUI::percentText(0.4f), "40%");
    EXPECT_EQ(avm::DownFileUI::percentText(1.0f), "100%");
}

TEST_F(PoolDisplay, ProgressFollowsTheFirstRequestAndHidesWhenIdle) {
    server.addText("mat_done.r");
    for (const char* name : {"mat_b.r", "mat_c.r", "mat_d.r"}) server.addText(name);
    server.addText("config_big.r", {"mat_done.r", "mat_b.r", "mat_c.r", "mat_d.r"});
    start();
    makeCanvas("top");
    pool().LoadDownUIB();
    ASSERT_TRUE(ui().downFileUI);
    EXPECT_EQ(ui().downFileUI->parent(), top.get());
    EXPECT_EQ(ui().downFileUI->transform().GetSiblingIndex(), 0);
    EXPECT_FALSE(shown());

    // One dependency already stored, three on their way.
    engine::Ref<engine::AssetBundle> done;
    // Opened beforehand so that it counts as finished in the batch that follows.
    pool().Loadbd("mat_done.r", [&](const std::string&, engine::Ref<engine::AssetBundle> b) { done = b; });
    runFrames(10);
    ASSERT_TRUE(done);
    // Held replies keep the transfers open until they are released, so the progress comes only
    // from the figures passed in by hand below.
    for (const char* name : {"mat_b.r", "mat_c.r", "mat_d.r", "config_big.r"})
        server.reply(name, Reply::ok(bundleBytes({{FakeResourceServer::assetOf(name), "x"}})).held());
    int idleCalls = 0;
    std::vector<std::string> order;
    pool().downFileOverAction = [&] {
        ++idleCalls;
        order.push_back("idle");
    };
    pool().LoadConfig("big", [&](const std::string&, engine::Ref<engine::TextAsset>) { order.push_back("delivered"); });
    runFrames(2);
    for (const char* name : {"mat_b.r", "mat_c.r", "mat_d.r"})
        pool().OnProcessDownFile(kServer + kEnv + avm::versionInfoData::str2MD5(name), 60, 100);
    // (1 done + 60 % of the rest) of a batch of 5 (the bundle itself is the fifth).
    EXPECT_NEAR(ui().downFileProcess->value(), (1 + 0.6f) / 5, 1e-5);
    EXPECT_EQ(ui().downFileProcessTips->text(), "32%");
    EXPECT_TRUE(ui().downFileLoadingTips->text().starts_with("角色资源下载中"));
    EXPECT_TRUE(shown());

    fake->releaseMatching(kServer + "*");
    runFrames(10);
    EXPECT_EQ(order, (std::vector<std::string>{"delivered", "idle"})) << "the scene hears of idleness after the delivery";
    EXPECT_FALSE(shown());
    // The action is dropped after it has run, so a scene that wants to hear of the next idle
    // moment has to set it again.
    EXPECT_FALSE(pool().downFileOverAction) << "a visible display runs the action once";
    EXPECT_EQ(idleCalls, 1);
}

TEST_F(PoolDisplay, FailedRequestWaitsForTheRetryButtonThenIsServed) {
    server.addText("mat_flaky.r");
    server.addText("config_r.r", {"mat_flaky.r"});
    start();
    makeCanvas("top");
    pool().LoadDownUIB();
    server.reply("mat_flaky.r", Reply::withStatus(503));
    int first = 0, joined = 0;
    std::string firstText;
    pool().LoadConfig("r", [&](const std::string&, engine::Ref<engine::TextAsset> t) {
        ++first;
        firstText = t ? std::string(t->text()) : "";
    });
    // A joined caller is answered with nothing when the request fails; only the first caller is
    // kept for the retry. The sum adds 10 for an asset and 1 for nothing, so 1 means a single
    // empty answer.
    pool().LoadConfig("r", [&](const std::string&, engine::Ref<engine::TextAsset> t) { joined += t ? 10 : 1; });
    advance(1);
    EXPECT_EQ(first, 0) << "kept for the retry button";
    EXPECT_EQ(joined, 1);
    EXPECT_TRUE(shown());
    EXPECT_TRUE(retryShown());
    EXPECT_TRUE(ui().downFileRetryBtn->interactable());
    advance(1);
    EXPECT_TRUE(shown()) << "a shown retry button keeps the display up";

    // The good reply must be in place before the button is invoked, as the retry requests the
    // dependency again.
    server.reply("mat_flaky.r", Reply::ok(bundleBytes({{"flaky", "x"}})));
    ui().downFileRetryBtn->onClick.Invoke();
    EXPECT_FALSE(retryShown());
    advance(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(firstText, "text of r");
    EXPECT_FALSE(shown());
    EXPECT_EQ(pool().recordedFailures(), 0u);
}

TEST_F(PoolDisplay, HiddenDisplayAndMissingParent) {
    server.addText("config_h.r");
    start();
    // There is no canvas yet, so the call can only log the missing parent and must leave
    // ShowDownFileUI off.
    pool().LoadDownUID();
    EXPECT_TRUE(log.contains("LoadDownUI not found uicanvans"));
    EXPECT_FALSE(pool().ShowDownFileUI);

    makeCanvas("hidden");
    pool().LoadDownUID();
    EXPECT_FALSE(top->activeSelf());
    int idle = 0;
    pool().downFileOverAction = [&] { ++idle; };
    for (int i = 0; i < 2; ++i) {
        pool().LoadConfig("h", [](const std::string&, engine::Ref<engine::TextAsset>) {});
        runFrames(10);
    }
    // The second load finds its bundle open and downloads nothing, yet the action runs again.
    EXPECT_EQ(idle, 2) << "with the hidden display the action stays set";
    EXPECT_FALSE(shown());
}

TEST_F(PoolDisplay, ValueKeepsItsLastFigureWhenItCannotBeComputed) {
    server.addText("mat_q.r");
    server.addText("config_q.r", {"mat_q.r"});
    start();
    makeCanvas("top");
    pool().LoadDownUIB();
    server.reply("mat_q.r", Reply::ok("x").held());
    pool().LoadConfig("q", [](const std::string&, engine::Ref<engine::TextAsset>) {});
    const std::string url = kServer + kEnv + avm::versionInfoData::str2MD5("mat_q.r");
    pool().OnProcessDownFile(url, 50, 100);
    // Nothing is finished, one transfer is at 50 of 100, and the batch has two members, the
    // dependency and the bundle itself: (0 + 0.5) / 2 = 25%.
    EXPECT_EQ(ui().downFileProcessTips->text(), "25%");
    pool().OnProcessDownFile(url, 50, -1);  // no announced length
    EXPECT_EQ(ui().downFileProcessTips->text(), "25%");
    // With the counters at 0 there is no batch size to divide by, so the report that follows must
    // leave the shown value alone.
    pool().DownFileRetry(true);  // counters back to 0 while the download still reports
    pool().OnProcessDownFile(url, 70, 100);
    EXPECT_EQ(ui().downFileProcessTips->text(), "25%");
    EXPECT_NEAR(ui().downFileProcess->value(), 0.25f, 1e-6);
}

}  // namespace

namespace {

// Three requests are open when the button is tapped: one that failed, one bundle still downloading
// and one profile from another address. The retry may only touch the first.
TEST_F(PoolDisplay, RetryRestartsOnlyWhatFailedAndTransfersInFlightGoOn) {
    server.addText("mat_flaky.r");
    server.addText("config_r.r", {"mat_flaky.r"});
    server.addText("config_next.r");
    start();
    makeCanvas("top");
    pool().LoadDownUIB();
    server.reply("mat_flaky.r", Reply::withStatus(503));
    std::string failed = "<none>", next = "<none>";
    pool().LoadConfig("r", [&](const std::string&, engine::Ref<engine::TextAsset> t) { failed = t ? "+" : "-"; });
    advance(1);
    ASSERT_TRUE(retryShown());
    // The next garment is on its way when the retry is tapped.
    server.reply("config_next.r", Reply::ok(bundleBytes({{"next", "x"}})).held());
    pool().LoadConfig("next", [&](const std::string&, engine::Ref<engine::TextAsset> t) { next = t ? "+" : "-"; });
    // And so is a profile.
    const std::string cdn = "http://127.0.0.1:2/cdn";
    // The profile address is built from this site name, so its transfer has to be routed and
    // released separately from those of the resource server.
    pool().CDNsiteName = cdn;
    fake->route(cdn + "/u3d/Profile/Android/p1", Reply::ok(bundleBytes({{"profile", "p"}})).held());
    std::string profile = "<none>";
    pool().LoadingProfile("p1", [&](const std::string&, engine::Ref<engine::AssetBundle> b) {
        profile = b ? "+" : "-";
        if (b) b->unload(true);
    });
    runFrames(2);
    server.reply("mat_flaky.r", Reply::ok(bundleBytes({{"flaky", "x"}})));
    ui().downFileRetryBtn->onClick.Invoke();
    advance(1);
    EXPECT_EQ(failed, "+");
    EXPECT_EQ(next, "<none>") << "still downloading";
    EXPECT_EQ(profile, "<none>");
    fake->releaseMatching(kServer + "*");
    fake->releaseMatching(cdn + "*");
    advance(1);
    EXPECT_EQ(next, "+");
    EXPECT_EQ(profile, "+");
    // A count of 1 shows that the transfer held during the retry is the one that delivered, not a
    // second one begun by the retry.
    EXPECT_EQ(server.fetches("config_next.r"), 1u) << "not restarted";
    EXPECT_EQ(fake->count(cdn + "/u3d/Profile/Android/p1"), 1u);
    EXPECT_FALSE(retryShown());
}

TEST_F(PoolDisplay, ANameNotInTheManifestRefreshesTheDisplay) {
    start();
    makeCanvas("top");
    pool().LoadDownUIB();
    std::vector<std::string> order;
    pool().downFileOverAction = [&] { order.push_back("idle"); };
    pool().LoadConfig("absent", [&](const std::string&, engine::Ref<engine::TextAsset> t) {
        order.push_back(t ? "delivered" : "nothing");
    });
    // No time passes before this check: the name is refused inside the call, and the idle action
    // must still run, after the answer, although nothing was downloaded.
    EXPECT_EQ(order, (std::vector<std::string>{"nothing", "idle"}));
}

}  // namespace
