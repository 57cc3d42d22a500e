#pragma once
// Stored paths of the application, all below one configurable data folder (a temp folder per test), and the
// platform identity the resource code branches on.
//
//   Application::persistentDataPath()   "<dataRoot>/persistent"
//   Application::streamingAssetsPath()  "<dataRoot>/streaming"
//   Application::temporaryCachePath()   "<dataRoot>/cache"
//   Application::platform()             RuntimePlatform::LinuxPlayer unless set otherwise
#include <filesystem>
#include <string>

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, WindowsPlayer, WindowsEditor, OSXEditor, LinuxPlayer };

class Paths {
public:
    explicit Paths(std::filesystem::path dataRoot, RuntimePlatform platform = RuntimePlatform::LinuxPlayer);

    const std::filesystem::path& dataRoot() const { return root_; }
    std::string persistentDataPath() const { return (root_ / "persistent").string(); }
    std::string streamingAssetsPath() const { return (root_ / "streaming").string(); }
    std::string temporaryCachePath() const { return (root_ / "cache").string(); }
    RuntimePlatform platform() const { return platform_; }
    void setPlatform(RuntimePlatform platform) { platform_ = platform; }
    // Creates the three folders (the app's start-up; tests' fixture).
    void createFolders() const;

private:
    std::filesystem::path root_;
    RuntimePlatform platform_;
};

class Application {
public:
    static std::string persistentDataPath();
    static std::string streamingAssetsPath();
    static std::string temporaryCachePath();
    static RuntimePlatform platform();
    static bool isPlaying();
};

}  // namespace engine
