#pragma once
// The start scene's controller, kept across scene changes. It reports the two start-up steps to the host
// (9998), asks the web API for the resource environment, sets the resource pool up, polls until its manifest
// is ready and then tells the host that scenes may be switched (0000). From then on the host switches the
// working scenes with SwitchSceneA..D (build indices 1 storyboard, 2 avatar editor, 3 showcase, 4 showroom);
// a switch to the scene already shown is refused.
//
// A failed or unreadable environment reply shows the start screen's retry display, whose button asks again.
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/scene/SceneLoadOperation.h"
#include "foundation/startup/StartupCommands.h"

namespace avm {

class AsyncLoadScene : public engine::Behaviour {
public:
    static constexpr const char* kStep1 = "1 - unity启动     同步version文件";
    static constexpr const char* kStep2 = "2 - version文件同步完成\t准备切换场景";
    static constexpr const char* kEnvironmentPath = "/open/V1.9.2/commonConfig/findUnityEnv?env=";
    static constexpr const char* kEnvironmentLabel = "StartCanvas/LoadScene/EnvText";

    int SceneNumber = 0;  // build index of the scene shown or being loaded
    std::shared_ptr<engine::SceneLoadOperation> op;

    void Awake() override;
    void Start() override;

    bool SwitchSceneA(const CmdU2MSwitchSceneA* cmd);
    bool SwitchSceneB(const CmdU2MSwitchSceneB* cmd);
    bool SwitchSceneC(const CmdU2MSwitchSceneC* cmd);
    bool SwitchSceneD(const CmdU2MSwitchSceneD* cmd);
    bool NotifyVersionSyncCompleted(const CmdU2MNotifyVersionSyncCompleted* cmd);

    // The environment request (and the environment label of the test environment).
    void FindUnityEnv();
    // The readiness check, repeated until the manifest is ready.
    void Load();
    // Loads the scene of that build index unless it is the one shown.
    void SwitchScene(int index);
    // Reports errors and exceptions to the host (8888).
    void UnityError(const std::string& condition, const std::string& stackTrace, engine::LogLevel type);

private:
    bool switchTo(int index);
    engine::Routine environmentRoutine(std::string address);
    void onEnvironment(const std::string& reply);
    void environmentFailed();
    engine::Routine loginMy();
};

}  // namespace avm
