/*
 * Holds the data root and platform, and answers the static Application queries from the current
 * engine.
 */
#include "engine/fs/Paths.h"

#include <system_error>

#include "engine/core/Engine.h"

namespace engine {

Paths::Paths(std::filesystem::path dataRoot, RuntimePlatform platform)
    : root_(std::filesystem::absolute(dataRoot)), platform_(platform) {}

void Paths::createFolders() const {
    std::error_code ec;
    for (const char* sub : {"persistent", "streaming", "cache"}) std::filesystem::create_directories(root_ / sub, ec);
}

std::string Application::persistentDataPath() { return Engine::current().paths().persistentDataPath(); }
std::string Application::streamingAssetsPath() { return Engine::current().paths().streamingAssetsPath(); }
std::string Application::temporaryCachePath() { return Engine::current().paths().temporaryCachePath(); }
RuntimePlatform Application::platform() { return Engine::current().paths().platform(); }
// Tests hasCurrent() first, so it gives false when there is no engine.
bool Application::isPlaying() { return Engine::hasCurrent() && Engine::current().isPlaying(); }

}  // namespace engine
