/*
 * Builds an engine from the host's settings, loads its first scene and carries texts between the
 * host and that engine. Incoming texts wait in the process-wide main-thread queue until a frame
 * delivers them, while outgoing calls come through the host bridge to callStatic and on to the
 * message callback. Web requests in flight and queued results decide both how long the simulated
 * clock is held and whether the module counts as busy. Engine work belongs to the frame thread;
 * send is the entry point for other threads.
 */
#include "app/AvatarModule.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "avatar/morph/TavioMorphManager.h"
#include "avatar_editor/AvatarEditorComponents.h"
#include "avatar_editor/AvatarEditorSettings.h"
#include "avatar_editor_face/FaceEditorComponents.h"
#include "storyboard/StoryboardComponents.h"
#include "storyboard_editor/VideoEditor.h"
#include "engine/audio/Microphone.h"
#include "engine/audio/WavReader.h"
#include "engine/web/WebAudioDecoder.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/host/HostBridge.h"
#include "engine/json/JsonWriter.h"
#include "engine/time/MainThreadQueue.h"
#include "engine/time/WallClock.h"
#include "engine/web/WebActivity.h"
#include "foundation/bridge/ExcuteFuncMgr.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "foundation/startup/StartupScenes.h"
#include "foundation/startup/StartupSettings.h"
#include "foundation/web/Config.h"
#include "showcase/ShowcaseComponents.h"

namespace avm::app {

AvatarModule::AvatarModule(const ModuleSettings& settings, bool realClock) {
    // Checked before the engine is made or process-wide state is touched, so a wrong resource
    // folder fails early and leaves nothing to undo.
    const auto startScene = std::filesystem::path(settings.resourceFolder) / (std::string(kBuildScenes[0]) + ".tree.json");
    if (!std::filesystem::is_regular_file(startScene))
        throw std::runtime_error("no built-in resources in " + settings.resourceFolder + " (" + startScene.string() +
                                 " is missing)");
    engine::EngineSettings es;
    es.dataRoot = settings.dataFolder;
    es.resourceRoot = settings.resourceFolder;
    engine_ = std::make_unique<engine::Engine>(es);
    // Wall time and monotonic time are switched together; with realClock false both stay as the
    // engine set them up.
    if (realClock) {
        engine_->setWallClock(std::make_unique<engine::SystemWallClock>());
        engine_->setMonotonicSource([] {
            return std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        });
    }
    // Set before the first scene loads, so calls made during start-up already reach callStatic. No
    // callback can be set yet, so their texts are dropped, but the "0000" message is still noted.
    engine::HostBridge::instance().setPort(this);
    auto& startup = engine_->service<StartupSettings>();
    startup.serverAddress = settings.webApiAddress;
    startup.environment = settings.environment;
    // These are static fields, assigned even when empty, so a second module in the process does
    // not inherit the keys of an earlier one.
    Config::AccessKeyId = settings.ossAccessKeyId;
    Config::AccessKeySecret = settings.ossAccessKeySecret;
    registerStartupComponents();
    registerAvatarEditorComponents();
    registerFaceEditorComponents();
    registerStoryboardComponents();
    registerStoryboardEditorComponents();
    registerShowcaseComponents();
    installBuildScenes(engine_->scenes());
    // The bridge's set-up attaches the morph manager to its kept object by type name.
    TavioMorphManager::Register();
    // The registry (and with it the bridge and the kept objects) exists from the start, so that host texts
    // have a receiver before the start scene's controller registers its handlers.
    Singleton<ExcuteFuncMgr>::Instance();
    if (!settings.cdnSiteName.empty()) Singleton<PoolManger>::Instance()->CDNsiteName = settings.cdnSiteName;
    if (!settings.iconServerAddress.empty())
        engine_->service<AvatarEditorSettings>().iconServerAddress = settings.iconServerAddress;
    // Sounds downloaded by address (dubbing voices) are WAV files.
    if (!engine::webAudioDecoder())
        engine::setWebAudioDecoder([](std::span<const std::uint8_t> bytes, engine::AudioType type,
                                      const std::string& name) -> std::unique_ptr<engine::Asset> {
            // An MP3 yields no asset; every other type is read as WAV.
            return type == engine::AudioType::Mp3 ? nullptr : engine::readWav(bytes, name);
        });
    engine_->service<engine::Microphone>().setDevice(settings.microphone.empty()
                                                         ? engine::makeAlsaCapture()
                                                         : engine::makeWavFileCapture(settings.microphone));
    // Loading comes last because the scene relies on the component types, settings and services
    // put in place above.
    engine_->scenes().load(0);
}

AvatarModule::~AvatarModule() {
    // Quitting comes first, while the port is still set, so calls made during shutdown reach the
    // callback. The port is then cleared because callback_ is destroyed before engine_, and the
    // bridge must not call into a half-destroyed module.
    engine_->quit();
    engine::HostBridge::instance().setPort(nullptr);
}

void AvatarModule::send(const std::string& text) {
    // Only the queue is safe to touch from another thread; the engine's services are reached on the main thread.
    engine::MainThreadQueue::instance().post([text] { engine::HostBridge::deliver("MsgMgr", "OnReceivedMsg", text); });
}

void AvatarModule::runFrame(double dtSeconds) { engine_->runFrame(dtSeconds); }

void AvatarModule::holdClockForWeb(std::chrono::steady_clock::duration& budget) {
    auto& activity = engine_->service<engine::WebActivity>();
    const auto start = std::chrono::steady_clock::now();
    // Polls every 200 microseconds until a result is queued, no request is in flight, or the
    // budget is spent.
    while (engine::MainThreadQueue::instance().empty() && activity.inFlight() > 0 &&
           std::chrono::steady_clock::now() - start < budget)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    // The time spent is charged to the caller's budget: 120 s less a wait of 0.3 s leaves 119.7 s.
    // It may end slightly below zero, which makes later calls return without waiting.
    budget -= std::chrono::steady_clock::now() - start;
}

bool AvatarModule::busy() {
    return !started_ || engine_->service<engine::WebActivity>().inFlight() > 0 ||
           !engine::MainThreadQueue::instance().empty();
}

void AvatarModule::callStatic(std::string_view className, std::string_view method,
                              const std::vector<engine::HostArg>& args) {
    // A plain message is recognised by its method name and single text argument; the class name
    // plays no part.
    const bool message = method == "OnReceivedMsg" && args.size() == 1 && std::holds_alternative<std::string>(args[0]);
    // Noted before the callback check, so busy() works without a callback. The prefix must match
    // exactly: "id" has to be the first key, with no spaces around it.
    if (message && !started_ && std::get<std::string>(args[0]).starts_with(R"({"id":"0000")")) started_ = true;
    if (!callback_) return;
    if (message) {
        callback_(std::get<std::string>(args[0]));
        return;
    }
    // Class "Dialog", method "Open" and the arguments "a" and 3 give
    // {"hostCall":"Dialog.Open","args":["a",3]}.
    std::string line = "{\"hostCall\":";
    engine::json::appendQuoted(line, std::string(className) + "." + std::string(method));
    line += ",\"args\":[";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) line += ',';
        // Whatever is not text is read as an int; std::get throws for another alternative, so a
        // new HostArg type needs a branch here.
        if (auto* text = std::get_if<std::string>(&args[i])) engine::json::appendQuoted(line, *text);
        else line += std::to_string(std::get<int>(args[i]));
    }
    line += "]}";
    callback_(line);
}

}  // namespace avm::app
