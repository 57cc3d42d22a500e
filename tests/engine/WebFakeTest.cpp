/*
 * Drives web requests against an in-process fake transport, so outcomes, timing and failures are
 * scripted instead of depending on a network. A test registers replies by address, sends requests,
 * runs engine frames to let the replies arrive, and then inspects the operation's result or the
 * fake's log. Unrouted addresses answer 404, and held replies wait for a release. The caller's
 * handle keeps a transfer alive: aborting or dropping it ends the transfer. Requests for file
 * addresses do not reach the fake.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/image/ImageCodec.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/resources/TextAsset.h"
#include "engine/testing/EngineTest.h"
#include "engine/web/WebAudioDecoder.h"
#include "engine/web/FakeTransport.h"
#include "engine/text/UrlEncode.h"
#include "engine/web/WebOperation.h"
#include "WebTestSupport.h"

using namespace engine;
using Fault = FakeTransport::Fault;

namespace {

// A real encoded picture of 2 by 3 pixels, so the texture cases go through decoding. The string is
// built from iterators because the bytes may include zeros.
std::string pngBytes() {
    Texture2D t(2, 3);
    t.setPixel(1, 2, {10, 20, 30, 255});
    auto png = encodePng(t);
    return {png.begin(), png.end()};
}

// A file that cannot be opened also reads as "", so absence has to be checked separately.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WebFake : public engine::testing::EngineTest {
protected:
    std::shared_ptr<FakeTransport> fake = std::make_shared<FakeTransport>();
    // Sends http requests to the fake while the fixture lives. It is initialised from fake, which
    // must therefore be declared above it.
    WebTransport::Scope scope{fake};
    webtest::TempDir dir;

    // Runs at most 20 frames and returns the operation even if it has not finished, so a reply
    // that may be held or never come needs a check of isDone.
    std::shared_ptr<WebOperation> sendAndWait(const WebRequest& request) {
        auto op = request.send();
        for (int i = 0; i < 20 && !op->isDone(); ++i) runFrames(1);
        return op;
    }
};

struct OutcomeCase {
    const char* label;
    FakeTransport::Reply reply;
    DownloadTarget target;
    WebOutcome outcome;
    long code;
    std::string body;         // what the result's body holds
    std::string errorPrefix;  // "" = no error
};

TEST_F(WebFake, OutcomeTable) {
    // Close delivers "abc" of this body under status 200; NetworkError delivers none of it and
    // leaves the code at 0.
    auto withFault = [](Fault f) { return FakeTransport::Reply::failing(f, "abcdef"); };
    // A call through a function pointer has no default arguments, so each row passes both status
    // and body.
    auto status = &FakeTransport::Reply::withStatus;
    // The status is judged before the content: a 404 page requested as a texture is an HttpError,
    // while the same page under 200 is a DataError. The body stays readable in both.
    const std::vector<OutcomeCase> cases = {
        {"ok", status(200, "hello"), DownloadTarget::Memory, WebOutcome::Success, 200, "hello", ""},
        {"not found keeps its page readable", status(404, "missing"), DownloadTarget::Memory, WebOutcome::HttpError, 404,
         "missing", "HTTP/1.1 404 Not Found"},
        {"server error", status(500, "boom"), DownloadTarget::Memory, WebOutcome::HttpError, 500, "boom",
         "HTTP/1.1 500 Internal Server Error"},
        {"no response", withFault(Fault::NetworkError), DownloadTarget::Memory, WebOutcome::NetworkError, 0, "",
         "Couldn't connect"},
        {"dropped mid-body", withFault(Fault::Close), DownloadTarget::Memory, WebOutcome::NetworkError, 200, "abc",
         "transfer closed"},
        {"picture", status(200, pngBytes()), DownloadTarget::Texture, WebOutcome::Success, 200, pngBytes(), ""},
        {"not a picture", status(200, "<html>"), DownloadTarget::Texture, WebOutcome::DataError, 200, "<html>",
         "the picture"},
        {"error page is no picture", status(404, "<html>"), DownloadTarget::Texture, WebOutcome::HttpError, 404,
         "<html>", "HTTP/1.1 404"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string url = std::string("http://api.test/") + c.label;
        fake->route(url, c.reply);
        auto request = WebRequest::get(url);
        if (c.target == DownloadTarget::Texture) request.toTexture();
        auto op = sendAndWait(request);
        ASSERT_TRUE(op->isDone());
        const auto& r = op->result();
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.responseCode, c.code);
        EXPECT_EQ(r.text(), c.body);
        if (c.errorPrefix.empty())
            EXPECT_EQ(r.error, "");
        else
            EXPECT_TRUE(r.error.starts_with(c.errorPrefix)) << r.error;
        EXPECT_EQ(r.texture != nullptr, c.target == DownloadTarget::Texture && c.outcome == WebOutcome::Success);
        // Progress ends at 1 for failures too, so it says nothing about success.
        EXPECT_EQ(op->progress(), 1.0f);
    }
}

TEST_F(WebFake, FileTargetWritesOnlySuccessBodies) {
    fake->route("http://res.test/ok", FakeTransport::Reply::ok("bundle bytes"));
    fake->route("http://res.test/gone", FakeTransport::Reply::withStatus(404, "<h1>404</h1>"));
    auto ok = sendAndWait(WebRequest::get("http://res.test/ok").toFile(dir.file("ok.temp")));
    auto gone = sendAndWait(WebRequest::get("http://res.test/gone").toFile(dir.file("gone.temp")));
    EXPECT_TRUE(ok->result().succeeded());
    EXPECT_EQ(readAll(dir.file("ok.temp")), "bundle bytes");
    EXPECT_TRUE(gone->result().isHttpError());
    EXPECT_FALSE(std::filesystem::exists(dir.file("gone.temp")));  // a 404 page never lands in the file
    EXPECT_EQ(gone->result().text(), "<h1>404</h1>");
}

TEST_F(WebFake, RequestLogKeepsMethodAddressHeadersAndBody) {
    fake->route(HttpMethod::Post, "http://api.test/*", FakeTransport::Reply::ok("{}"));
    // Header names are matched without regard to case, and an empty value is kept rather than
    // dropped.
    auto none = sendAndWait(WebRequest::post("http://api.test/a").header("kp-token", ""));
    auto empty = sendAndWait(WebRequest::post("http://api.test/b").body(""));
    auto text = sendAndWait(WebRequest::post("http://api.test/c").body("{\"x\":1}").header("Content-Type", "application/json"));
    // The escaped part must not be escaped twice: %26 stays as it is, while the raw space and the
    // two Chinese characters become %20 and UTF-8 escapes.
    auto query = sendAndWait(WebRequest::get("http://api.test/q?wd=" + text::escapeQueryValue("a&b#c+d%e") + "&n=中 文"));
    auto log = fake->requests();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].method, HttpMethod::Post);
    EXPECT_FALSE(log[0].body.has_value());  // no body at all
    EXPECT_EQ(findHeader(log[0].headers, "KP-TOKEN"), std::optional<std::string>(""));
    ASSERT_TRUE(log[1].body.has_value());
    EXPECT_TRUE(log[1].body->empty());  // an empty body
    EXPECT_EQ(log[2].bodyText(), "{\"x\":1}");
    EXPECT_EQ(log[3].url, "http://api.test/q?wd=a%26b%23c%2Bd%25e&n=%E4%B8%AD%20%E6%96%87");
    EXPECT_EQ(query->result().responseCode, 404);  // GET is not routed: only POST is
}

TEST_F(WebFake, DelayHoldAndReleaseInAnyOrder) {
    fake->route("http://api.test/slow", FakeTransport::Reply::ok("slow").delay(3));
    fake->route("http://api.test/held*", FakeTransport::Reply::ok("held").held());
    auto slow = WebRequest::get("http://api.test/slow").send();
    // A delay of 3 leaves three frames unanswered; the reply lands on the fourth.
    runFrames(3);
    EXPECT_FALSE(slow->isDone());
    runFrames(1);
    EXPECT_TRUE(slow->isDone());

    std::vector<std::string> order;
    auto first = WebRequest::get("http://api.test/held1").send();
    auto second = WebRequest::get("http://api.test/held2").send();
    first->onCompleted([&](WebOperation&) { order.push_back("first"); });
    second->onCompleted([&](WebOperation&) { order.push_back("second"); });
    runFrames(5);
    EXPECT_TRUE(order.empty());
    ASSERT_EQ(fake->held().size(), 2u);
    // Releases one address exactly; the pattern below then frees what is left, so completion
    // follows the order of release, not of sending.
    fake->releaseMatching("http://api.test/held2");
    runFrames(1);
    fake->releaseMatching("http://api.test/held*");
    runFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
}

TEST_F(WebFake, FailFirstTriesThenSucceed) {
    // The count spans separate operations: requests one and two fail, and the third gets "data".
    fake->route("http://res.test/flaky", FakeTransport::Reply::ok("data").failingFirst(2));
    std::vector<WebOutcome> outcomes;
    for (int i = 0; i < 3; ++i) outcomes.push_back(sendAndWait(WebRequest::get("http://res.test/flaky"))->result().outcome);
    EXPECT_EQ(outcomes, (std::vector<WebOutcome>{WebOutcome::NetworkError, WebOutcome::NetworkError, WebOutcome::Success}));
}

TEST_F(WebFake, AbortAndDroppedOperationsDeliverNothing) {
    fake->route("http://api.test/late", FakeTransport::Reply::ok("late").delay(1));
    fake->route("http://api.test/never", FakeTransport::Reply::failing(Fault::NeverAnswer));
    int calls = 0;
    auto aborted = WebRequest::get("http://api.test/late").send();
    aborted->onCompleted([&](WebOperation&) { ++calls; });
    aborted->onProgress([&](const TransferProgress&) { ++calls; });
    aborted->abort();
    // Four frames are more than the delay of 1 needs, so the silence is due to the abort.
    runFrames(4);
    EXPECT_EQ(calls, 0);
    // An aborted operation stays not done, so a loop waiting only on isDone would not end.
    EXPECT_FALSE(aborted->isDone());

    {
        // The one handle to this operation. The size of 1 also shows that the aborted request has
        // left the list, and as this reply never comes, only dropping the handle empties it.
        auto orphan = WebRequest::get("http://api.test/never").send();
        EXPECT_EQ(fake->pending().size(), 1u);
    }
    EXPECT_TRUE(fake->pending().empty());  // the owner let go: the transfer stopped
}

TEST_F(WebFake, LocalFilesReadThroughTheSameApi) {
    const std::string path = dir.file("icon one.png");
    {
        // The inner block closes the stream, so the bytes are written out before the request reads
        // them.
        std::ofstream out(path, std::ios::binary);
        out << pngBytes();
    }
    auto local = sendAndWait(WebRequest::get("file://" + path).toTexture(false));
    ASSERT_TRUE(local->result().succeeded()) << local->result().error;
    ASSERT_TRUE(local->result().texture);
    EXPECT_EQ(local->result().texture->width(), 2);
    EXPECT_FALSE(local->result().texture->isReadable());
    // A missing file counts as a network error, not as a 404.
    auto missing = sendAndWait(WebRequest::get("file://" + dir.file("nope.png")).toTexture());
    EXPECT_TRUE(missing->result().isNetworkError());
    EXPECT_FALSE(missing->result().error.empty());
    EXPECT_TRUE(fake->requests().empty());
}

TEST_F(WebFake, BlockingLengthAndAudioType) {
    fake->route(HttpMethod::Head, "http://res.test/big", FakeTransport::Reply::ok().header("Content-Length", "12345"));
    fake->route(HttpMethod::Head, "http://res.test/chunked", FakeTransport::Reply::ok());
    // Answers without any frame being run. The length comes from the header, not the body; -1
    // covers both a missing header and a failed request, so callers cannot tell them apart.
    EXPECT_EQ(webContentLength("http://res.test/big"), 12345);
    EXPECT_EQ(webContentLength("http://res.test/chunked"), -1);
    EXPECT_EQ(webContentLength("http://res.test/absent"), -1);
    EXPECT_EQ(fake->requests().at(0).method, HttpMethod::Head);

    // The query is ignored and the extension's case does not matter.
    EXPECT_EQ(audioTypeOf("http://x/a.WAV?sig=1"), AudioType::Wav);
    EXPECT_EQ(audioTypeOf("http://x/a.mp3"), AudioType::Mp3);
    EXPECT_EQ(audioTypeOf("http://x/a.ogg"), AudioType::Unknown);
}

}  // namespace

namespace {

TEST_F(WebFake, AudioGoesThroughTheRegisteredDecoder) {
    fake->route("http://cdn.test/voice.WAV", FakeTransport::Reply::ok("RIFF...."));
    auto none = sendAndWait(WebRequest::get("http://cdn.test/voice.WAV").toAudio());
    EXPECT_EQ(none->result().outcome, WebOutcome::DataError);  // nothing registered

    std::vector<AudioType> seen;
    auto previous = setWebAudioDecoder([&](std::span<const std::uint8_t> bytes, AudioType type, const std::string&) {
        seen.push_back(type);
        // Wraps the raw bytes in a TextAsset, so no real audio is needed and the result can be
        // compared.
        return std::make_unique<TextAsset>("clip", std::string(bytes.begin(), bytes.end()));
    });
    auto byExtension = sendAndWait(WebRequest::get("http://cdn.test/voice.WAV").toAudio());
    // An explicit type wins over the .WAV extension.
    auto hinted = sendAndWait(WebRequest::get("http://cdn.test/voice.WAV").toAudio(AudioType::Mp3));
    // Restored before the assertions: a failing ASSERT returns at once and would leave a decoder
    // that refers to the local seen.
    setWebAudioDecoder(previous);
    ASSERT_TRUE(byExtension->result().succeeded());
    ASSERT_TRUE(byExtension->result().audio);
    EXPECT_EQ(byExtension->result().audio.as<TextAsset>()->bytes(), "RIFF....");
    EXPECT_EQ(seen, (std::vector<AudioType>{AudioType::Wav, AudioType::Mp3}));
}

}  // namespace

namespace {

// A component that asks for a text inside its own routine, as the request layer's users do.
class Asker : public Behaviour {
public:
    std::vector<std::string> replies;
    void ask(std::string url) { StartCoroutine(run(std::move(url))); }

private:
    // Takes the string by value so that it lives in the coroutine's frame across the wait.
    Routine run(std::string url) {
        // While waiting, the operation is held by the coroutine's frame, so ending the routine
        // also drops the request.
        auto op = co_await WebRequest::get(url).send();
        replies.push_back(op->result().text());
    }
};

TEST_F(WebFake, RoutinesAwaitRequestsAndAGoneOwnerNeverSeesTheReply) {
    fake->route("http://api.test/a", FakeTransport::Reply::ok("A").delay(2));
    fake->route("http://api.test/b", FakeTransport::Reply::ok("B").held());
    auto kept = GameObject::Create("kept")->AddComponent<Asker>();
    auto hidden = GameObject::Create("hidden")->AddComponent<Asker>();
    kept->ask("http://api.test/a");
    hidden->ask("http://api.test/b");
    runUntil([&] { return !kept->replies.empty(); }, 20);
    EXPECT_EQ(kept->replies, std::vector<std::string>{"A"});

    hidden->gameObject().SetActive(false);  // its routine ends, and with it the request
    runFrames(2);
    EXPECT_TRUE(fake->pending().empty());
    // Nothing is left to release, and reactivating the object does not restart its routine, so no
    // reply shows up.
    fake->releaseMatching("*");
    hidden->gameObject().SetActive(true);
    runFrames(3);
    EXPECT_TRUE(hidden->replies.empty());
}

}  // namespace

namespace {

TEST_F(WebFake, RequestsInFlightKeepTheEngineBusy) {
    fake->route("http://api.test/held", FakeTransport::Reply::ok("x").held());
    auto op = WebRequest::get("http://api.test/held").send();
    // Returns false when its limit of 5 runs out with a request still open.
    EXPECT_FALSE(harness.runUntilIdle(5));  // held: still in flight
    fake->releaseMatching("*");
    EXPECT_TRUE(harness.runUntilIdle(5));
    EXPECT_TRUE(op->isDone());
    auto dropped = WebRequest::get("http://api.test/held").send();
    // An aborted request no longer counts as work, even though no release follows.
    dropped->abort();
    EXPECT_TRUE(harness.runUntilIdle(5));
}

}  // namespace
