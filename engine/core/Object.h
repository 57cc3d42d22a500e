#pragma once
// Base of every engine object (scene object, component, asset). Each has a name, an instance id that grows with
// creation order, and a liveness cell that handles (Ref<T>) consult after the object is gone.
//
//   engine::Destroy(ref);           // at the end of this frame
//   engine::DestroyImmediate(ref);  // at once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Shared between an object and the handles to it; cleared when the object is destroyed.
struct Liveness {
    bool alive = true;
};

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // Unique and increasing with creation order.
    std::uint64_t instanceId() const { return id_; }
    const std::shared_ptr<Liveness>& liveness() const { return life_; }

protected:
    explicit Object(std::string name = {});

private:
    friend void DestroyImmediate(Object& object);
    // Removes the object from whatever owns it (its parent, the scene, the asset store); frees it.
    virtual void destroyNow() = 0;

    std::string name_;
    std::uint64_t id_;
    std::shared_ptr<Liveness> life_;
};

void DestroyImmediate(Object& object);

}  // namespace engine
