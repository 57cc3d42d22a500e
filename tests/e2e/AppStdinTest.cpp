// The executable `avatar-module` as a host runs it: standard input or a host script in, messages out, its exit code
// and what it says on standard error. Each run starts up against the sample server of the test's own process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/ModuleSettings.h"
#include "tests/e2e/StartupSession.h"

namespace avm::e2e {
namespace {

// Each test runs the built executable as a child process through the shell, with files in the
// test's folder as its standard streams, and judges the exit code, the output lines and the error
// text gathered here. The fixture's run() blocks until the child has ended, so the checks see a
// finished session. Commands reach the child on standard input or through a script file, and each
// run writes its stream files anew.
struct ModuleRun {
    int exitCode = -1;
    std::vector<std::string> out;
    std::string err;
    // Matches ids written as quoted text, such as "id":"0000". The command-done line carries 1002
    // as a bare number, so it is not found here; countDone counts it.
    bool has(const std::string& id) const {
        for (const auto& l : out) {
            if (l.find("\"id\":\"" + id + "\"") != std::string::npos) return true;
        }
        return false;
    }
};

// GoogleTest builds a new fixture for each test, so tests share neither folder nor server. Runs
// within one test do share them, including the default data folder: a second run starts on what
// the first left there.
class AppStdinTest : public ::testing::Test {
protected:
    TestFolder folder;
    StartupServer server;

    // Runs the executable with the test's resources, data folder and server unless `args` names its own.
    ModuleRun run(const std::string& args, const std::string& input) {
        const fs::path dir = folder.path();
        // The temporary stream closes at the end of this statement, so the input is fully on disk
        // before the child opens it. Binary mode keeps the "\r\n" line ends as given.
        std::ofstream(dir / "in.txt", std::ios::binary) << input;
        std::string cmd = std::string(AVM_BINARY_DIR) + "/app/avatar-module";
        // The defaults for the data and resource folders are added only when the option's name
        // does not occur in args, which lets a test point either one at an unusable folder.
        if (args.find("--data") == std::string::npos) cmd += " --data " + (dir / "data").string();
        if (args.find("--resources") == std::string::npos) cmd += " --resources " + server.resourcesIn(dir).string();
        cmd += " --web-api " + server->baseUrl() + " " + args + " < " + (dir / "in.txt").string() + " > " +
               (dir / "out.txt").string() + " 2> " + (dir / "err.txt").string();
        ModuleRun r;
        int status = std::system(cmd.c_str());
        // WEXITSTATUS is meaningful only after a normal exit; any other end gives -1, a code no
        // test expects.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream out(dir / "out.txt");
        for (std::string line; std::getline(out, line);) r.out.push_back(line);
        r.err = readFile(dir / "err.txt");
        return r;
    }
    // Every call writes the same script.txt, so a script has to be run before the next one is
    // made.
    std::string script(const std::string& text) {
        const fs::path path = folder.path() / "script.txt";
        std::ofstream(path) << text;
        return path.string();
    }
};

size_t countDone(const std::vector<std::string>& lines) {
    size_t n = 0;
    // Compares whole lines, so a done message with anything before or after it does not count.
    // Each match adds 1.
    for (const auto& l : lines) n += l == R"({"id":1002,"data":null})";
    return n;
}

TEST_F(AppStdinTest, EveryTextIsAnsweredOnceAndStartUpFinishesAfterTheEndOfInput) {
    const std::vector<std::string> texts = {
        "", "abc", ":x", " SwitchSceneB:{}", "switchsceneb:{}", "NoSuch:{}", "NoSuch:{bad", "NoSuch:", "A:B:C",
        R"(SetBusinessSceneB:{"userToken":"s3cr3t"})",
    };
    std::string input;
    // The carriage return must not reach the command: the log check below expects "abc" directly
    // followed by a newline.
    for (const auto& t : texts) input += t + "\r\n";
    input += "Last:{}";  // no line end before the end of input
    for (const char* clock : {"--sim-clock", ""}) {
        ModuleRun r = run(clock, input);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // Ten texts plus the unterminated last line make eleven done messages. Empty, malformed
        // and unknown commands are answered as well.
        EXPECT_EQ(countDone(r.out), texts.size() + 1) << clock;
        // Input ends at once; the module runs on until start-up has finished.
        EXPECT_TRUE(r.has("0000")) << clock << r.err;
        EXPECT_NE(r.err.find("unity recv msg---->abc\n"), std::string::npos);
        EXPECT_EQ(r.err.find("s3cr3t"), std::string::npos);
    }
}

TEST_F(AppStdinTest, LongLinesAreBoundedAndTheirLogLinesCut) {
    // A line past the bound is dropped with a log line; the line after it still runs. A long command is logged by
    // its first 4 KB and its length.
    const std::string huge(64u << 20, 'x');
    const std::string longCommand = "NoSuch:{\"a\":\"" + std::string(5000, 'y') + "\"}";
    // 64 << 20 is 67108864 bytes, and the added "z" puts the line one byte over the bound. The
    // dropped line gets no done message, so only the long command is counted.
    ModuleRun r = run("--sim-clock", huge + "z\n" + longCommand + "\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(countDone(r.out), 1u);
    EXPECT_NE(r.err.find("host command dropped: longer than 67108864 bytes"), std::string::npos);
    // The length logged is that of the whole command: 13 bytes before the run of y, 5000 in it and
    // 2 after, so 5015.
    EXPECT_NE(r.err.find("yyy... (cut, " + std::to_string(longCommand.size()) + " bytes)"), std::string::npos);
    // A cut at 4 KB leaves fewer than 4200 y in a row; finding that many would mean the command
    // was logged at greater length.
    EXPECT_EQ(r.err.find(std::string(4200, 'y')), std::string::npos);
    EXPECT_LT(r.err.size(), 1u << 20);
}

TEST_F(AppStdinTest, HostScriptPacesTheSession) {
    // "#wait 1002" holds the script until NoSuch has been answered. The opening "# " line is a
    // plain comment and gets no answer, which leaves two done messages.
    const std::string paced = script("# a host script\n#wait 0000\nNoSuch:{}\n#wait 1002\n#frames 2\n#sleep 0.05\nOther:{}\n");
    for (const char* clock : {"", "--sim-clock "}) {
        ModuleRun r = run(std::string(clock) + "--fps 60 --script " + paced, "");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(countDone(r.out), 2u) << clock;
    }
    // A wait for a message that never comes ends the session with an error after 60 (simulated) seconds.
    EXPECT_EQ(run("--sim-clock --script " + script("#wait 4242\n"), "").exitCode, 1);
}

TEST_F(AppStdinTest, ExitsWithAClearMessageWhenItCannotRun) {
    struct Case {
        std::string args;
        std::string scriptText;  // a script to run, when not empty
        int exitCode;
        std::string says;
    };
    // Exit code 3 goes with a folder that cannot be used, 2 with an argument, script or key file
    // that is not accepted.
    const std::vector<Case> cases = {
        {"--resources " + (folder.path() / "none").string(), "", 3, "no built-in resources in"},
        {"--data /proc/x", "", 3, "the data folder /proc/x cannot be"},
        {"", "NoSuch:{}\n#wiat 0000\n", 2, "line 2: bad pacing line: #wiat 0000"},
        {"", "#wait\n", 2, "line 1: bad pacing line"},
        {"", "#frames -1\n", 2, "bad pacing line"},
        {"", "#sleep soon\n", 2, "bad pacing line"},
        {"--fps zero", "", 2, "--fps needs a frame rate"},
        {"--no-such", "", 2, "unknown argument: --no-such"},
        {"--oss-key-file " + (folder.path() / "no-keys").string(), "", 2, "does not hold a key id line and a secret"},
    };
    for (const auto& c : cases) {
        std::string args = c.args;
        if (!c.scriptText.empty()) args += " --script " + script(c.scriptText);
        ModuleRun r = run("--sim-clock " + args, "");
        EXPECT_EQ(r.exitCode, c.exitCode) << args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << args << "\n" << r.err;
        // Holds even for the script whose first line is a valid command: the bad second line is
        // reported before the first is answered, so a script is checked before it runs.
        EXPECT_TRUE(r.out.empty()) << args;
    }
}

TEST_F(AppStdinTest, TheObjectStoreKeyComesFromAFileOrTheEnvironmentAndIsNeverLogged) {
    const fs::path keys = folder.path() / "keys.txt";
    std::ofstream(keys) << "file-key-id\nfile-key-secret\n";
    // Parsed in this process before the variables are set below, so these values can only have
    // come from the file: first line the id, second the secret.
    const auto fromFile = app::parseCommandLine({"--oss-key-file", keys.string()});
    EXPECT_EQ(fromFile.settings.ossAccessKeyId, "file-key-id");
    EXPECT_EQ(fromFile.settings.ossAccessKeySecret, "file-key-secret");
    ::setenv("AVM_OSS_ACCESS_KEY_ID", "env-key-id", 1);
    ::setenv("AVM_OSS_ACCESS_KEY_SECRET", "env-key-secret", 1);
    const auto fromEnvironment = app::parseCommandLine({});
    EXPECT_EQ(fromEnvironment.settings.ossAccessKeyId, "env-key-id");
    EXPECT_EQ(fromEnvironment.settings.ossAccessKeySecret, "env-key-secret");
    ModuleRun withSecret = run("--sim-clock", "NoSuch:{}\n");  // the child inherits the environment
    ::unsetenv("AVM_OSS_ACCESS_KEY_ID");
    ::unsetenv("AVM_OSS_ACCESS_KEY_SECRET");
    EXPECT_EQ(withSecret.exitCode, 0);
    EXPECT_EQ(withSecret.err.find("env-key-secret"), std::string::npos);
    // The variables are unset by now, so the child has to take its key from the file.
    ModuleRun fromFileRun = run("--sim-clock --oss-key-file " + keys.string(), "NoSuch:{}\n");
    EXPECT_EQ(fromFileRun.exitCode, 0) << fromFileRun.err;
    EXPECT_EQ(fromFileRun.err.find("file-key-secret"), std::string::npos);
}

TEST_F(AppStdinTest, HelpAndVersion) {
    ModuleRun help = run("--help", "");
    EXPECT_EQ(help.exitCode, 0);
    std::string text;
    for (const auto& l : help.out) text += l + "\n";
    for (const char* setting : {"--data", "--resources", "--web-api", "--env", "--fps", "--script", "--version"}) {
        EXPECT_NE(text.find(setting), std::string::npos) << setting;
    }
    ModuleRun version = run("--version", "");
    EXPECT_EQ(version.exitCode, 0);
    // Must stop the test on a mismatch, since the next line indexes the first output line.
    ASSERT_EQ(version.out.size(), 1u);
    // regex_match needs the whole line to fit: "avatar-module 1.2.3" passes, "avatar-module 1.2"
    // or a trailing suffix does not.
    EXPECT_TRUE(std::regex_match(version.out[0], std::regex(R"(avatar-module \d+\.\d+\.\d+)"))) << version.out[0];
}

}  // namespace
}  // namespace avm::e2e
