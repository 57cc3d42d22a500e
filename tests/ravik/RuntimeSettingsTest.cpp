/*
 * Checks the process-wide runtime settings, the log formatter and the library clock by setting
 * static state, calling the static readers and comparing results. Config and LibraryClock keep
 * their state between tests, so a test that changes either one puts it back before it ends. The
 * plain tests install a clock of their own or use the system one. The last test takes its clock
 * and frames from RuntimeFixture, because engine time has to move there too.
 */
#include <gtest/gtest.h>

#include "engine/testing/LogCapture.h"
#include "ravik/runtime/Config.h"
#include "ravik/runtime/DateTimer.h"
#include "ravik/runtime/Debugger.h"
#include "ravik/runtime/Utils.h"
#include "tests/ravik/support/FakeLibraryClock.h"
#include "tests/ravik/support/RuntimeFixture.h"

using engine::LogLevel;
using ravik::Config;
using ravik::Global;

namespace {
// Resets Config when the scope ends, also when an ASSERT leaves the test early. Declare it before
// the first setter so that no setting leaks into the next test.
struct ConfigReset {
    ~ConfigReset() { Config::Reset(); }
};
}  // namespace

TEST(RuntimeSettings, CacheIntervalsByStorageKind) {
    // Kinds 42 and -1 lie outside the listed range and get the same 720 minutes as kinds 6 to 8.
    // An unknown kind is therefore cached, not refused.
    const std::pair<int, int> cases[] = {{0, 0},   {1, 360}, {2, 0},   {3, 0},   {4, 360}, {5, 360},
                                         {6, 720}, {7, 720}, {8, 720}, {42, 720}, {-1, 720}};
    for (auto [kind, minutes] : cases)
        EXPECT_EQ(Config::GetDefaultRemoteStorageCacheInterval(kind), minutes) << "kind " << kind;
}

TEST(RuntimeSettings, DomainsByKindAndUserNumber) {
    ConfigReset reset;
    Config::SetDomain(Global::RemoteStorage::ORIGIN, {"http://origin"});
    Config::SetDomain(Global::RemoteStorage::ANY, {"http://any"});  // not a fixed kind: ignored
    // The last argument, 2, limits which user numbers are accepted: 1 and 2 are found, while 0 and
    // 3 are refused although the map has keys for them.
    Config::SetUserDomains({{"User_0", {"u0"}}, {"User_1", {"u1"}}, {"User_2", {"u2"}}, {"User_3", {"u3"}}}, 2);
    EXPECT_EQ(Config::GetDomainUrl(Global::RemoteStorage::ORIGIN), "http://origin");
    EXPECT_EQ(Config::GetDomainUrl(Global::RemoteStorage::DATA), std::nullopt);
    EXPECT_EQ(Config::GetDomainUrl(Global::RemoteStorage::ANY), std::nullopt);
    EXPECT_EQ(Config::GetDomainUrl(42), std::nullopt);
    EXPECT_EQ(Config::GetDomainUrl(Global::RemoteStorage::USER, 1), "u1");
    EXPECT_EQ(Config::GetDomainUrl(Global::RemoteStorage::USER, 2), "u2");
    EXPECT_EQ(Config::GetDomainUrl(Global::RemoteStorage::USER, 0), std::nullopt);  // key present, number out of range
    EXPECT_EQ(Config::GetDomainUrl(Global::RemoteStorage::USER, 3), std::nullopt);
}

TEST(RuntimeSettings, MainThreadUnsetIsNoThread) {
    ConfigReset reset;
    // No main thread id has been set yet, so neither -1 nor the calling thread may count as the
    // main thread.
    EXPECT_FALSE(Config::IsMainThread(-1));
    EXPECT_FALSE(Config::IsMainThread());
    Config::SetMainThreadId(ravik::Utils::GetCurrentThreadID());
    EXPECT_TRUE(Config::IsMainThread());
    bool other = true;
    // The flag starts as true, so a false result shows that the thread really asked. The join
    // comes before the flag is read.
    std::thread([&] { other = Config::IsMainThread(); }).join();
    EXPECT_FALSE(other);
}

TEST(RuntimeSettings, DebuggerFormatsAndFallsBackOnFormatErrors) {
    ConfigReset reset;
    engine::testing::LogCapture log;
    ravik::Debugger::LogError("load name is not exist in version->{0}, {1}", 1, "a.r");
    // The text names argument 1 but only argument 0 is given. The unformatted text is then logged
    // with the error appended, and nothing is thrown to the caller.
    ravik::Debugger::LogError("bad->{0}^{1}", 7);
    ravik::Debugger::LogWarning("flag->{0} {{x}}", true);
    // With canDebug off the Log call below leaves no line, so four calls give three captured
    // lines.
    Config::SetLogSwitches({.canDebug = false});
    ravik::Debugger::Log("silent->{0}", 1);
    auto lines = log.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "load name is not exist in version->1, a.r");
    EXPECT_EQ(lines[1].level, LogLevel::Error);
    EXPECT_EQ(lines[1].text,
              "bad->{0}^{1}------>error:Index (zero based) must be greater than or equal to zero and less than the "
              "size of the argument list.");
    EXPECT_EQ(lines[2].level, LogLevel::Warning);
    EXPECT_EQ(lines[2].text, "flag->True {x}");
}

TEST(RuntimeSettings, DateTimerFollowsTheLocalClock) {
    ravik::testing::FakeLibraryClock clock;
    ravik::LibraryClock::Set(&clock);
    // One day is 86,400,000 ms, plus 59,999 gives 86,459,999. Seconds and minutes are cut, not
    // rounded: 86,459.999 becomes 86,459 and 1440.99 becomes 1440.
    clock.localMs = 3'600'000LL * 24 + 59'999;
    EXPECT_EQ(ravik::DateTimer::TotalMilliseconds(), 86'459'999);
    EXPECT_EQ(ravik::DateTimer::TotalSeconds(), 86'459);
    EXPECT_EQ(ravik::DateTimer::TotalMinutes(), 1440);
    int64_t before = ravik::DateTimer::TotalSeconds();
    clock.localMs += 3'600'000;  // the zone moved an hour east
    EXPECT_EQ(ravik::DateTimer::TotalSeconds() - before, 3600);
    // The clock was installed by address and is a local object, so it must be taken out before the
    // test returns.
    ravik::LibraryClock::Set(nullptr);
}

TEST(RuntimeSettings, SystemClockSeesTheZoneOffset) {
    ravik::SystemLibraryClock clock;
    setenv("TZ", "UTC-1", 1);  // one hour east of UTC
    // The C library rereads TZ here; without this call the new zone might not be used by the next
    // conversion.
    tzset();
    int64_t east = clock.LocalMillisecondsSinceEpoch();
    setenv("TZ", "UTC0", 1);
    tzset();
    int64_t utc = clock.LocalMillisecondsSinceEpoch();
    unsetenv("TZ");
    tzset();
    // The two readings are taken one after the other, so a second of tolerance covers the real
    // time between them.
    EXPECT_NEAR(double(east - utc), 3'600'000.0, 1000.0);
}

namespace {
class EngineClockTest : public ravik::testing::RuntimeFixture {};
}  // namespace

TEST_F(EngineClockTest, LibraryClockFollowsTheEngineOnEveryThread) {
    // The product is 1,740,000,000,000, too large for 32 bits, so the first factor is widened
    // before multiplying.
    clock.localMs = int64_t(29'000'000) * 60'000;
    EXPECT_EQ(ravik::DateTimer::TotalMinutes(), 29'000'000);
    clock.Advance(120);
    EXPECT_EQ(ravik::DateTimer::TotalMinutes(), 29'000'002);
    int64_t monotonic = ravik::LibraryClock::Current().MonotonicMilliseconds();
    clock.SetUtcOffsetMinutes(9 * 60);  // from UTC+8 an hour further east: the library clock moves, waits do not
    EXPECT_EQ(ravik::DateTimer::TotalMinutes(), 29'000'002 + 60);
    EXPECT_EQ(ravik::LibraryClock::Current().MonotonicMilliseconds(), monotonic);
    Frame(0.5);
    double engineSeconds = ravik::LibraryClock::Current().EngineSeconds();
    EXPECT_NEAR(engineSeconds, 0.5, 1e-9);
    double seenByWorker = -1;
    std::thread([&] { seenByWorker = ravik::LibraryClock::Current().EngineSeconds(); }).join();
    EXPECT_EQ(seenByWorker, engineSeconds);  // what the main thread saw last
}
