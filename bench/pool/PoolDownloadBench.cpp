// 200 bundles of 256 KB from a loopback server: through the resource pool (four requests in flight, each
// finished one starting the next) against curl fetching the same files with four parallel transfers.
// Prints both times and their ratio. One run; not a timed test.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/fs/File.h"
#include "engine/testing/LoopbackServer.h"
#include "foundation/common/JsonTool.h"
#include "foundation/pool/PoolManger.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kBundles = 200;
constexpr size_t kSize = 256 * 1024;
constexpr int kParallel = 4;
// The trailing slash is needed: this is pasted straight between the base address and the stored
// name, and also serves as a subfolder of "served".
const std::string kEnv = "env/";

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main() {
    engine::Log::setStderrEnabled(false);
    const fs::path root = fs::temp_directory_path() / ("avm-bench-pool-" + std::to_string(std::random_device{}()));
    const fs::path served = root / "served";
    fs::create_directories(served / kEnv);

    // The bundles, stored under their stored names, and a manifest listing them.
    std::mt19937 random(7);
    std::string bytes(kSize, '\0');
    avm::versionInfoData manifest;
    std::vector<std::string> storedNames;
    for (int i = 0; i < kBundles; ++i) {
        // The generator's fixed seed gives the same bundle bytes on each run, and each bundle
        // differs from the one before it.
        for (auto& b : bytes) b = static_cast<char>(random());
        const std::string name = "bench_" + std::to_string(i) + ".r";
        const std::string stored = avm::versionInfoData::str2MD5(name);
        engine::File::writeAllBytes((served / kEnv / stored).string(), bytes);
        // The entry ties the plain name to its MD5 stored name, and its last list holds only the
        // bundle itself. The downloads below ask for the stored name.
        manifest.m_fileslist.push_back({name, "1", stored, {name}});
        storedNames.push_back(stored);
    }
    engine::File::writeAllText((served / kEnv / "buildtime").string(), "bench");
    engine::File::writeAllText((served / kEnv / "version").string(), avm::JsonTool::Serialize(manifest));

    engine::testing::LoopbackServer server;
    server.serveFolder("/res/", served);
    const std::string base = server.url("/res/");

    fs::create_directories(root / "resources" / "config");
    // The pool's base address comes from this settings file, so it has to be written before
    // InitPoolManger. The address ends in "/res/" and EnvPath adds "env/", which leads to the
    // folder filled above.
    engine::File::writeAllText((root / "resources" / "config" / "netconfig_Release.txt").string(),
                               "resurl_Android:" + base + "\n");
    engine::EngineSettings settings;
    settings.dataRoot = root / "data";
    settings.resourceRoot = root / "resources";
    double poolSeconds = 0;
    {
        engine::Engine eng(settings);
        eng.paths().createFolders();
        auto holder = engine::GameObject::Create("PoolManager");
        auto pool = holder->AddComponent<avm::PoolManger>();
        pool->EnvPath = kEnv;
        pool->InitPoolManger();
        // One deadline serves both waits: the manifest has 30 s, and the downloads run until 60 s
        // past that same point. A manifest that takes 2 s leaves them 88 s.
        const auto limit = Clock::now() + std::chrono::seconds(30);
        while (!pool->IsManifest() && Clock::now() < limit) eng.runFrame(0.001);
        if (!pool->IsManifest()) {
            std::fprintf(stderr, "the pool did not get its manifest\n");
            return 1;
        }

        int next = 0;
        int done = 0;
        int failed = 0;
        // Each call starts at most one bundle, and its callback calls back in here, so a lane
        // keeps itself going until the indices run out. Lanes begin with bundles 0 to 3, and
        // whichever finishes first takes 4. A failed bundle still counts as done and starts the
        // next, so one failure does not stall its lane.
        std::function<void()> startNext = [&] {
            if (next >= kBundles) return;
            // The index is taken before downFile is called, so a callback that starts another
            // bundle cannot pick the same one.
            const int i = next++;
            pool->downFile(storedNames[static_cast<size_t>(i)], [&](bool ok) {
                ++done;
                if (!ok) ++failed;
                startNext();
            });
        };
        const auto t0 = Clock::now();
        // The lanes only start here; the frames run below carry the downloads on, with a time step
        // of zero.
        for (int lane = 0; lane < kParallel; ++lane) startNext();
        while (done < kBundles && Clock::now() < limit + std::chrono::seconds(60)) eng.runFrame(0.0);
        poolSeconds = seconds(Clock::now() - t0);
        if (done < kBundles || failed) {
            std::fprintf(stderr, "pool: %d of %d done, %d failed\n", done, kBundles, failed);
            return 1;
        }
    }

    // curl, four parallel transfers, the same files over the same loopback.
    const fs::path curlDir = root / "curl";
    fs::create_directories(curlDir);
    {
        // The inner block closes the stream, so the whole list is on disk before curl reads it.
        std::ofstream config(root / "curl.cfg");
        for (const auto& stored : storedNames)
            config << "url = \"" << base << kEnv << stored << "\"\noutput = \"" << (curlDir / stored).string() << "\"\n";
    }
    // With --fail, an HTTP error status counts as a failed transfer instead of being saved as a
    // bundle.
    const std::string command = "curl --silent --fail --parallel --parallel-max " + std::to_string(kParallel) +
                                " --config " + (root / "curl.cfg").string() + " 2>/dev/null";
    // This time includes starting the shell and curl itself, while the pool's time starts with its
    // manifest already loaded.
    const auto c0 = Clock::now();
    const int rc = std::system(command.c_str());
    const double curlSeconds = seconds(Clock::now() - c0);
    server.stop();
    fs::remove_all(root);
    // The exit status is looked at only after the clean-up, so a failed curl run leaves no folder
    // behind either.
    if (rc != 0) {
        std::fprintf(stderr, "curl failed (%d)\n", rc);
        return 1;
    }
    std::printf("pool download: %d bundles of %zu KB, %d in flight\n", kBundles, kSize / 1024, kParallel);
    // A ratio above 1 means the pool was slower: 1.5 s against curl's 1.0 s prints 1.50.
    std::printf("  pool  %.3f s\n  curl  %.3f s\n  ratio %.2f (pool / curl)\n", poolSeconds, curlSeconds,
                poolSeconds / curlSeconds);
    return 0;
}
