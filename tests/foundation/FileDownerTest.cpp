/*
 * Drives the downloaders through a fake transport and a temporary folder, and checks files on
 * disk, request counts and log lines together. Most tests start a transfer, run frames until its
 * callback arrives and then look at what is left. Held replies keep a transfer open so that it can
 * be shared or stopped midway. The blocking downloader at the end needs no frames, as its result
 * is there when the call returns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/testing/LogCapture.h"
#include "engine/web/FakeTransport.h"
#include "foundation/pool/FileDowner.h"
#include "tests/engine/WebTestSupport.h"

using engine::FakeTransport;
using engine::HttpMethod;
using Reply = FakeTransport::Reply;

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Outcome {
    bool called = false;
    std::string path;
    std::string error;
};

// The downer is declared last and so is destroyed first, while the transport scope, the folder and
// the log capture still exist.
class FileDownerTest : public ::testing::Test {
protected:
    void SetUp() override { webtest::frames(2); }
    std::shared_ptr<FakeTransport> fake = std::make_shared<FakeTransport>();
    engine::WebTransport::Scope scope{fake};
    webtest::TempDir dir;
    engine::testing::LogCapture log;
    avm::FileDowner downer;

    // Runs at most 40 frames, so a callback that never comes shows as called == false instead of
    // hanging the test. Five tries have to fit into that limit.
    Outcome fetch(const std::string& url, const std::string& dest) {
        Outcome out;
        downer.downFile(url, dest, [&](const std::string&, const std::string& path, const std::string& error) {
            out = {true, path, error};
        });
        for (int i = 0; i < 40 && !out.called; ++i) webtest::frame();
        return out;
    }
};

TEST_F(FileDownerTest, WholeFileOutcomes) {
    struct Case {
        const char* label;
        Reply reply;
        bool ok;
        size_t tries;
        size_t retryWarnings;
    };
    const std::string url = "http://127.0.0.1:1/a";
    // A transfer gets five tries. Four failures therefore still end in success with four retry
    // warnings, while a fifth logs the final failure line instead of another warning. A 404 is
    // retried just like a server error or a broken connection.
    std::vector<Case> cases = {
        {"ok", Reply::ok("bundle"), true, 1, 0},
        {"four failures, then success", Reply::ok("bundle").failingFirst(4), true, 5, 4},
        {"five failures", Reply::ok("bundle").failingFirst(5), false, 5, 4},
        {"not found", Reply::withStatus(404, "page"), false, 5, 4},
        {"server error", Reply::withStatus(500, "boom"), false, 5, 4},
        {"connection closed mid-body", Reply::failing(FakeTransport::Fault::Close, "bundle-bytes"), false, 5, 4},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        fake->clearLog();
        log.clear();
        fake->route(url, c.reply);
        const std::string dest = dir.file("f.temp");
        Outcome out = fetch(url, dest);
        ASSERT_TRUE(out.called);
        EXPECT_EQ(out.error.empty(), c.ok);
        EXPECT_EQ(out.path, dest);
        EXPECT_EQ(fake->count(url), c.tries);
        EXPECT_EQ(log.count("downFileComplete fail  retry ---->" + url), c.retryWarnings);
        if (c.ok) {
            EXPECT_EQ(readAll(dest), "bundle");
        } else {
            EXPECT_FALSE(std::filesystem::exists(dest)) << "a failed transfer leaves no partial file";
            EXPECT_TRUE(log.contains("downFileComplete fail --->" + url));
        }
        EXPECT_FALSE(downer.isDownloading(url));
        std::filesystem::remove(dest);
    }
}

// The reply is held so that the second call arrives while the first is still running. Both
// callbacks then fire from a single request. After that the address is free again, and a new fetch
// raises the count to 2.
TEST_F(FileDownerTest, SecondRequestForARunningAddressSharesItsOutcome) {
    const std::string url = "http://127.0.0.1:1/shared";
    fake->route(url, Reply::ok("x").held());
    int calls = 0;
    int progress = 0;
    auto done = [&](const std::string&, const std::string& path, const std::string& error) {
        EXPECT_EQ(error, "");
        EXPECT_EQ(path, dir.file("s"));
        ++calls;
    };
    downer.downFile(url, dir.file("s"), done, [&](const std::string&, float, float) { ++progress; });
    downer.downFile(url, dir.file("s"), done);
    webtest::frames(3);
    fake->releaseMatching(url);
    webtest::frames(3);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(fake->count(url), 1u);
    // Once finished, the address can be fetched again.
    fake->route(url, Reply::ok("y"));
    EXPECT_TRUE(fetch(url, dir.file("s")).called);
    EXPECT_EQ(fake->count(url), 2u);
}

// The destination is a folder with another folder inside, which a plain remove cannot delete. The
// bytes go to the same name plus ".temp", and the callback reports that path, so a caller must use
// the reported path and not the one it asked for.
TEST_F(FileDownerTest, UndeletableDestinationGoesToATempName) {
    const std::string url = "http://127.0.0.1:1/b";
    fake->route(url, Reply::ok("data"));
    std::filesystem::create_directories(dir.path() / "busy" / "inside");
    Outcome out = fetch(url, dir.file("busy"));
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.path, dir.file("busy") + ".temp");
    EXPECT_EQ(readAll(out.path), "data");
}

TEST_F(FileDownerTest, ClearStopsTransfersSoARepeatedRequestGetsAnIntactFile) {
    const std::string url = "http://127.0.0.1:1/c";
    const std::string dest = dir.file("c.temp");
    fake->route(url, Reply::ok("first").held());
    bool firstCalled = false;
    downer.downFile(url, dest, [&](const std::string&, const std::string&, const std::string&) { firstCalled = true; });
    webtest::frames(2);
    { std::ofstream(dest) << "par"; }  // bytes of the stopped transfer
    // Clearing must delete the partial file as well as forget the address. Otherwise the repeated
    // request would find old bytes or join a transfer that has been stopped.
    downer.ClearDownLoadPool();
    EXPECT_FALSE(std::filesystem::exists(dest));
    EXPECT_FALSE(downer.isDownloading(url));
    fake->route(url, Reply::ok("second"));
    Outcome out = fetch(url, dest);
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(readAll(dest), "second");
    // The first reply is let go after the second download has finished, to show that it neither
    // calls back nor writes over the new file.
    fake->releaseMatching(url);
    webtest::frames(3);
    EXPECT_FALSE(firstCalled) << "a stopped transfer reports nothing";
    EXPECT_EQ(readAll(dest), "second");
}

TEST_F(FileDownerTest, TextsAreRetriedAndReportTheirText) {
    const std::string url = "http://127.0.0.1:1/buildtime";
    struct Case {
        Reply reply;
        std::string text;
        bool ok;
    };
    std::vector<Case> cases = {{Reply::ok("2024").failingFirst(2), "2024", true},
                               {Reply::withStatus(500, "boom"), "", false}};
    for (auto& c : cases) {
        fake->route(url, c.reply);
        bool called = false;
        std::string text = "unset";
        std::string error;
        downer.downString(url, [&](const std::string&, const std::string& t, const std::string& e) {
            called = true;
            text = t;
            error = e;
        });
        for (int i = 0; i < 40 && !called; ++i) webtest::frame();
        ASSERT_TRUE(called);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(error.empty(), c.ok);
    }
    // The first case fails twice before it succeeds and the second uses up its four retries. Only
    // the second reaches the final failure line.
    EXPECT_EQ(log.count("downStringcompelete fail  retry ---->" + url), 2u + 4u);
    EXPECT_EQ(log.count("downStringcompelete fail --->" + url), 1u);
}

TEST_F(FileDownerTest, RangedDownloadResumesOnlyWhenTheServerLengthIsUnchanged) {
    const std::string url = "http://127.0.0.1:1/big";
    const std::string dest = dir.file("big");
    // The sidecar holds the full length the server gave earlier, as eight bytes with the lowest
    // first: 10 is written as 0x0A followed by seven zeros.
    auto writeSidecar = [&](std::int64_t length) {
        std::ofstream out(dest + ".tmp", std::ios::binary);
        for (int i = 0; i < 8; ++i) out.put(static_cast<char>((length >> (8 * i)) & 0xff));
    };
    struct Case {
        std::int64_t stored;
        std::int64_t firstByte;
        std::string after;
    };
    // With a stored length of 10 matching the server's, the four bytes on disk are kept and the
    // transfer goes on at byte 4, giving "abcdEFGHIJ". A stored 99 does not match, so it starts
    // again at byte 0 and "EFGHIJ" replaces the old start.
    for (const Case& c : {Case{10, 4, "abcdEFGHIJ"}, Case{99, 0, "EFGHIJ"}}) {
        fake->clearLog();
        { std::ofstream(dest, std::ios::binary | std::ios::trunc) << "abcd"; }
        writeSidecar(c.stored);
        fake->route(HttpMethod::Head, url, Reply::ok().header("Content-Length", "10"));
        // The piece the server sends completes the file in the resume case.
        fake->route(url, Reply::withStatus(206, "EFGHIJ"));
        downer.downData2File(url, dest);
        for (int i = 0; i < 10 && downer.isDownloading(url); ++i) webtest::frame();
        auto requests = fake->requests();
        ASSERT_GE(requests.size(), 2u);
        // Request 0 is the HEAD that asks for the length, so the first ranged GET is request 1.
        // Its last byte is inclusive, hence the -1 below.
        ASSERT_TRUE(requests[1].range.has_value());
        EXPECT_EQ(requests[1].range->first, c.firstByte);
        EXPECT_EQ(requests[1].range->last, c.firstByte + avm::FileDowner::FILE_SIZE_STEP - 1);
        // Compares the beginning of the file, because the restart case asks for further pieces
        // that may add to it.
        EXPECT_EQ(readAll(dest).substr(0, c.after.size()), c.after);
        downer.ClearDownLoadPool();
        while (downer.isDownloading(url)) {  // the restart case asks for more pieces: stop it here
            fake->route(url, Reply::failing(FakeTransport::Fault::NetworkError));
            webtest::frames(12);
        }
    }
}

}  // namespace

#include "foundation/pool/HttpDownload.h"

namespace {

// The file name comes from the last part of the address, so one ending in ".." is refused before
// any request is made.
TEST_F(FileDownerTest, BlockingFetchIntoAFolder) {
    fake->route("http://127.0.0.1:1/v/clip.mp4", Reply::ok("movie"));
    fake->route("http://127.0.0.1:1/v/gone.mp4", Reply::withStatus(404));
    const std::string folder = dir.file("Video");
    avm::HttpDownload::HttpDownloader({"http://127.0.0.1:1/v/clip.mp4", folder});
    EXPECT_EQ(readAll(folder + "/clip.mp4"), "movie");
    EXPECT_TRUE(log.contains("下载完成"));
    avm::HttpDownload::HttpDownloader({"http://127.0.0.1:1/v/gone.mp4", folder});
    EXPECT_FALSE(std::filesystem::exists(folder + "/gone.mp4"));
    EXPECT_TRUE(log.contains("错误==>>"));
    avm::HttpDownload::HttpDownloader({"http://127.0.0.1:1/v/..", folder});
    EXPECT_EQ(fake->count("http://127.0.0.1:1/v/.."), 0u);
    // The "temp" folder beside the target must exist, or the iterator throws, and it must be empty
    // after success and failure alike.
    for (auto& f : std::filesystem::directory_iterator(dir.file("temp"))) ADD_FAILURE() << "left behind: " << f.path();
}

}  // namespace
