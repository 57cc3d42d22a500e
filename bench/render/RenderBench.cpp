// The renderer's figure: one 1080 x 1920 picture of the fully dressed sample character (the editor session of the
// tests with the sample description on the girl), drawn and read back, against the floor of the same run: a
// picture of the same size with the character hidden, which is a bare clear and read-back. Reports the triangles
// drawn.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "avatar_editor/AvatarCanvasDirector.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraPicture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/image/RenderTexture.h"
#include "engine/render/gl/GlPictureRenderer.h"
#include "engine/resources/AssetStore.h"
#include "tests/avatar_editor/EditorSession.h"

namespace {

using avm::editor_testing::EditorSession;

// A data folder of its own, removed at the end.
struct Folder {
    std::filesystem::path path = std::filesystem::temp_directory_path() / ("avm-bench-render-" + std::to_string(::getpid()));
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

struct Dressed {
    Folder folder;
    avm::e2e::StartupServer server;
    std::unique_ptr<EditorSession> session;
    engine::Ref<engine::RenderTexture> target;

    Dressed() {
        session = std::make_unique<EditorSession>(server, folder.path);
        if (!session->start()) throw std::runtime_error("the editor did not start");
        session->setUp(session->setUpRecord("20"));
        if (!session->waitReady()) throw std::runtime_error("the character was not built");
        session->advance(1.0);
        auto& engine = session->director()->gameObject().engine();
        engine.service<engine::PictureSettings>().mode = engine::PictureMode::Shaded;
        target = engine.assets().add(std::make_unique<engine::RenderTexture>(1080, 1920, 16));
        camera().transform().setPosition({0, 1.42f, 4.25f});
        camera().transform().setEulerAngles({5, -180, 0});
        camera().setTargetTexture(target);
    }
    engine::Camera& camera() { return *session->director()->mainCamera; }
    engine::Engine& engine() { return session->director()->gameObject().engine(); }
};

Dressed& dressed() {
    static Dressed d;
    return d;
}

void BM_DressedCharacterPicture(benchmark::State& state) {
    auto& d = dressed();
    d.session->director()->roleModel->SetActive(true);
    for (auto _ : state) d.camera().Render();
    state.counters["triangles"] = static_cast<double>(d.engine().service<engine::GlPictureRenderer>().lastTriangleCount());
}

void BM_BareClearAndReadBack(benchmark::State& state) {
    auto& d = dressed();
    d.session->director()->roleModel->SetActive(false);
    for (auto _ : state) d.camera().Render();
    d.session->director()->roleModel->SetActive(true);
}

BENCHMARK(BM_DressedCharacterPicture)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareClearAndReadBack)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
