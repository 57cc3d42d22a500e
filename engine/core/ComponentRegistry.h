#pragma once
// Component classes by type name, for node-tree files (scenes, templates, bundle contents). Each library
// registers its components once at start-up (idempotent):
//
//   ComponentRegistry::instance().add<AsyncLoadScene>("AsyncLoadScene");
//   auto c = ComponentRegistry::instance().create("AsyncLoadScene");   // null when unknown
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Component.h"

namespace engine {

class ComponentRegistry {
public:
    static ComponentRegistry& instance();

    template <class T>
    void add(std::string name) {
        addFactory(std::move(name), std::type_index(typeid(T)), &Component::make<T>);
    }
    void addFactory(std::string name, std::type_index type, Component::Factory factory);
    std::unique_ptr<Component> create(std::string_view name) const;
    bool has(std::string_view name) const;
    // Registered name of the component's class, or "" when unregistered.
    std::string nameOf(const Component& component) const;

private:
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Component::Factory> byName_;
    std::unordered_map<std::type_index, std::string> byType_;
};

}  // namespace engine
