#pragma once
// GameObject: a scene object with a name, tag, active flag, transform, ordered components and ordered children.
// Objects made by Create() are roots of the current scene; objects of a template (a loaded node tree) are outside
// every scene: their components get no hooks until an instance is made with Instantiate().
//
//   Ref<GameObject> go = GameObject::Create("MsgMgr");
//   DontDestroyOnLoad(go);
//   Ref<MsgMgr> bridge = go->AddComponent<MsgMgr>();      // Awake runs inside this call
//   Ref<GameObject> label = GameObject::Find("StartCanvas/LoadScene/EnvText");
//   auto texts = FindObjectsOfType<Text>();                // active objects, creation order
//   Ref<GameObject> copy = Instantiate(*templateRoot, &parent.transform());
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;
class World;

// Flags that keep an object out of saving and unloading. Nothing in the engine sets them; they are state.
enum HideFlags : std::uint32_t {
    HideNone = 0,
    DontSaveInEditor = 1u << 3,
    DontSaveInBuild = 1u << 4,
    DontUnloadUnusedAsset = 1u << 5,
    DontSave = DontSaveInEditor | DontSaveInBuild | DontUnloadUnusedAsset,
};

class GameObject final : public Object {
public:
    // A new active root object of the current scene, at the origin.
    static Ref<GameObject> Create(std::string name = "New Game Object");
    // A new object outside every scene (a template's node); owned by the caller.
    static std::unique_ptr<GameObject> CreateDetached(std::string name);
    ~GameObject() override;

    Ref<GameObject> ref() { return Ref<GameObject>(this); }
    Engine& engine() const { return *engine_; }

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    std::uint32_t hideFlags() const { return hideFlags_; }
    void setHideFlags(std::uint32_t flags) { hideFlags_ = flags; }
    // Instance id of the template this object was made from (0 when made otherwise).
    std::uint64_t templateId() const { return templateId_; }
    void setTemplateId(std::uint64_t id) { templateId_ = id; }

    bool activeSelf() const { return activeSelf_; }
    // Own flag and every ancestor's flag set.
    bool activeInHierarchy() const;
    void SetActive(bool active);
    // Part of a scene (or of the kept set), as opposed to a template.
    bool inScene() const { return inWorld_; }
    // Kept across scene loads (the root's flag).
    bool kept() const;

    // Components
    template <class T>
    Ref<T> AddComponent() {
        static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>);
        auto c = Component::make<T>();
        Ref<T> ref(static_cast<T*>(c.get()));
        addComponent(std::move(c));
        return ref;
    }
    // Adds a component made by a factory (the type registry); runs its hooks as AddComponent does.
    Ref<Component> addComponent(std::unique_ptr<Component> component);
    template <class T>
    Ref<T> GetComponent() const {
        if constexpr (std::is_same_v<T, Transform>) return Ref<T>(transform_.get());
        for (auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get())) return Ref<T>(p);
        return {};
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> out;
        for (auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get())) out.emplace_back(p);
        return out;
    }
    // Depth-first from this object; inactive objects only when asked.
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        Ref<T> found;
        visit(includeInactive, [&](const GameObject& go) {
            if (auto c = go.GetComponent<T>()) {
                found = c;
                return false;
            }
            return true;
        });
        return found;
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> out;
        visit(includeInactive, [&](const GameObject& go) {
            for (auto& c : go.GetComponents<T>()) out.push_back(c);
            return true;
        });
        return out;
    }
    template <class T>
    Ref<T> GetComponentInParent() const {
        for (const GameObject* go = this; go; go = go->parent_)
            if (auto c = go->GetComponent<T>()) return c;
        return {};
    }
    // Every component except the transform, in order.
    std::vector<Ref<Component>> components() const;
    size_t componentCount() const { return components_.size(); }

    // Hierarchy (the transform offers the same with sibling order and poses).
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject& root();
    // Puts a detached tree (made by CreateDetached or read from a node tree) last among this object's children;
    // its hooks run when this object is active in a scene.
    GameObject& addChild(std::unique_ptr<GameObject> child);

    // Calls the named method on every behaviour of this object that has it; false when none has.
    bool SendMessage(std::string_view method, const MethodArg& arg = {});

    // (a) "A/B/C": A is an active root of the scene or the kept set, later names may be inactive.
    // A name without '/' finds an active object of that name anywhere, depth-first from the roots.
    static Ref<GameObject> Find(std::string_view path);
    // First active object with the tag.
    static Ref<GameObject> FindWithTag(std::string_view tag);
    // Descendant by name, depth-first, this object first.
    Ref<GameObject> findDescendant(std::string_view name, bool activeOnly = false);

    // Depth-first walk from this object; fn returns false to stop. Skips inactive subtrees unless asked.
    template <class F>
    bool visit(bool includeInactive, F&& fn) const {
        if (!includeInactive && !activeInHierarchy()) return true;
        if (!fn(*this)) return false;
        for (auto& child : children_)
            if (!child->visit(includeInactive, fn)) return false;
        return true;
    }

private:
    friend class Transform;
    friend class Component;
    friend class Behaviour;
    friend class World;
    friend Ref<GameObject> instantiateTree(const GameObject&, Transform*, bool, const Vector3*, const Quaternion*);
    friend void DontDestroyOnLoad(const Ref<GameObject>&);

    GameObject(Engine& engine, std::string name);
    void destroyNow() override;

    std::unique_ptr<GameObject> detach();
    void attach(std::unique_ptr<GameObject> self, GameObject* parent, size_t index);
    void setInWorld(bool inWorld);
    void collectBehaviours(std::vector<Behaviour*>& out) const;
    void activateTree();
    void deactivateTree();
    void beforeDestroyTree();
    void removeComponent(Component& component);
    std::unique_ptr<GameObject> cloneTree(CloneRemap& remap,
                                          std::vector<std::pair<const Component*, Component*>>& pairs) const;

    Engine* engine_;
    std::unique_ptr<Transform> transform_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool inWorld_ = false;
    bool kept_ = false;
    bool destroying_ = false;
    std::uint32_t hideFlags_ = HideNone;
    std::uint64_t templateId_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

Ref<GameObject> instantiateTree(const GameObject& original, Transform* parent, bool keepWorld, const Vector3* position,
                                const Quaternion* rotation);
void DontDestroyOnLoad(const Ref<GameObject>& object);

// Deep copy of the object with its components and children ("(Clone)" appended to the copy's name). References
// inside the copied tree point to the copy's own objects. Under `parent` when given: keepWorld keeps the
// original's world pose, otherwise its local values. Hooks run as for new objects when the copy is in a scene.
Ref<GameObject> Instantiate(const GameObject& original, Transform* parent = nullptr, bool keepWorld = false);
Ref<GameObject> Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);

// Destroys at the end of the current frame (the object reads alive until then).
void Destroy(const Ref<Object>& object);
void DestroyImmediate(const Ref<Object>& object);
// Keeps a root object (and everything below it) across scene loads.
void DontDestroyOnLoad(const Ref<GameObject>& object);

// Components of the class on active objects in scenes (kept ones included), in creation order.
std::vector<Ref<Component>> findComponents(const std::function<bool(const Component&)>& match);
template <class T>
std::vector<Ref<T>> FindObjectsOfType() {
    std::vector<Ref<T>> out;
    for (auto& c : findComponents([](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }))
        out.push_back(c.template as<T>());
    return out;
}
template <class T>
Ref<T> FindObjectOfType() {
    auto all = FindObjectsOfType<T>();
    return all.empty() ? Ref<T>() : all.front();
}

}  // namespace engine
