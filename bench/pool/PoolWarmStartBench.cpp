// A warm start with a 5,000-entry manifest: the stored "buildtime" matches the server's, so the pool reads the
// stored "version" and is ready. Measures the module's work after the "buildtime" reply arrives (the reply is
// held on the in-memory transport, released, and the frames until the pool is ready are timed), and the
// start-up work before it (settings, the 5,000-entry local record).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/fs/File.h"
#include "engine/web/FakeTransport.h"
#include "foundation/common/JsonTool.h"
#include "foundation/pool/PoolManger.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int main() {
    engine::Log::setStderrEnabled(false);
    constexpr int kEntries = 5000;
    const fs::path root = fs::temp_directory_path() / ("avm-bench-warm-" + std::to_string(std::random_device{}()));
    fs::create_directories(root / "resources" / "config");
    const std::string base = "http://127.0.0.1:1/res/";
    engine::File::writeAllText((root / "resources" / "config" / "netconfig_Release.txt").string(),
                               "resurl_Android:" + base + "\n");

    avm::versionInfoData manifest;
    for (int i = 0; i < kEntries; ++i) {
        const std::string name = "clothes_" + std::to_string(100000 + i) + ".r";
        manifest.m_fileslist.push_back({name, std::to_string(i), avm::versionInfoData::str2MD5(name),
                                        {"mat_body.r", "anim_boy_idle.r", name}});
    }
    const std::string manifestText = avm::JsonTool::Serialize(manifest);

    engine::EngineSettings settings;
    settings.dataRoot = root / "data";
    settings.resourceRoot = root / "resources";
    double afterReply = 0;
    double beforeReply = 0;
    {
        engine::Engine eng(settings);
        eng.paths().createFolders();
        auto fake = std::make_shared<engine::FakeTransport>();
        engine::WebTransport::Scope scope(fake);
        const std::string dir = eng.paths().persistentDataPath() + "/Android/";
        engine::File::createDirectory(dir);
        engine::File::writeAllTextWithBom(dir + "buildtime", "t1");
        engine::File::writeAllTextWithBom(dir + "version", manifestText);
        // Every bundle downloaded before: the local record is as large as the manifest.
        avm::versionInfoData local;
        for (const auto& e : manifest.m_fileslist) local.addFile(e);
        engine::File::writeAllTextWithBom(dir + "localversion", avm::JsonTool::Serialize(local));
        fake->route(base + "env/buildtime", engine::FakeTransport::Reply::ok("t1").held());

        auto holder = engine::GameObject::Create("PoolManager");
        auto pool = holder->AddComponent<avm::PoolManger>();
        pool->EnvPath = "env/";
        const auto s0 = Clock::now();
        pool->InitPoolManger();
        beforeReply = std::chrono::duration<double, std::milli>(Clock::now() - s0).count();
        eng.runFrame(0.001);
        fake->releaseMatching(base + "env/buildtime");
        const auto t0 = Clock::now();
        for (int i = 0; i < 100 && !pool->IsManifest(); ++i) eng.runFrame(0.001);
        afterReply = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (!pool->IsManifest() || pool->onlineVersion().m_fileslist.size() != kEntries) {
            std::fprintf(stderr, "the pool did not become ready\n");
            return 1;
        }
    }
    fs::remove_all(root);
    std::printf("warm start, %d-entry manifest and local record\n", kEntries);
    std::printf("  after the buildtime reply  %.1f ms\n  set-up before it           %.1f ms\n", afterReply, beforeReply);
    return 0;
}
