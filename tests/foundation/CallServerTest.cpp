// The request layer against the in-memory transport: what each variant sends, what a failure logs and in
// which order, routines of a destroyed owner, and the texture map.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/image/ImageCodec.h"
#include "engine/testing/EngineTest.h"
#include "engine/web/FakeTransport.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "foundation/web/CallServer.h"

namespace avm {
namespace {

using engine::HttpMethod;
using engine::FakeTransport;

// Has no behaviour of its own. It gives StartCoroutine an owner, and destroying its game object is
// how a test ends a running request from outside.
struct RoutineHost : engine::Behaviour {};

// Every test starts with a fresh transport, a live coroutine owner and the token "user-token".
// Replies arrive through keep and collect in replies, so a test waits by running frames until
// replies or the log shows the expected result.
class CallServerTest : public engine::testing::EngineTest {
protected:
    // Writes the token again for each test, because it lives in a singleton that a test may
    // change. Without this, the value "later" set by the token test could reach the next test's
    // header checks.
    CallServerTest() {
        host = engine::GameObject::Create("Panel")->AddComponent<RoutineHost>();
        Singleton<PoolManger>::Instance()->Token = "user-token";
    }

    std::optional<std::string> header(const FakeTransport::LoggedRequest& r, const std::string& name) {
        return engine::findHeader(r.headers, name);
    }

    // Must stay above scope: members are initialised in declaration order, and scope is built from
    // this pointer.
    std::shared_ptr<FakeTransport> transport = std::make_shared<FakeTransport>();
    engine::WebTransport::Scope scope{transport};
    engine::Ref<RoutineHost> host;
    std::vector<std::string> replies;
    CallServer::CallBack keep = [this](const std::string& text) { replies.push_back(text); };
};

// Stands at namespace scope so that the captureless lambdas in the case tables can use it.
const std::string kApi = "http://api.test/auth/v1/x";

TEST_F(CallServerTest, EachVariantSendsItsMethodAddressHeadersAndBody) {
    struct Case {
        const char* name;
        std::function<engine::Routine(CallServer::CallBack)> call;
        HttpMethod method;
        std::string url;
        const char* contentType;
        bool token;
        std::optional<std::string> body;  // none: no body at all
    };
    // The GET with a query joins address and query with "?" even when the query is empty, while
    // the id variants append the value to an address that already ends in "?id=" or "?env=". The
    // dubbing row shows why values are escaped: a raw "&" would end the content parameter and a
    // raw "#" would end the query. There "&" becomes %26, "+" becomes %2B, the space becomes %20
    // and "你" becomes its three UTF-8 bytes, %E4%BD%A0.
    const std::vector<Case> cases = {
        {"get with query", [](auto cb) { return CallServer::TokenGetWebRequest(kApi, "page=1&size=2", cb); },
         HttpMethod::Get, kApi + "?page=1&size=2", "application/json;charset=utf-8", true, std::nullopt},
        {"get with empty query", [](auto cb) { return CallServer::TokenGetWebRequest(kApi, "", cb); },
         HttpMethod::Get, kApi + "?", "application/json;charset=utf-8", true, std::nullopt},
        {"integer id", [](auto cb) { return CallServer::NotTokenWebRequestInt(kApi + "?id=", std::int64_t{-42}, cb); },
         HttpMethod::Get, kApi + "?id=-42", "application/json;charset=utf-8", false, std::nullopt},
        {"text id", [](auto cb) { return CallServer::NotTokenWebRequestInt(kApi + "?env=", std::string("test"), cb); },
         HttpMethod::Get, kApi + "?env=test", "application/json;charset=utf-8", false, std::nullopt},
        {"post with token", [](auto cb) { return CallServer::TokenPostWebRequestFun(R"({"a":1})", kApi, cb); },
         HttpMethod::Post, kApi, "application/json;charset=utf-8", true, R"({"a":1})"},
        {"data post sends an empty body", [](auto cb) { return CallServer::TokenPostWebDataRequest("", kApi, cb); },
         HttpMethod::Post, kApi, "application/json;charset=utf-8", true, ""},
        {"support-failure post sends no body",
         [](auto cb) { return CallServer::TokenPostWebDataRequestSupportFailure(kApi, "", cb, [] {}); },
         HttpMethod::Post, kApi, "application/json;charset=utf-8", true, std::nullopt},
        {"open post", [](auto cb) { return CallServer::TokenPostWebOpenDataRequest(R"({"b":2})", kApi, cb); },
         HttpMethod::Post, kApi, "application/json;charset=utf-8", false, R"({"b":2})"},
        {"emoji post", [](auto cb) { return CallServer::emojiPostFun(R"({"c":3})", kApi, cb); },
         HttpMethod::Post, kApi, "application/json", true, R"({"c":3})"},
        {"dubbing escapes its values", [](auto cb) { return CallServer::dubGetFun(kApi + "?", "a&b#c+d%e 你", "v1", cb); },
         HttpMethod::Get, kApi + "?content=a%26b%23c%2Bd%25e%20%E4%BD%A0&voice=v1", "application/json;charset=utf-8",
         false, std::nullopt},
    };
    // Both the request log and the replies are emptied first, because the checks below expect
    // exactly one request and one reply per case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        transport->clearLog();
        // The reply text carries the case name, so an answer left over from an earlier case's
        // route would fail the comparison at the end of the loop.
        transport->route(c.method, "*", FakeTransport::Reply::ok("reply of " + std::string(c.name)));
        replies.clear();
        host->StartCoroutine(c.call(keep));
        runUntil([&] { return !replies.empty(); }, 10);
        ASSERT_EQ(transport->requests().size(), 1u);
        const auto r = transport->requests()[0];
        EXPECT_EQ(r.method, c.method);
        EXPECT_EQ(r.url, c.url);
        EXPECT_EQ(header(r, "Content-Type"), c.contentType);
        // A variant without a token must leave the header out. An empty header would compare as ""
        // and not as nullopt, so the two are told apart.
        EXPECT_EQ(header(r, "kp-token"), c.token ? std::optional<std::string>("user-token") : std::nullopt);
        // Presence is compared separately from content because an empty body and no body are
        // different requests. The data post and the support-failure post are both given "", yet
        // the first sends an empty body and the second sends none.
        EXPECT_EQ(r.body.has_value(), c.body.has_value());
        if (c.body) {
            EXPECT_EQ(r.bodyText(), *c.body);
        }
        EXPECT_EQ(replies, std::vector<std::string>{"reply of " + std::string(c.name)});
    }
}

// No frame runs between the first start and the change to "later", yet the first request must
// carry the old value. The header is therefore taken while StartCoroutine runs, not on a following
// frame. The old value is empty, which also shows that an empty token is still sent as a header.
TEST_F(CallServerTest, TheTokenIsReadWhenTheRequestIsSent) {
    Singleton<PoolManger>::Instance()->Token = "";
    transport->route("*", FakeTransport::Reply::ok("{}"));
    host->StartCoroutine(CallServer::TokenGetWebRequest(kApi, "", keep));
    Singleton<PoolManger>::Instance()->Token = "later";
    host->StartCoroutine(CallServer::TokenGetWebRequest(kApi, "", keep));
    runUntil([&] { return replies.size() == 2; }, 10);
    EXPECT_EQ(header(transport->requests()[0], "kp-token"), "");
    EXPECT_EQ(header(transport->requests()[1], "kp-token"), "later");
}

// Each case compares the complete log, so a missing, extra or reordered line fails. The error
// callback writes its own marker into the same log, which makes its position relative to the two
// failure lines visible.
TEST_F(CallServerTest, AFailureLogsItsKindAndItsLineAndCallsOnlyTheErrorCallback) {
    struct Case {
        const char* name;
        FakeTransport::Reply reply;
        std::function<engine::Routine(CallServer::CallBack, CallServer::ErrorCallBack)> call;
        std::vector<std::string> lines;  // in order, after the error callback's marker when there is one
        bool hasErrorCallback;
    };
    // The first line gives the kind of failure followed by the reply body, so the network error,
    // which has no body, ends right after its colon. The second line names the variant and quotes
    // what was sent. The data post quotes both directions: "{}" is the request body and "bad" is
    // the reply.
    const std::vector<Case> cases = {
        {"get, HTTP 500", FakeTransport::Reply::withStatus(500, "boom"),
         [](auto cb, auto err) { return CallServer::TokenGetWebRequest(kApi, "q=1", cb, err); },
         {"isHttpError：boom", "网络请求异常：TokenGetWebRequest,Get参数:" + kApi + "?q=1"}, true},
        {"get, network error", FakeTransport::Reply::failing(FakeTransport::Fault::NetworkError),
         [](auto cb, auto) { return CallServer::NotTokenWebRequestInt(kApi + "?env=", std::string("test"), cb); },
         {"isNetworkError：", "网络请求异常：NotTokenWebRequestInt(string id),Get参数:" + kApi + "?env=test"}, false},
        {"long id, HTTP 404", FakeTransport::Reply::withStatus(404, "nf"),
         [](auto cb, auto) { return CallServer::NotTokenWebRequestInt(kApi + "?id=", std::int64_t{7}, cb); },
         {"isHttpError：nf", "网络请求异常：NotTokenWebRequestInt(long id),Get参数:" + kApi + "?id=7"}, false},
        {"data post, HTTP 500", FakeTransport::Reply::withStatus(500, "bad"),
         [](auto cb, auto) { return CallServer::TokenPostWebDataRequest("{}", kApi, cb); },
         {"isHttpError：bad", "网络请求异常：TokenPostWebDataRequest,GetBytes参数:{}\r GetBytes参数:bad\r url：" + kApi},
         false},
        {"support-failure post names the data post", FakeTransport::Reply::withStatus(500, "bad"),
         [](auto cb, auto err) { return CallServer::TokenPostWebDataRequestSupportFailure(kApi, "{}", cb, err); },
         {"isHttpError：bad", "网络请求异常：TokenPostWebDataRequest,GetBytes参数:{}\r GetBytes参数:bad\r url：" + kApi},
         true},
        {"emoji post", FakeTransport::Reply::withStatus(502, "x"),
         [](auto cb, auto) { return CallServer::emojiPostFun("[1]", kApi, cb); },
         {"isHttpError：x", "网络请求异常：emojiPostFun(针对表情标签Post请求方法),GetBytes参数:[1]"}, false},
        {"open post", FakeTransport::Reply::withStatus(500, "x"),
         [](auto cb, auto) { return CallServer::TokenPostWebOpenDataRequest("[2]", kApi, cb); },
         {"isHttpError：x", "网络请求异常：TokenPostWebOpenDataRequest,GetBytes参数:[2]"}, false},
        {"token post", FakeTransport::Reply::withStatus(500, "x"),
         [](auto cb, auto) { return CallServer::TokenPostWebRequestFun("[3]", kApi, cb); },
         {"isHttpError：x",
          "网络请求异常：TokenPostWebRequestFun(带验证的POST方法，传参数需要传入Json类型的字符串而不是表单),GetBytes参数:[3],url:" +
              kApi},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same failing reply is routed for both methods, so a case need not say which one its
        // variant uses.
        transport->route(HttpMethod::Get, "*", c.reply);
        transport->route(HttpMethod::Post, "*", c.reply);
        log.clear();
        replies.clear();
        bool done = false;
        // The callback is handed to every case, but the lambdas with an unnamed second parameter
        // drop it. For those, done must stay false and no marker is expected.
        host->StartCoroutine(c.call(keep, [&] {
            engine::Log::info("error callback");
            done = true;
        }));
        // Waits for the last expected line, since a failure adds nothing to replies that could be
        // waited on.
        runUntil([&] { return log.contains(c.lines.back()); }, 10);
        EXPECT_TRUE(replies.empty());
        EXPECT_EQ(done, c.hasErrorCallback);
        std::vector<std::string> texts;
        for (const auto& line : log.lines()) texts.push_back(line.text);
        std::vector<std::string> expected = c.lines;
        // The marker goes to the front because the error callback runs before either failure line
        // is logged.
        if (c.hasErrorCallback) expected.insert(expected.begin(), "error callback");
        EXPECT_EQ(texts, expected);
    }
}

// The held reply keeps the request open while its owner is destroyed. The assertion on held()
// proves that the request was really in flight, as otherwise the later checks would pass without
// testing anything.
TEST_F(CallServerTest, ARoutineWhoseOwnerIsGoneCallsNothingAndStopsItsRequest) {
    transport->route("*", FakeTransport::Reply::ok("late").held());
    host->StartCoroutine(CallServer::TokenGetWebRequest(kApi, "", keep));
    runFrames(2);
    ASSERT_EQ(transport->held().size(), 1u);
    engine::Destroy(host->gameObject().ref());
    runFrames(2);
    // Checked before the release: the request must already be gone because its owner is, not
    // because it was answered. Releasing afterwards shows that a late reply does not reach the
    // callback either.
    EXPECT_TRUE(transport->pending().empty());
    transport->releaseMatching("*");
    runFrames(3);
    EXPECT_TRUE(replies.empty());
}

// The tests tell pictures apart by their size and leave the pixels alone, so width and height are
// all that is set.
std::vector<std::uint8_t> pngOf(int w, int h) {
    engine::Texture2D t(w, h);
    return engine::encodePng(t);
}

TEST_F(CallServerTest, PicturesFromTheNetworkAndFromDiskAndTheTextureMap) {
    // The string is built from an iterator range, which keeps the zero bytes inside the PNG.
    // Building it from a plain char pointer would stop at the first one.
    transport->route("http://cdn.test/a.png", FakeTransport::Reply::ok(
                                                  [] { auto b = pngOf(3, 2); return std::string(b.begin(), b.end()); }()));
    transport->route("http://cdn.test/missing.png", FakeTransport::Reply::withStatus(404, "nf"));
    std::vector<engine::Ref<engine::Texture2D>> got;
    auto keepTexture = [&](engine::Ref<engine::Texture2D> t) { got.push_back(std::move(t)); };

    host->StartCoroutine(CallServer::LoadImageFromUrl("http://cdn.test/a.png", keepTexture));
    host->StartCoroutine(CallServer::LoadImageFromUrl("http://cdn.test/missing.png", keepTexture));
    // Waits for the failing download's log line, because that download never calls keepTexture.
    // The picture started before it must have arrived by then, and it is the single entry in got.
    runUntil([&] { return log.contains("GetTexture参数:http://cdn.test/missing.png"); }, 10);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->width(), 3);
    EXPECT_TRUE(log.contains("isHttpError：nf"));
    EXPECT_FALSE(CallServer::findTexture("http://cdn.test/a.png")) << "the network loader leaves the map to its callers";

    // A local picture is stored under "file://" + its path; the first texture stored stays.
    const auto path = (std::filesystem::path(engine().paths().persistentDataPath()) / "icon.png").string();
    // An ofstream does not create missing folders, so the folder has to exist before the picture
    // is written.
    std::filesystem::create_directories(engine().paths().persistentDataPath());
    { auto b = pngOf(4, 4); std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size()); }
    got.clear();
    // Loading the same path twice gives each caller a texture, and they are two different objects.
    // Only the first enters the map, so the second caller's texture is not the one findTexture
    // returns.
    host->StartCoroutine(CallServer::LoadLocalImage(path, keepTexture));
    host->StartCoroutine(CallServer::LoadLocalImage(path, keepTexture));
    runUntil([&] { return got.size() == 2; }, 10);
    auto stored = CallServer::findTexture("file://" + path);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored == got[0]);
    EXPECT_FALSE(stored == got[1]);

    // A destroyed texture counts as absent and is replaced.
    engine::DestroyImmediate(stored);
    // The entry's texture is destroyed, so the lookup finds nothing and the next store succeeds
    // with got[1]. The store after that returns false and leaves got[1] in place, because the slot
    // holds a live texture again.
    EXPECT_FALSE(CallServer::findTexture("file://" + path));
    EXPECT_TRUE(CallServer::storeTexture("file://" + path, got[1]));
    EXPECT_FALSE(CallServer::storeTexture("file://" + path, got[0]));
    EXPECT_TRUE(CallServer::findTexture("file://" + path) == got[1]);

    host->StartCoroutine(CallServer::LoadLocalImage(path + ".none", keepTexture));
    runFrames(3);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "file://" + path + ".none"));
}

}  // namespace
}  // namespace avm

namespace avm {
namespace {

// The target folder is the text before "Android" in the persistent path plus "/Video":
// "/x/Android/data" gives "/x//Video", where the doubled slash does no harm. If "Android" does not
// occur, find returns npos, substr keeps the whole path and the folder lies inside the persistent
// one.
TEST_F(CallServerTest, AVideoIsDownloadedOnceBesideThePersistentFolderAndAnUnsafeNameIsRefused) {
    transport->route("http://cdn.test/v.mp4", FakeTransport::Reply::ok("mp4 bytes"));
    const std::string persistent = engine().paths().persistentDataPath();
    const auto file = std::filesystem::path(persistent.substr(0, persistent.find("Android")) + "/Video") / "clip.mp4";
    for (int round = 0; round < 2; ++round) {
        host->StartCoroutine(CallServer::LoadVideoClipFromUrl("clip", "http://cdn.test/v.mp4"));
        // In the second round the file already exists, so this returns at once. The two extra
        // frames give a repeated request time to show up in the count below.
        runUntil([&] { return std::filesystem::exists(file); }, 10);
        runFrames(2);
    }
    EXPECT_EQ(transport->count("http://cdn.test/v.mp4"), 1u);
    EXPECT_EQ(log.count("视频下载成功"), 1u);
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "mp4 bytes");

    // Inside Video this name would resolve to escaped.mp4 one folder higher. The request count
    // staying at 1 shows that the name is refused before anything is fetched.
    host->StartCoroutine(CallServer::LoadVideoClipFromUrl("../escaped", "http://cdn.test/v.mp4"));
    runFrames(3);
    EXPECT_EQ(transport->count("http://cdn.test/v.mp4"), 1u);
    EXPECT_FALSE(std::filesystem::exists(file.parent_path().parent_path() / "escaped.mp4"));
}

}  // namespace
}  // namespace avm
