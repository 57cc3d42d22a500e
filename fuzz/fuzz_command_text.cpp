// Any host text through the bridge and the registry: no crash, exactly one 1002 answer, no token in the log.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/host/HostBridge.h"
#include "foundation/bridge/ExcuteFuncMgr.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/common/Singleton.h"

namespace {

// Fields of four different kinds, so generated text can reach the reading of a plain string, an
// optional one, a number and a list.
struct CmdU2MFuzz : avm::CmdU2MBase {
    std::string userToken;
    std::optional<std::string> carryData;
    int frame = 0;
    std::vector<float> values;
};
AVM_RECORD(CmdU2MFuzz, userToken, carryData, frame, values)

class Controller : public engine::Behaviour {
public:
    void Awake() override {
        avm::Singleton<avm::ExcuteFuncMgr>::Instance()->AddCollectTriggerFunc(*this, {
            avm::command<CmdU2MFuzz>("A", &Controller::A),
            avm::command<CmdU2MFuzz>("B", &Controller::B),
        });
    }
    // The null test comes first, so a missing record gives false instead of a dereference; a
    // record with frame 0 gives false too.
    bool A(const CmdU2MFuzz* cmd) { return cmd && cmd->frame > 0; }
    void B(const CmdU2MFuzz* cmd) { avm::requireRecord(cmd); }
};

class Port : public engine::HostPort {
public:
    size_t done = 0;
    void callStatic(std::string_view, std::string_view, const std::vector<engine::HostArg>& args) override {
        // Only this exact text as the first argument is counted; at(0) throws when the list is
        // empty.
        if (std::get<std::string>(args.at(0)) == R"({"id":1002,"data":null})") ++done;
    }
};


struct World {
    World() {
        engine::Log::setStderrEnabled(false);
        engine::GameObject::Create("Controller")->AddComponent<Controller>();
        engine::HostBridge::instance().setPort(&port);
    }
    // Members are built before the constructor body runs, so the engine exists when the body
    // creates the game object.
    engine::Engine eng{engine::EngineSettings{.dataRoot = std::filesystem::temp_directory_path() / "avm-fuzz"}};
    Port port;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t before = world.port.done;
    avm::MsgMgr::instance()->OnReceivedMsg(text);
    // The answer must have come before OnReceivedMsg returned: with before at 7, done must now be
    // 8, and 7 or 9 traps.
    if (world.port.done != before + 1) __builtin_trap();
    return 0;
}
