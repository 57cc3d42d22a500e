/*
 * Keeps the build list, a queue of pending loads and the activation listeners. loadAsync only
 * queues an operation; update advances the front one by a step per call and, when it is full and
 * allowed, activates its scene and then completes it. load skips the queue and activates at once.
 * Both end in activate, which clears the old scene, makes the new objects and then tells the
 * listeners.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/base/GuardedCall.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/resources/NodeTree.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
// Gives the manager access to the operation's progress and completion, which the type handed to
// callers does not offer.
class LoadOp : public SceneLoadOperation {
public:
    using SceneLoadOperation::SceneLoadOperation;
    void setProgressTo(float p) { setProgress(p); }
    void finish() { complete(); }
};
}  // namespace

void SceneManager::setBuildScene(int index, std::string resourcePath) {
    if (index < 0) return;
    // Setting index 3 in an empty list makes four entries; 0 to 2 hold monostate, which valid()
    // refuses although sceneCount() counts them.
    if (static_cast<size_t>(index) >= build_.size()) build_.resize(static_cast<size_t>(index) + 1);
    build_[static_cast<size_t>(index)] = std::move(resourcePath);
}

void SceneManager::setBuildScene(int index, Factory factory) {
    if (index < 0) return;
    if (static_cast<size_t>(index) >= build_.size()) build_.resize(static_cast<size_t>(index) + 1);
    build_[static_cast<size_t>(index)] = std::move(factory);
}

bool SceneManager::valid(int index) const {
    return index >= 0 && static_cast<size_t>(index) < build_.size() &&
           !std::holds_alternative<std::monostate>(build_[static_cast<size_t>(index)]);
}

bool SceneManager::load(int index) {
    if (!valid(index)) {
        Log::error("scene " + std::to_string(index) + " is not in the build list");
        return false;
    }
    activate(index);
    return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadAsync(int index) {
    if (!valid(index)) {
        Log::error("scene " + std::to_string(index) + " is not in the build list");
        return nullptr;
    }
    auto op = std::make_shared<LoadOp>(index);
    queue_.push_back(op);
    return op;
}

int SceneManager::addActivatedListener(Listener listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void SceneManager::removeListener(int id) {
    std::erase_if(listeners_, [&](auto& l) { return l.first == id; });
}

void SceneManager::update() {
    if (queue_.empty()) return;
    // The downcast holds because loadAsync alone fills queue_, and with LoadOp objects.
    auto op = std::static_pointer_cast<LoadOp>(queue_.front());
    // A setting of 0 or less counts as one frame. With 3, progress goes 0.3, 0.6, 0.9, and the
    // third call can already activate the scene.
    int frames = std::max(engine_.settings().sceneLoadFrames, 1);
    if (op->frames_ < frames) {
        ++op->frames_;
        // The last step is exactly 0.9: callers wait for "0.9 or more", and 0.9f * 3 / 3 rounds below it.
        op->setProgressTo(op->frames_ == frames ? 0.9f
                                                : 0.9f * static_cast<float>(op->frames_) / static_cast<float>(frames));
    }
    // An operation waiting for permission stays at the front, so the loads behind it make no
    // progress either.
    if (op->frames_ < frames || !op->allowSceneActivation) return;
    // Leaves the queue before activation, so hooks and listeners no longer see this load in
    // loading(); op keeps it alive until finish.
    queue_.erase(queue_.begin());
    activate(op->buildIndex());
    op->finish();
}

void SceneManager::activate(int index) {
    World& world = engine_.world();
    world.destroySceneObjects();
    // Set before any object is made, so that code run by the factory or by adopt reads the new
    // index.
    active_ = index;
    const Entry& entry = build_[static_cast<size_t>(index)];
    if (auto* factory = std::get_if<Factory>(&entry)) {
        guardedCall(*factory);
    } else {
        const std::string& path = std::get<std::string>(entry);
        const std::filesystem::path& root = engine_.resources().root();
        auto readFile = [](const std::filesystem::path& file) {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            if (!in) throw NodeTreeError("cannot read " + file.string());
            return NodeTree::parse(text.str());
        };
        try {
            auto scene = readFile(root / (path + ".tree.json"));
            NodeTree::expandIncludes(scene, [&](const std::string& fragment) {
                return readFile(root / (fragment + ".node.json"));
            });
            // The whole scene is read before the first root is adopted, so a read error adds no
            // objects. The old scene is gone by then, and the listeners are still called.
            auto roots = NodeTree::readScene(scene);
            for (auto& r : roots) world.adopt(std::move(r));
        } catch (const std::exception& e) {
            Log::error("scene " + path + " could not be loaded: " + e.what());
        }
    }
    // Iterates over a copy because a listener may add or remove listeners; one removed during this
    // round is still called in it.
    auto listeners = listeners_;
    for (auto& [id, l] : listeners) guardedCall([&, &l = l] { l(index); });
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int index) {
    return Engine::current().scenes().loadAsync(index);
}

int SceneManager::activeSceneIndex() { return Engine::current().scenes().activeIndex(); }

}  // namespace engine
