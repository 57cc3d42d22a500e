// The avatar editor's two figures, on the editor sessions of the tests (the module against the sample server on
// 127.0.0.1, simulated clock):
//   - a clothing set-up: SetBusinessSceneB (business type "20", the sample description on the girl) until the
//     done-button message 1201, every bundle already on disk (a first session fills the data folder; each measured
//     session is a fresh module over it, past its start-up and scene switch);
//   - one wardrobe page: the dress list's page builder fed a reply of 5 rows of 5 cards whose icons are cached on
//     disk, until every card shows its icon.
// Both count the module's frames and time only the work inside them (the command, the builder, runFrame): while
// nothing is queued for the main thread and web requests are in flight, the driver waits for their replies
// without running a frame, so neither figure depends on how fast the server's thread answers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "avatar_editor/CatalogueRecords.h"
#include "avatar_editor/ClothingPanelView.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RawImage.h"
#include "foundation/common/JsonTool.h"
#include "bench/avatar_editor/SessionSetting.h"
#include "bench/avatar_editor/TimedFrames.h"
#include "tests/avatar_editor/EditorSession.h"

namespace {

namespace fs = std::filesystem;
using avm::editor_testing::EditorSession;
using Clock = std::chrono::steady_clock;
using avm::bench::TimedFrames;

// Bundles fetched from the resource server (stored names; "buildtime" and "version" are the manifest's).
std::vector<std::string> bundleDownloads(avm::e2e::StartupServer& server) {
    std::vector<std::string> out;
    for (const auto& r : server->requests()) {
        const std::string name = fs::path(r.path).filename().string();
        if (r.path.starts_with("/res/") && name != "buildtime" && name != "version") out.push_back(r.path);
    }
    return out;
}

// The sample server and a data folder kept for the whole run.
class Setting : public avm::bench::SessionSetting {
public:
    Setting() : SessionSetting("avm-bench-editor-") {}

    // A first clothing edit stores every bundle and the first dress page's icons in the data folder.
    void fill() {
        if (filled_) return;
        auto session = startSession();
        session->setUp(session->setUpRecord("20"));
        if (!session->waitReady()) throw std::runtime_error("the character was not built");
        waitForDressPage(*session);
        // Otherwise the check that measured sessions fetch no bundle would prove nothing.
        if (bundleDownloads(server_).empty()) throw std::runtime_error("the first session fetched no bundles");
        filled_ = true;
    }

    // The open wardrobe with its first dress page built and that page's icons on disk.
    static engine::Ref<avm::ClothingPanelView> waitForDressPage(EditorSession& session) {
        engine::Ref<avm::ClothingPanelView> panel;
        const bool built = session.pumpUntil([&] {
            auto d = session.director();
            panel = d ? d->clothingPanelView : engine::Ref<avm::ClothingPanelView>{};
            if (!panel || panel->dressData.empty() || panel->dressNextLoading) return false;
            for (const auto& row : panel->dressData)
                for (const auto& p : row.products)
                    if (!fs::exists(session.streamDir() / "clothing_icon" / (p->avatarModule->partName + ".png")))
                        return false;
            return true;
        });
        if (!built) throw std::runtime_error("the dress page was not built");
        return panel;
    }

private:
    bool filled_ = false;
};

Setting& setting() {
    static Setting s;
    return s;
}

void BM_ClothingSetUpToDoneButton(benchmark::State& state) {
    setting().fill();
    setting().server()->clearRequests();
    double frames = 0, wallSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = setting().startSession();
        state.ResumeTiming();
        const auto start = Clock::now();
        TimedFrames timed(session->run().module());
        const auto record = session->setUpRecord("20");
        const size_t before = session->messages().size();
        // The command itself: the fixture's setUp would run frames of its own.
        timed.work([&] { session->command("SetBusinessSceneB:" + record.dump()); });
        timed.until([&] {
            const auto& m = session->messages();
            for (size_t i = before; i < m.size(); ++i)
                if (m[i].find("\"1201\"") != std::string::npos) return true;
            return false;
        });
        state.SetIterationTime(timed.seconds);
        wallSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        frames += timed.frames;
        state.PauseTiming();
        // The character's remaining downloads end outside the figure.
        if (!session->waitReady()) state.SkipWithError("the character was not built");
        session.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["wall_ms"] = benchmark::Counter(wallSeconds * 1e3, benchmark::Counter::kAvgIterations);
    // Every bundle came from disk.
    if (const auto fetched = bundleDownloads(setting().server()); !fetched.empty())
        state.SkipWithError(("fetched during the run: " + fetched.front()).c_str());
}
BENCHMARK(BM_ClothingSetUpToDoneButton)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

// A reply of 5 category rows of 5 cards each, made of the sample catalogue's dress items (their icons cached).
std::string pageOf25(const avm::ClothingPanelView& panel) {
    std::vector<avm::ProductPtr> items;
    for (const auto& row : panel.dressData)
        for (const auto& p : row.products) items.push_back(p);
    if (items.empty()) throw std::runtime_error("no sample dress items");
    avm::selectModuleProductNewListData reply{"200", "", {}};
    for (int r = 0; r < 5; ++r) {
        avm::ClothingProduct row{"系列" + std::to_string(r + 1), {}};
        for (int c = 0; c < 5; ++c) row.products.push_back(items[(r * 5 + c) % items.size()]);
        reply.data.push_back(std::move(row));
    }
    return avm::JsonTool::Serialize(reply);
}

// The category rows of a list, in order.
std::vector<engine::Ref<engine::GameObject>> rowsOf(const engine::Ref<engine::GameObject>& content) {
    std::vector<engine::Ref<engine::GameObject>> out;
    for (int i = 0; i < content->transform().childCount(); ++i) {
        auto& go = content->transform().GetChild(i).gameObject();
        if (go.name().starts_with("ClothingProductItem")) out.push_back(go.ref());
    }
    return out;
}

// The icons of a row's cards (card child 0, child 0).
std::vector<engine::Ref<engine::RawImage>> iconsOf(const engine::Ref<engine::GameObject>& row) {
    std::vector<engine::Ref<engine::RawImage>> out;
    auto cards = row->transform().Find("ScrollView/Viewport/Content");
    if (!cards) return out;
    for (int i = 0; i < cards->childCount(); ++i)
        out.push_back(cards->GetChild(i).GetChild(0).GetChild(0).gameObject().GetComponent<engine::RawImage>());
    return out;
}

void BM_WardrobePageOf25Cards(benchmark::State& state) {
    setting().fill();
    auto session = setting().startSession();
    session->setUp(session->setUpRecord("20"));
    if (!session->waitReady()) throw std::runtime_error("the character was not built");
    auto panel = Setting::waitForDressPage(*session);
    const std::string reply = pageOf25(*panel);
    const size_t rowsBefore = rowsOf(panel->dressPanelContent).size();
    const size_t dataBefore = panel->dressData.size();
    setting().server()->clearRequests();

    double frames = 0, buildSeconds = 0;
    for (auto _ : state) {
        TimedFrames timed(session->run().module());
        timed.work([&] {
            auto page = avm::JsonTool::Deserialize<avm::selectModuleProductNewListData>(reply);
            panel->InitDressPanel(page->data);
        });
        buildSeconds += timed.seconds;
        auto rows = rowsOf(panel->dressPanelContent);
        std::vector<engine::Ref<engine::RawImage>> icons;
        for (size_t i = rowsBefore; i < rows.size(); ++i)
            for (auto& icon : iconsOf(rows[i])) icons.push_back(icon);
        if (icons.size() != 25) {
            state.SkipWithError(("cards built: " + std::to_string(icons.size())).c_str());
            break;
        }
        timed.until([&] {
            for (auto& icon : icons)
                if (!icon || !icon->texture()) return false;
            return true;
        });
        state.SetIterationTime(timed.seconds);
        frames += timed.frames;

        state.PauseTiming();
        // Back to the first page only, outside the figure.
        for (size_t i = rowsBefore; i < rows.size(); ++i) engine::Destroy(rows[i]);
        panel->dressData.resize(dataBefore);
        session->frames(1);
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["build_ms"] = benchmark::Counter(buildSeconds * 1e3, benchmark::Counter::kAvgIterations);
    // Every icon came from the cache on disk.
    for (const auto& r : setting().server()->requests())
        if (r.path.starts_with("/cdn/")) {
            state.SkipWithError(("icon fetched during the run: " + r.path).c_str());
            break;
        }
}
BENCHMARK(BM_WardrobePageOf25Cards)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
