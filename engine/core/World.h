#pragma once
// World: the scene objects of one engine. It owns the root objects (the current scene's and the kept ones), keeps
// behaviours in creation order for the per-frame steps, queues start steps and deferred destroys.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Behaviour;
class Engine;
class GameObject;
class Object;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // Makes a detached tree a root of the current scene (hooks run when it is active).
    GameObject& adopt(std::unique_ptr<GameObject> root);
    // A tree has just joined a scene: its behaviours take their place in the per-frame order and, when it is
    // active, its hooks run.
    void entered(GameObject& subtree);

    void runStarts();        // phase 4
    void runUpdates();       // phase 6
    void runLateUpdates();   // phase 11
    void destroyLater(const Ref<Object>& object);
    void runDeferredDestroys();  // phase 15
    bool hasDeferredDestroys() const { return !pendingDestroy_.empty(); }
    // Destroys every root that is not kept (scene change).
    void destroySceneObjects();
    void destroyAll();
    // Application-quit hooks of every awoken behaviour, creation order.
    void sendApplicationQuit();

    // Behaviours of scene objects, creation order (dead ones skipped).
    std::vector<Behaviour*> behaviours() const;

private:
    friend class GameObject;
    friend class Behaviour;
    void registerBehaviour(Behaviour& b);
    void queueStart(Behaviour& b);
    void compact();

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Ref<Behaviour>> behaviours_;
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<Object>> pendingDestroy_;
};

}  // namespace engine
