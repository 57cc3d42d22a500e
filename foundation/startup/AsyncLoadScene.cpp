/*
 * Takes the application from launch to the first scene switch. Start asks for the environment, and
 * environmentRoutine passes the answer to onEnvironment, which sets up the pool and starts the
 * repeated Load check; a failure leads to the retry panel and back to FindUnityEnv. Once the
 * manifest is ready, Load reports it and stops itself. The scene commands then go through
 * switchTo, which records the index in SceneNumber before loginMy loads that scene.
 */
#include "foundation/startup/AsyncLoadScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/json/JsonError.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/UrlEncode.h"
#include "foundation/bridge/ExcuteFuncMgr.h"
#include "foundation/bridge/MsgMgr.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "foundation/startup/StartRetryPanel.h"
#include "foundation/startup/StartupSettings.h"
#include "foundation/web/CallServer.h"
#include "foundation/web/WebRecords.h"

namespace avm {

void AsyncLoadScene::Awake() {
    SceneNumber = 0;
    engine::DontDestroyOnLoad(gameObject().ref());
    // onEnvironment and Load pass this same text to InvokeRepeating and CancelInvoke, so the three
    // must stay in step.
    expose("Load", [this] { Load(); });
    Singleton<ExcuteFuncMgr>::Instance()->AddCollectTriggerFunc(
        *this, {
                   command<CmdU2MSwitchSceneA>("SwitchSceneA", &AsyncLoadScene::SwitchSceneA),
                   command<CmdU2MSwitchSceneB>("SwitchSceneB", &AsyncLoadScene::SwitchSceneB),
                   command<CmdU2MSwitchSceneC>("SwitchSceneC", &AsyncLoadScene::SwitchSceneC),
                   command<CmdU2MSwitchSceneD>("SwitchSceneD", &AsyncLoadScene::SwitchSceneD),
                   command<CmdU2MNotifyVersionSyncCompleted>("NotifyVersionSyncCompleted",
                                                             &AsyncLoadScene::NotifyVersionSyncCompleted),
               });
}

void AsyncLoadScene::Start() {
    MsgMgr::RecordUnityStart(kStep1);
    FindUnityEnv();
}

void AsyncLoadScene::FindUnityEnv() {
    const auto& settings = engine::Engine::current().service<StartupSettings>();
    StartCoroutine(environmentRoutine(settings.serverAddress + kEnvironmentPath), "FindUnityEnv");
    if (settings.environment == "test") {
        if (auto label = engine::GameObject::Find(kEnvironmentLabel)) label->SetActive(true);
    }
}

// The address is taken by value because the coroutine outlives the temporary string that
// FindUnityEnv passes in.
engine::Routine AsyncLoadScene::environmentRoutine(std::string address) {
    const auto& settings = engine::Engine::current().service<StartupSettings>();
    // Shared between the callback and this routine. The optional tells "no answer" from an empty
    // answer: the first goes straight to the retry display, the second to onEnvironment for
    // parsing.
    auto reply = std::make_shared<std::optional<std::string>>();
    // The request layer logs a failure itself; without an answer start-up offers the retry display.
    // (The request is made before the co_await: temporaries inside a co_await expression are not safe here.)
    auto request = CallServer::NotTokenWebRequestInt(address, engine::text::escapeQueryValue(settings.environment),
                                                     [reply](const std::string& text) { *reply = text; });
    co_await std::move(request);
    if (!*reply) {
        environmentFailed();
        co_return;
    }
    onEnvironment(**reply);
}

void AsyncLoadScene::onEnvironment(const std::string& reply) {
    // The avm:: is needed, since inside this class the plain name means the member function
    // FindUnityEnv.
    std::optional<avm::FindUnityEnv> environment;
    try {
        environment = JsonTool::Deserialize<avm::FindUnityEnv>(reply);
    } catch (const engine::json::JsonError& e) {
        engine::Log::error(std::string("FindUnityEnv reply unreadable: ") + e.what());
    }
    if (!environment || environment->data.empty()) {
        if (environment) engine::Log::error("FindUnityEnv reply without an environment");
        environmentFailed();
        return;
    }
    auto pool = Singleton<PoolManger>::Instance();
    // The environment path is set before InitPoolManger, so that it is in place when the pool's
    // set-up runs.
    pool->EnvPath = environment->data;
    pool->InitPoolManger();
    InvokeRepeating("Load", 1.0f, 5.0f);
}

void AsyncLoadScene::environmentFailed() {
    // The panel can wait a long time for a click, so self is tested then and not now.
    StartRetryPanel::Show([self = engine::Ref<AsyncLoadScene>(this)] {
        if (self) self->FindUnityEnv();
    });
}

void AsyncLoadScene::Load() {
    auto pool = Singleton<PoolManger>::Instance();
    // Not ready yet is no error: the method returns and the next repeat looks again.
    if (!pool || !pool->IsManifest()) return;
    MsgMgr::RecordUnityStart(kStep2);
    MsgMgr::StartAccomplish();
    CancelInvoke("Load");
}

bool AsyncLoadScene::SwitchSceneA(const CmdU2MSwitchSceneA*) { return switchTo(1); }
bool AsyncLoadScene::SwitchSceneB(const CmdU2MSwitchSceneB*) { return switchTo(2); }
bool AsyncLoadScene::SwitchSceneC(const CmdU2MSwitchSceneC*) { return switchTo(3); }
bool AsyncLoadScene::SwitchSceneD(const CmdU2MSwitchSceneD*) { return switchTo(4); }
bool AsyncLoadScene::NotifyVersionSyncCompleted(const CmdU2MNotifyVersionSyncCompleted*) { return true; }

void AsyncLoadScene::SwitchScene(int index) { switchTo(index); }

bool AsyncLoadScene::switchTo(int index) {
    // SceneNumber changes as soon as a load is requested, so a second command for the same scene
    // is refused even while the first is still loading. A true result means that the switch was
    // begun, not finished.
    if (SceneNumber == index) return false;
    SceneNumber = index;
    StartCoroutine(loginMy());
    return true;
}

engine::Routine AsyncLoadScene::loginMy() {
    op = engine::SceneManager::LoadSceneAsync(SceneNumber);
    if (!op) co_return;
    auto load = op;  // a later switch replaces op; this routine keeps its own load
    // With activation held back, progress stops at 0.9, so the loop waits for that value; waiting
    // for 1.0 would not end. Activation is then allowed and the scene can appear.
    load->allowSceneActivation = false;
    while (load->progress() < 0.9f) co_await engine::EndOfFrame{};
    load->allowSceneActivation = true;
}

void AsyncLoadScene::UnityError(const std::string& condition, const std::string& stackTrace, engine::LogLevel type) {
    MsgMgr::UnityError(condition, stackTrace, type);
}

}  // namespace avm
