#pragma once
// Ref<T>: a handle to an engine object that reports whether the object still exists. Nothing outside an object's
// owner keeps a raw pointer to it; it keeps a Ref.
//
//   Ref<GameObject> panel = GameObject::Find("MainCanvas/top");
//   if (panel) panel->SetActive(true);      // operator bool / alive(): false once destroyed
//   panel->name();                          // throws DestroyedObjectError when it is gone
//   Ref<Text> t = comp.as<Text>();          // checked down-cast, empty when of another class
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/base/Errors.h"
#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(T* object) : ptr_(object) {
        if (object) life_ = object->liveness();
    }
    explicit Ref(T& object) : Ref(&object) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : life_(other.life_), ptr_(other.ptr_) {}

    bool alive() const noexcept { return life_ && life_->alive; }
    explicit operator bool() const noexcept { return alive(); }

    // The object; throws DestroyedObjectError when it is gone (or the handle is empty).
    T* get() const {
        if (!alive()) throw DestroyedObjectError();
        return ptr_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    // The object or null, never throws.
    T* tryGet() const noexcept { return alive() ? ptr_ : nullptr; }

    // Checked down-cast: empty when the object is gone or of another class.
    template <class U>
    Ref<U> as() const {
        if (!alive()) return {};
        return Ref<U>(dynamic_cast<U*>(ptr_));
    }

    // Identity: two handles to one object are equal, also after it is gone.
    template <class U>
    bool operator==(const Ref<U>& other) const noexcept {
        return static_cast<const void*>(ptr_) == static_cast<const void*>(other.ptr_) && life_ == other.life_;
    }
    bool operator==(std::nullptr_t) const noexcept { return !alive(); }
    void reset() noexcept {
        life_.reset();
        ptr_ = nullptr;
    }
    // Address for hashing/ordering; meaningful only while alive.
    const void* key() const noexcept { return ptr_; }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<Liveness> life_;
    T* ptr_ = nullptr;
};

template <class T>
Ref<T> refTo(T& object) {
    return Ref<T>(&object);
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& ref) const noexcept { return std::hash<const void*>()(ref.key()); }
};
