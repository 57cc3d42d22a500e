/*
 * Runs an engine on a temporary data folder and steps it by hand. The MainThreadQueue outlives any
 * single harness, so it is emptied both before the engine is made and after it is destroyed.
 */
#include "engine/testing/EngineHarness.h"

#include <cstdlib>
#include <string>

#include "engine/base/Errors.h"
#include "engine/time/MainThreadQueue.h"

namespace engine::testing {

namespace {
std::filesystem::path makeTempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "avm-test-XXXXXX").string();
    // mkdtemp replaces the X's inside tmpl itself, so tmpl then holds the real folder name.
    if (!::mkdtemp(tmpl.data())) throw EngineError("cannot make a temporary folder");
    return tmpl;
}
}  // namespace

EngineHarness::EngineHarness(EngineSettings settings) : dir_(makeTempDir()) {
    MainThreadQueue::instance().discard();  // nothing of an earlier test runs in this one
    settings.dataRoot = dir_;
    engine_ = std::make_unique<Engine>(std::move(settings));
    engine_->paths().createFolders();
}

EngineHarness::~EngineHarness() {
    // The engine goes first: work it queues while closing is then discarded, and its folder is
    // removed only afterwards.
    engine_.reset();
    MainThreadQueue::instance().discard();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void EngineHarness::runFrames(int n, double dt) {
    for (int i = 0; i < n; ++i) engine_->runFrame(dt);
}

void EngineHarness::advance(double seconds, double dt) {
    std::int64_t left = SimClock::toNs(seconds);
    // At least 1 ns, or a dt of 0 would never end the loop.
    std::int64_t step = std::max<std::int64_t>(SimClock::toNs(dt), 1);
    while (left > 0) {
        // advance(0.25, 0.1) runs frames of 0.1, 0.1 and 0.05 s.
        std::int64_t d = std::min(step, left);
        engine_->runFrameNs(d);
        left -= d;
    }
}

bool EngineHarness::runUntil(const std::function<bool()>& pred, int maxFrames, double dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        engine_->runFrame(dt);
    }
    return pred();
}

bool EngineHarness::runUntilIdle(int maxFrames, double dt) {
    return runUntil([this] { return !engine_->busy(); }, maxFrames, dt);
}

}  // namespace engine::testing
