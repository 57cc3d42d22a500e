/*
 * Keeps two maps, name to factory and class to name, which addFactory fills together under one
 * mutex.
 */
#include "engine/core/ComponentRegistry.h"

namespace engine {

ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::addFactory(std::string name, std::type_index type, Component::Factory factory) {
    std::lock_guard lock(mutex_);
    // The name is copied here and moved on the next line, so the order matters. Registering again
    // overwrites the entries.
    byType_.insert_or_assign(type, name);
    byName_.insert_or_assign(std::move(name), factory);
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view name) const {
    Component::Factory f = nullptr;
    {
        // Held for the lookup only: a constructor run by the factory may use the registry itself,
        // and this mutex cannot be locked twice by one thread.
        std::lock_guard lock(mutex_);
        auto it = byName_.find(std::string(name));
        if (it == byName_.end()) return nullptr;
        f = it->second;
    }
    return f();
}

bool ComponentRegistry::has(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return byName_.count(std::string(name)) != 0;
}

std::string ComponentRegistry::nameOf(const Component& component) const {
    std::lock_guard lock(mutex_);
    // typeid gives the object's actual class, so an unregistered subclass gets an empty name, not
    // its parent's.
    auto it = byType_.find(std::type_index(typeid(component)));
    return it == byType_.end() ? std::string() : it->second;
}

}  // namespace engine
