// The face editor's two figures, on the editor sessions of the tests (the module against the sample server on
// 127.0.0.1, simulated clock):
//   - the hub opened: SetBusinessSceneB (business type "10", the face sample description on the girl) until the
//     hair tab's first page of presets is built and every preset shows its icon, with every bundle and icon
//     already on disk (a first session fills the data folder; each measured session is a fresh module over it);
//   - one slider drag: 30 value changes of the face-width slider, each applied to the character's head.
// Only the module's own work counts (the command, runFrame, the slider changes).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>

#include "avatar/AvatarModel.h"
#include "bench/avatar_editor/SessionSetting.h"
#include "bench/avatar_editor/TimedFrames.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Slider.h"
#include "tests/avatar_editor/EditorSession.h"

namespace {

namespace fs = std::filesystem;
using avm::bench::TimedFrames;
using avm::editor_testing::EditorSession;

constexpr const char* kHairPage = "MainCanvas/FacePanel/FacePanels/hairPanel/hairPanelContent";

nlohmann::json faceSetUp(EditorSession& session) {
    auto record = session.setUpRecord("10");
    record["roleAvatarDataJson"] =
        avm::e2e::readFile(fs::path(AVM_SOURCE_DIR) / "samples" / "avatar" / "face-description.json");
    return record;
}

// Every preset of the hair page built and showing its icon.
bool hairPageShown() {
    auto content = engine::GameObject::Find(kHairPage);
    if (!content || content->transform().childCount() == 0) return false;
    for (int i = 0; i < content->transform().childCount(); ++i) {
        auto& icon = content->transform().GetChild(i).gameObject().transform().GetChild(0).gameObject();
        auto raw = icon.GetComponent<engine::RawImage>();
        if (!raw || !raw->texture()) return false;
    }
    return true;
}

class Setting : public avm::bench::SessionSetting {
public:
    Setting() : SessionSetting("avm-bench-face-") {}

    // A first face edit stores every bundle and the hair presets' icons in the data folder.
    std::unique_ptr<EditorSession> readySession() {
        auto session = startSession();
        session->setUp(faceSetUp(*session));
        if (!session->waitReady() || !session->pumpUntil(hairPageShown)) throw std::runtime_error("the hub did not open");
        return session;
    }
};

Setting& setting() {
    static Setting s;
    return s;
}

size_t iconDownloads(avm::e2e::StartupServer& server) {
    size_t n = 0;
    for (const auto& r : server->requests())
        if (r.path.starts_with("/cdn/images/face/")) ++n;
    return n;
}

void BM_FaceHubOpenFromDisk(benchmark::State& state) {
    setting().readySession().reset();
    setting().server()->clearRequests();
    double frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = setting().startSession();
        state.ResumeTiming();
        TimedFrames timed(session->run().module());
        const auto record = faceSetUp(*session);
        timed.work([&] { session->command("SetBusinessSceneB:" + record.dump()); });
        timed.until(hairPageShown);
        state.SetIterationTime(timed.seconds);
        frames += timed.frames;
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    if (iconDownloads(setting().server()) != 0) state.SkipWithError("an icon was downloaded during the run");
}
BENCHMARK(BM_FaceHubOpenFromDisk)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

void BM_FaceSliderDrag30(benchmark::State& state) {
    auto session = setting().readySession();
    auto press = [](const char* path) {
        auto go = engine::GameObject::Find(path);
        if (!go || !go->GetComponent<engine::Button>()->Press()) throw std::runtime_error(path);
    };
    press("MainCanvas/FacePanel/FacePanels/Tabs/faceButton");
    press("MainCanvas/FacePanel/FacePanels/facePanel/featureSetPanels");
    session->frames(2);
    press("MainCanvas/FacePanel/FeaturePanels/FeaturePanel/faceWidth");
    auto slider = engine::GameObject::Find("MainCanvas/FacePanel/FeaturePanels/FeaturePanel/featureSlider")
                      ->GetComponent<engine::Slider>();
    auto& avatar = *session->director()->avatarModel;
    float sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < 30; ++i) slider->setValue(static_cast<float>((i % 2 ? -1 : 1) * (i + 1)));
        sum += avatar.headSkinnedMeshRenderer->GetBlendShapeWeight(37);
    }
    benchmark::DoNotOptimize(sum);
    if (avatar.roleAvatarData->avatarModuleBlendShapes.at("FaceWidth").blendShapeSliderValue != -30)
        state.SkipWithError("the drag did not reach the character's description");
}
BENCHMARK(BM_FaceSliderDrag30)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
