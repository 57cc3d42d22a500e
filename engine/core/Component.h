#pragma once
// Component: a part of a scene object (GameObject). Components are owned by their object and created with
// GameObject::AddComponent<T>(); T must be default-constructible.
//
// Cloning (Instantiate) makes a fresh T and calls cloneInto(target, remap) on the original: override it to copy
// the state that a template carries. References into the cloned tree go through remap:
//
//   void Spinner::cloneInto(Component& target, const CloneRemap& remap) const {
//       auto& t = static_cast<Spinner&>(target);
//       t.speed = speed;
//       t.pivot = remap(pivot);   // a Ref<GameObject> inside the tree maps to the clone's own object
//   }
//
// Node-tree files (scenes, templates) give a component its fields through readFields/writeFields.
#include <memory>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class NodeTreeContext;

// Maps objects and components of a cloned tree to their copies; anything outside the tree maps to itself.
class CloneRemap {
public:
    template <class T>
    Ref<T> operator()(const Ref<T>& ref) const {
        T* p = ref.tryGet();
        if (!p) return ref;
        auto it = map_.find(static_cast<const Object*>(p));
        if (it == map_.end()) return ref;
        return Ref<T>(dynamic_cast<T*>(it->second));
    }
    void add(const Object& from, Object& to) { map_[&from] = &to; }

private:
    std::unordered_map<const Object*, Object*> map_;
};

class Component : public Object {
public:
    using Factory = std::unique_ptr<Component> (*)();

    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    // Copies this component's own state into `target`, a new component of the same class (see above).
    virtual void cloneInto(Component& target, const CloneRemap& remap) const;
    // Fields from and to a node-tree description; references are paths resolved through the context.
    virtual void readFields(const nlohmann::ordered_json& fields, const NodeTreeContext& context);
    virtual void writeFields(nlohmann::ordered_json& fields, const NodeTreeContext& context) const;

    // The component's registered type name, empty when its class is not registered.
    std::string typeName() const;

    template <class T>
    static std::unique_ptr<Component> make() {
        auto c = std::make_unique<T>();
        c->factory_ = &make<T>;
        return c;
    }

protected:
    Component();

private:
    friend class GameObject;
    void destroyNow() override;
    // Engine-level state a clone takes over before cloneInto (enabled flag of behaviours).
    virtual void copyBaseState(const Component&) {}

    GameObject* gameObject_ = nullptr;
    Factory factory_ = nullptr;
};

}  // namespace engine
