#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ModuleRun {
    int exitCode = -1;
    std::vector<std::string> out;
    std::string err;
};

ModuleRun runModule(const std::string& args, const std::string& input) {
    fs::path dir = fs::temp_directory_path() / ("avm-app-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    std::ofstream(dir / "in.txt", std::ios::binary) << input;
    // An empty resource folder: no start scene, so no start-up requests; only the bridge and the registry.
    fs::create_directories(dir / "resources");
    std::string cmd = std::string(AVM_BINARY_DIR) + "/app/avatar-module --data " + (dir / "data").string() +
                      " --resources " + (dir / "resources").string() + " " + args + " < " + (dir / "in.txt").string() + " > " + (dir / "out.txt").string() + " 2> " +
                      (dir / "err.txt").string();
    ModuleRun run;
    int status = std::system(cmd.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream out(dir / "out.txt");
    for (std::string line; std::getline(out, line);) run.out.push_back(line);
    std::stringstream err;
    err << std::ifstream(dir / "err.txt").rdbuf();
    run.err = err.str();
    fs::remove_all(dir);
    return run;
}

size_t countDone(const std::vector<std::string>& lines) {
    size_t n = 0;
    for (const auto& l : lines) n += l == R"({"id":1002,"data":null})";
    return n;
}

}  // namespace

TEST(AppStdinTest, EveryTextOnStandardInputIsAnsweredOnce) {
    const std::vector<std::string> texts = {
        "", "abc", ":x", " SwitchSceneB:{}", "switchsceneb:{}", "NoSuch:{}", "NoSuch:{bad", "NoSuch:", "A:B:C",
        R"(SetBusinessSceneB:{"userToken":"s3cr3t"})",
    };
    std::string input;
    for (const auto& t : texts) input += t + "\n";
    ModuleRun run = runModule("", input);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(countDone(run.out), texts.size());
    EXPECT_NE(run.err.find("unity recv msg---->abc"), std::string::npos);
    EXPECT_EQ(run.err.find("s3cr3t"), std::string::npos);
}

TEST(AppStdinTest, HostScriptPacesTheSession) {
    fs::path script = fs::temp_directory_path() / "avm-host-script.txt";
    std::ofstream(script) << "# a host script\nNoSuch:{}\n#wait 1002\n#frames 2\n#sleep 0.05\nOther:{}\n";
    for (const char* clock : {"", "--sim-clock "}) {
        ModuleRun run = runModule(std::string(clock) + "--fps 60 --script " + script.string(), "");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(countDone(run.out), 2u) << clock;
    }
    // A wait for a message that never comes ends the session with an error after 60 (simulated) seconds.
    std::ofstream(script) << "#wait 4242\n";
    EXPECT_EQ(runModule("--sim-clock --script " + script.string(), "").exitCode, 1);
    fs::remove(script);

    ModuleRun help = runModule("--help", "");
    EXPECT_EQ(help.exitCode, 0);
    std::string text;
    for (const auto& l : help.out) text += l + "\n";
    for (const char* setting : {"--data", "--resources", "--web-api", "--env", "--fps", "--script"}) {
        EXPECT_NE(text.find(setting), std::string::npos) << setting;
    }
    EXPECT_EQ(runModule("--fps zero", "").exitCode, 2);
}
