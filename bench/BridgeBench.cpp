// One host command with a 2 KB body (an avatar editor set-up command) through the bridge: the logged and
// masked text, the registry's parse into the command record, the handler and the 1002 answer; against a bare
// parse of the same body.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/host/HostBridge.h"
#include "engine/json/JsonWriter.h"
#include "foundation/bridge/ExcuteFuncMgr.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/common/Singleton.h"

namespace {

struct CmdU2MSetBusinessSceneB : avm::CmdU2MBase {
    std::string url;
    std::string userToken;
    std::string businessType;
    // Holds JSON as a string value, so parsing the command yields text here and not a nested
    // object.
    std::optional<std::string> roleAvatarDataJson;
    std::string ossUrl;
};
AVM_RECORD(CmdU2MSetBusinessSceneB, url, userToken, businessType, roleAvatarDataJson, ossUrl)

class Director : public engine::Behaviour {
public:
    // Sum of the avatar text sizes received; still zero after the run means the handler never got
    // that field.
    size_t seen = 0;
    void Awake() override {
        // The name must equal the text before the colon in commandText, or the command does not
        // find this handler.
        avm::Singleton<avm::ExcuteFuncMgr>::Instance()->AddCollectTriggerFunc(
            *this, {avm::command<CmdU2MSetBusinessSceneB>("SetBusinessSceneB", &Director::SetBusinessSceneB)});
    }
    bool SetBusinessSceneB(const CmdU2MSetBusinessSceneB* cmd) {
        seen += cmd->roleAvatarDataJson ? cmd->roleAvatarDataJson->size() : 0;
        return true;
    }
};

// Counts calls to the host without passing them on, so the benchmark can compare answers with
// commands sent.
class CountingPort : public engine::HostPort {
public:
    size_t messages = 0;
    void callStatic(std::string_view, std::string_view, const std::vector<engine::HostArg>&) override { ++messages; }
};

// Gives the log a receiver that discards its text, keeping output cost out of the measurement.
class NullSink : public engine::LogSink {
public:
    void write(engine::LogLevel, std::string_view) override {}
};

// An avatar description of about 1.7 KB, carried as a JSON text inside the command.
std::string avatarDescription() {
    std::string modules = "[";
    // Entries run from moduleType 1 with moduleId 101000 to moduleType 14 with moduleId 101013.
    for (int i = 0; i < 14; ++i) {
        if (i) modules += ',';
        modules += R"({"moduleType":")" + std::to_string(i + 1) + R"(","moduleId":"10)" + std::to_string(1000 + i) +
                   R"(","color":{"r":12,"g":200,"b":33,"a":255},"scale":0.93})";
    }
    modules += "]";
    return R"({"sex":"20","headScale":1.05,"roleModules":)" + modules + R"(,"setEmojis":{"1":"3","4":"7"}})";
}

// Builds the command name, a colon and the record as JSON. The description is a string inside that
// JSON, so its quotes are escaped and the body grows beyond the description's own size.
std::string commandText() {
    CmdU2MSetBusinessSceneB cmd;
    cmd.url = "http://127.0.0.1:8750/api";
    cmd.userToken = "0123456789abcdef0123456789abcdef";
    cmd.businessType = "20";
    cmd.roleAvatarDataJson = avatarDescription();
    cmd.ossUrl = "http://127.0.0.1:8750/oss";
    return "SetBusinessSceneB:" + engine::json::write(cmd);
}

// Member order matters: the sink is declared before its subscription and so outlives it, and the
// engine exists before the constructor body creates the Director object.
struct Fixture {
    Fixture() {
        engine::Log::setStderrEnabled(false);
        director = engine::GameObject::Create("Director")->AddComponent<Director>();
        engine::HostBridge::instance().setPort(&port);
    }
    NullSink sink;
    engine::Log::Subscription subscription = engine::Log::addSink(sink);
    engine::Engine eng{engine::EngineSettings{.dataRoot = std::filesystem::temp_directory_path() / "avm-bench"}};
    CountingPort port;
    engine::Ref<Director> director;
};

void BM_HostCommandThroughBridge(benchmark::State& state) {
    Fixture f;
    const std::string text = commandText();
    auto bridge = avm::MsgMgr::instance();
    for (auto _ : state) bridge->OnReceivedMsg(text);
    state.counters["body_bytes"] = static_cast<double>(text.size());
    // Requires exactly one host message per command: 1000 iterations need 1000 messages. The
    // second test catches commands that were answered without their avatar data reaching the
    // handler.
    if (f.port.messages != static_cast<size_t>(state.iterations()) || f.director->seen == 0)
        state.SkipWithError("a command was not answered");
}
BENCHMARK(BM_HostCommandThroughBridge);

void BM_BareJsonParseOfTheBody(benchmark::State& state) {
    const std::string text = commandText();
    // Cuts at the first colon, the one after the command name; the later ones belong to the JSON
    // and its addresses.
    const std::string body = text.substr(text.find(':') + 1);
    for (auto _ : state) {
        auto j = nlohmann::json::parse(body);
        // Keeps the otherwise unused parse result from being optimised away.
        benchmark::DoNotOptimize(j);
    }
}
BENCHMARK(BM_BareJsonParseOfTheBody);

}  // namespace

BENCHMARK_MAIN();
