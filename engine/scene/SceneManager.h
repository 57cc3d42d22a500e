#pragma once
// Scenes by build index (0 start, 1 storyboard, 2 avatar editor, 3 showcase, 4 showroom). Each entry is a node-tree
// scene file under the resource folder or a C++ factory that makes the scene's objects. Activating a scene
// destroys every object that is not kept, then makes the new scene's objects (their Awake/OnEnable run; their
// Start runs in the same frame's start phase).
//
//   engine.scenes().setBuildScene(0, "scenes/Start");                  // resources/scenes/Start.tree.json
//   engine.scenes().setBuildScene(1, [] { GameObject::Create("Director")->AddComponent<PlotDirector>(); });
//   auto load = SceneManager::LoadSceneAsync(1);
//   load->allowSceneActivation = false;   ...   load->allowSceneActivation = true;
//   SceneManager::activeSceneIndex();
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/SceneLoadOperation.h"

namespace engine {

class Engine;

class SceneManager {
public:
    using Factory = std::function<void()>;
    using Listener = std::function<void(int buildIndex)>;

    explicit SceneManager(Engine& engine) : engine_(engine) {}

    void setBuildScene(int index, std::string resourcePath);
    void setBuildScene(int index, Factory factory);
    int sceneCount() const { return static_cast<int>(build_.size()); }

    // Activates the scene now (engine start-up). False when the index is not in the build list.
    bool load(int index);
    // Queued behind loads already pending. Null (and an error line) when the index is not in the build list.
    std::shared_ptr<SceneLoadOperation> loadAsync(int index);
    int activeIndex() const { return active_; }
    bool loading() const { return !queue_.empty(); }
    // Called after each activation. Returns an id for removeListener.
    int addActivatedListener(Listener listener);
    void removeListener(int id);

    void update();  // frame phase 3

    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int index);
    static int activeSceneIndex();

private:
    using Entry = std::variant<std::monostate, std::string, Factory>;
    bool valid(int index) const;
    void activate(int index);

    Engine& engine_;
    std::vector<Entry> build_;
    std::vector<std::shared_ptr<SceneLoadOperation>> queue_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
    int active_ = -1;
};

}  // namespace engine
