// The avatar component's two figures, on the sample characters served by the sample server on 127.0.0.1:
//   - assembling a fully dressed character (base body, three hair pieces, jacket, trousers, stockings, shoes,
//     wears of every family, every make-up texture, inner wear and glove) once every bundle is on disk: the
//     first assembly after a warm start (bundles opened from disk) and a repeated one (bundles the pool holds
//     open);
//   - one frame of the module with a dressed character that blinks, speaks and plays an action, against a
//     frame of the same module without the character.
// Each assembly is timed from the body request until every item and texture request has been answered.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/AvatarModule.h"
#include "avatar/AvatarModel.h"
#include "avatar/PoolAvatarResources.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ObjectTemplate.h"
#include "engine/time/MainThreadQueue.h"
#include "foundation/common/JsonTool.h"
#include "foundation/common/Singleton.h"
#include "foundation/pool/PoolManger.h"
#include "tools/sample-server/SampleServer.h"

namespace {

namespace fs = std::filesystem;

const char* kDressed = R"({
  "avatarModuleBlendShapes": {"Eye1": {"blendShapeName": "Eye1", "blendShapeIndex": 20, "blendShapeSliderValue": 30, "interval": -13}},
  "body": {"hairBase": {"materialIndex": 0, "changeColorBool": true, "isHair": true},
           "bodySkin": {"materialIndex": 0, "changeColorBool": true, "mainColor": {"r": 250, "g": 220, "b": 200, "a": 255}},
           "headSkin": {"materialIndex": 1, "changeColorBool": true, "mainColor": {"r": 250, "g": 220, "b": 200, "a": 255}},
           "eye": {"materialIndex": 2, "textureName": "pupil1"}, "eyeHighLight": {"materialIndex": 5, "textureName": "highlight1"},
           "eyebrow": {"materialIndex": 4, "textureName": "brow1"},
           "topEyelash": "lashT1", "belowEyelash": "lashB1", "topEyeShadow": "shadowT1", "belowEyeShadow": "shadowB1",
           "blusher": "rouge1", "mouth": "lip1", "headTattooTextureName1": "tattoo1", "gloveName": "glove1",
           "boobTubeTopName": "bra1", "safetyPantsName": "trunks1", "headSize": -30, "eyeWhiteSize": 0.4,
           "changeModelPaintingStyleBool2": true, "moduleBlendShapes": ["Eye1"]},
  "frontHair": {"moduleType": "1", "partName": "hair_f1", "loadType": "2", "materialsDataList": [
    {"materialIndex": 0, "changeColorBool": true, "mainColor": {"r": 255, "g": 0, "b": 0, "a": 255}, "isHair": true}]},
  "behindHair": {"moduleType": "2", "partName": "hair_b1", "loadType": "2"},
  "stayHair": {"moduleType": "3", "partName": "hair_s1", "loadType": "2"},
  "jacket": {"moduleType": "13", "partName": "jacket1", "loadType": "2", "loadJsonData": "{\"is_bs_fix\":1,\"bs_Value\":40}"},
  "trousers": {"moduleType": "14", "partName": "pants1", "loadType": "2"},
  "stockings": {"moduleType": "16", "partName": "sock1", "loadType": "2"},
  "foot": {"moduleType": "17", "partName": "heels1", "loadType": "2", "loadJsonData": "2"},
  "wears": {"HeadWear": {"moduleType": "18", "partName": "hat1", "loadType": "2"},
            "HeadWear2": {"moduleType": "18", "partName": "hat2", "loadType": "2"},
            "FaceWear": {"moduleType": "21", "partName": "glasses1", "loadType": "2"},
            "FrontWear": {"moduleType": "22", "partName": "scarf1", "loadType": "2"},
            "BehindWear": {"moduleType": "23", "partName": "wings1", "loadType": "2"}}
})";

// The resource pool, counting the item and texture requests not answered yet.
class CountingResources : public avm::PoolAvatarResources {
public:
    int pending = 0;
    int requests = 0;
    void LoadClothes(const std::string& name, const std::string& path,
                     std::function<void(const std::string&, engine::Ref<engine::GameObject>)> cb) override {
        ++pending;
        ++requests;
        PoolAvatarResources::LoadClothes(name, path, [this, cb](const std::string& b, engine::Ref<engine::GameObject> go) {
            --pending;
            cb(b, go);
        });
    }
    void LoadClothesTextrue(const std::string& name, const std::string& path,
                            std::function<void(const std::string&, engine::Ref<engine::Texture>)> cb) override {
        ++pending;
        ++requests;
        PoolAvatarResources::LoadClothesTextrue(name, path, [this, cb](const std::string& b, engine::Ref<engine::Texture> t) {
            --pending;
            cb(b, t);
        });
    }
};

// The sample server and a data folder that keeps the downloaded bundles for the whole run.
class Setting {
public:
    Setting() : root_(fs::temp_directory_path() / ("avm-bench-avatar-" + std::to_string(std::random_device{}()))) {
        engine::Log::setStderrEnabled(std::getenv("AVM_BENCH_LOG") != nullptr);
        avm::tools::SampleServerOptions o;
        o.samplesDir = AVM_SAMPLES_DIR;
        o.environmentDir = AVM_SAMPLE_ENV_DIR;
        o.maxSeconds = 600;
        server_ = std::make_unique<avm::tools::SampleServer>(o);
        if (!server_->start()) throw std::runtime_error("the sample server did not start");
        fs::create_directories(root_);
        fs::copy(fs::path(AVM_SOURCE_DIR) / "resources", root_ / "resources", fs::copy_options::recursive);
        std::ofstream(root_ / "resources" / "config" / "netconfig_Release.txt", std::ios::trunc)
            << "resurl_Android:" << server_->baseUrl() << "/res/\n";
    }
    ~Setting() { fs::remove_all(root_); }
    avm::tools::SampleServer& server() { return *server_; }

    // A module past its start-up (the pool is ready).
    std::unique_ptr<avm::app::AvatarModule> startModule() {
        avm::app::ModuleSettings s;
        s.dataFolder = (root_ / "data").string();
        s.resourceFolder = (root_ / "resources").string();
        s.webApiAddress = server_->baseUrl();
        auto module = std::make_unique<avm::app::AvatarModule>(s, /*realClock=*/false);
        bool started = false;
        module->setMessageCallback([&started](const std::string& m) {
            if (m.find("\"0000\"") != std::string::npos) started = true;
        });
        pump(*module, [&] { return started; });
        module->setMessageCallback({});
        return module;
    }

    // Frames until the condition holds; the main thread spins while the transport's and loaders' threads work.
    // Each frame advances the module's clock by the real time since the last one, as on a device, so that the
    // pool's time limits mean what they say.
    static void pump(avm::app::AvatarModule& module, const std::function<bool()>& done) {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        auto last = start;
        while (!done()) {
            if (Clock::now() - start > std::chrono::seconds(60)) throw std::runtime_error("the module did not get there");
            const auto now = Clock::now();
            module.runFrame(std::max(1e-6, std::chrono::duration<double>(now - last).count()));
            last = now;
            if (engine::MainThreadQueue::instance().empty()) std::this_thread::yield();
        }
    }

private:
    fs::path root_;
    std::unique_ptr<avm::tools::SampleServer> server_;
};

Setting& setting() {
    static Setting s;
    return s;
}

struct Character {
    engine::Ref<engine::GameObject> body;
    engine::Ref<avm::AvatarModel> model;
    int requests = 0;  // item and texture requests of the assembly
};

// Loads the girl's body through the pool and assembles the dressed description; returns when every request
// has been answered.
Character assemble(avm::app::AvatarModule& module) {
    auto& pool = *avm::Singleton<avm::PoolManger>::Instance();
    engine::Ref<engine::ObjectTemplate> tpl;
    bool called = false;
    pool.LoadModel("girl", [&](const std::string&, engine::Ref<engine::ObjectTemplate> t) {
        called = true;
        tpl = t;
    });
    Setting::pump(module, [&] { return called; });
    if (!tpl) throw std::runtime_error("no base body");
    Character c;
    c.body = engine::Instantiate(tpl->root());
    c.model = c.body->AddComponent<avm::AvatarModel>();
    auto resources = std::make_shared<CountingResources>();
    c.model->setResources(resources);
    auto description = avm::JsonTool::Deserialize<avm::RoleAvatarData>(kDressed);
    c.model->InitRole(c.body, std::make_shared<avm::RoleAvatarData>(std::move(*description)), avm::kFemale);
    Setting::pump(module, [&] { return resources->pending == 0; });
    c.requests = resources->requests;
    if (c.model->RoleParts.count("HeadWear2") == 0) throw std::runtime_error("the character is not dressed");
    return c;
}

void remove(avm::app::AvatarModule& module, Character& c) {
    engine::Destroy(c.body);
    module.runFrame(1.0 / 30);
}

// Every bundle on disk: a first run downloads them.
void warmDisk() {
    static bool done = false;
    if (done) return;
    auto module = setting().startModule();
    Character c = assemble(*module);
    remove(*module, c);
    done = true;
}

void BM_AssembleFromDisk(benchmark::State& state) {
    warmDisk();
    setting().server().clearRequests();
    for (auto _ : state) {
        state.PauseTiming();
        auto module = setting().startModule();
        state.ResumeTiming();
        Character c = assemble(*module);
        state.PauseTiming();
        remove(*module, c);
        module.reset();
        state.ResumeTiming();
    }
    // Only the start-up's questions went to the server: every bundle came from disk.
    for (const auto& r : setting().server().requests())
        if (r.path.find("/res/") != std::string::npos && r.path.find("buildtime") == std::string::npos)
            state.SkipWithError(("fetched during the run: " + r.path).c_str());
}
BENCHMARK(BM_AssembleFromDisk)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

void BM_AssembleFromOpenBundles(benchmark::State& state) {
    warmDisk();
    auto module = setting().startModule();
    Character first = assemble(*module);
    remove(*module, first);
    for (auto _ : state) {
        Character c = assemble(*module);
        state.PauseTiming();
        state.counters["requests"] = c.requests;
        remove(*module, c);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AssembleFromOpenBundles)->Unit(benchmark::kMillisecond)->UseRealTime();

// The clip the body's animator shows.
std::string playing(const avm::AvatarModel& model) {
    auto clip = model.AllAnimators.empty() ? engine::Ref<engine::AnimationClip>{} : model.AllAnimators[0]->currentClip();
    return clip ? clip->name() : "";
}

// One frame at 30 frames a second. With a character, it blinks by itself (every 5.45 s), speaks without pause
// (a pulse every second) and plays an action.
void frames(benchmark::State& state, bool withCharacter) {
    warmDisk();
    auto module = setting().startModule();
    Character c;
    if (withCharacter) {
        c = assemble(*module);
        c.model->PlayAction("1", 0, 0, 0, 0, -1);  // a negative frame plays the clip
        Setting::pump(*module, [&] { return playing(*c.model) == "1"; });
    }
    for (int i = 0; i < 30 * 6; ++i) module->runFrame(1.0 / 30);  // past the first blink
    int frame = 0;
    for (auto _ : state) {
        if (withCharacter && frame % 30 == 0) c.model->Speak();
        module->runFrame(1.0 / 30);
        ++frame;
    }
    if (withCharacter) state.counters["animators"] = static_cast<double>(c.model->AllAnimators.size());
    if (withCharacter && !c.model->BlinkEyesBlends) state.SkipWithError("the character never blinked");
    if (withCharacter && (playing(*c.model) != "1" || c.model->AllAnimators[0]->speed() != 1.0f))
        state.SkipWithError("the action does not play");
}
void BM_FrameWithCharacter(benchmark::State& state) { frames(state, true); }
void BM_FrameWithoutCharacter(benchmark::State& state) { frames(state, false); }
BENCHMARK(BM_FrameWithCharacter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithoutCharacter)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
