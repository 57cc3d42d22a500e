// The protocol reference in docs/protocol/ against the module itself: every scene's controller and its commands as
// the registry holds them after each scene has loaded, and every message id the module's sources send.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "foundation/bridge/ExcuteFuncMgr.h"
#include "foundation/common/Singleton.h"
#include "tests/e2e/StartupSession.h"

namespace avm::e2e {
namespace {

const fs::path kReference = fs::path(AVM_SOURCE_DIR) / "docs" / "protocol";

// The names of the level-3 headings "### `Name`" of a reference file.
std::set<std::string> headings(const fs::path& file) {
    std::set<std::string> names;
    std::ifstream in(file);
    static const std::regex heading(R"(^### `([^`]+)`\s*$)");
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        if (std::regex_match(line, m, heading)) names.insert(m[1]);
    }
    return names;
}

// Digit texts in the sources that are not message ids: action ids and the envelope's success code.
const std::set<std::string> kNotMessageIds = {"200", "600", "3344", "3749", "4718"};  // function types, ids

// Every message id the module's own folders (all but the engine, the base library, tools, tests, benchmarks and
// fuzz targets) write as a literal: quoted texts of three or four digits, and the command-done message's number.
std::map<std::string, std::string> sentIds() {
    static const std::set<std::string> notModule = {"engine", "ravik", "tools", "tests", "bench", "fuzz"};
    static const std::regex literal(R"re("(\d{3,4})")re");
    static const std::regex number(R"(ToAppData\{(\d+))");
    std::map<std::string, std::string> ids;  // id -> where it was first seen
    for (const auto& top : fs::directory_iterator(AVM_SOURCE_DIR)) {
        const std::string name = top.path().filename().string();
        if (!top.is_directory() || notModule.count(name) || !fs::exists(top.path() / "CMakeLists.txt")) continue;
        for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path());
            int lineNo = 0;
            for (std::string line; std::getline(in, line);) {
                ++lineNo;
                for (const auto* re : {&literal, &number}) {
                    for (std::sregex_iterator it(line.begin(), line.end(), *re), end; it != end; ++it) {
                        const std::string id = (*it)[1];
                        if (!kNotMessageIds.count(id))
                            ids.emplace(id, fs::relative(entry.path(), AVM_SOURCE_DIR).string() + ":" +
                                                std::to_string(lineNo));
                    }
                }
            }
        }
    }
    return ids;
}

TEST(AppProtocolReferenceTest, ListsExactlyTheRegistrysCommandsOfEveryController) {
    TestFolder folder;
    StartupServer server;
    StartupSession run(server, folder.path());
    ASSERT_TRUE(run.pumpUntil([&] { return run.has("0000"); }));

    // Every scene the start controller can switch to, so that each scene's controller registers its commands.
    auto registered = [] { return Singleton<ExcuteFuncMgr>::Instance()->commandsByController(); };
    std::set<std::string> switches;
    for (const auto& [controller, names] : registered()) {
        for (const auto& n : names) {
            if (n.rfind("SwitchScene", 0) == 0) switches.insert(n);
        }
    }
    ASSERT_FALSE(switches.empty());
    for (const auto& command : switches) {
        run.clearMessages();
        run.command(command + ":{}");
        EXPECT_TRUE(run.pumpUntil([&] {
            for (const char* loaded : {"1000", "1001", "1004", "1005"}) {
                if (run.has(loaded)) return true;
            }
            return false;
        })) << command;
        run.frames(3);
    }

    std::set<std::string> documented;
    for (const auto& entry : fs::directory_iterator(kReference)) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".md" && stem != "README" && stem != "messages") documented.insert(stem);
    }
    std::set<std::string> controllers;
    for (const auto& [controller, names] : registered()) {
        ASSERT_FALSE(controller.empty()) << "a controller of unregistered type holds " << *names.begin();
        controllers.insert(controller);
        const fs::path file = kReference / (controller + ".md");
        ASSERT_TRUE(fs::exists(file)) << "docs/protocol/" << controller << ".md is missing";
        EXPECT_EQ(headings(file), names) << "the command headings of docs/protocol/" << controller << ".md";
    }
    EXPECT_EQ(documented, controllers) << "every reference file names a controller of the registry";
}

TEST(AppProtocolReferenceTest, ListsEveryMessageIdTheModuleSends) {
    const std::set<std::string> listed = headings(kReference / "messages.md");
    const auto sent = sentIds();
    // The scan itself: the well-known messages must be found, or it has stopped looking.
    for (const char* id : {"0000", "1001", "1002", "1251", "9998"}) EXPECT_TRUE(sent.count(id)) << id;
    for (const auto& [id, where] : sent) {
        EXPECT_TRUE(listed.count(id)) << "message " << id << " (sent at " << where
                                      << ") has no heading in docs/protocol/messages.md; a digit text that is not a "
                                         "message id belongs in kNotMessageIds";
    }
}

}  // namespace
}  // namespace avm::e2e
