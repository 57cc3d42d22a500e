/*
 * Builds, activates, searches, clones and destroys trees of scene objects. An object is owned by
 * one list, its parent's children or the world's roots, and detach and attach move that ownership.
 * The inWorld_ flag separates scene trees from template trees, and component hooks run only for
 * the former. Create, addChild and instantiateTree first complete the tree and then hand it to the
 * World, so hooks see a finished object. Hooks may change or destroy the tree being walked, so the
 * walks that run them use snapshots of handles and a liveness record.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/base/Errors.h"
#include "engine/base/GuardedCall.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name)
    : Object(std::move(name)), engine_(&engine), transform_(std::make_unique<Transform>()) {
    // The transform is held apart from components_, so it gets its back pointer here and
    // components() does not list it.
    transform_->gameObject_ = this;
}

GameObject::~GameObject() {
    // Children first, then components; each flips its handles dead.
    children_.clear();
    // Without the explicit clears, members would be destroyed in reverse declaration order, which
    // puts components_ before children_.
    components_.clear();
}

Ref<GameObject> GameObject::Create(std::string name) {
    auto go = CreateDetached(std::move(name));
    return Ref<GameObject>(&Engine::current().world().adopt(std::move(go)));
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    return std::unique_ptr<GameObject>(new GameObject(Engine::current(), std::move(name)));
}

// Looks only at the active flags, so an object of a detached template can return true. Code that
// decides about hooks must also test inWorld_.
bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return true;
}

// Only the root's flag counts; a value on a lower object is never consulted.
bool GameObject::kept() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->kept_;
}

GameObject& GameObject::root() {
    GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return *g;
}

// Hooks run only when the effective state changes. Under an inactive parent, SetActive(true) gives
// was = false and now = false, so just the flag is stored; activateTree reaches this object later,
// when the parent becomes active.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = inWorld_ && activeInHierarchy();
    activeSelf_ = active;
    if (!inWorld_) return;
    bool now = activeInHierarchy();
    if (!was && now) activateTree();
    else if (was && !now) deactivateTree();
}

Ref<Component> GameObject::addComponent(std::unique_ptr<Component> component) {
    if (!component) return {};
    // cloneTree calls factory_ to make a new instance of the same class, so a component without
    // one could not be copied.
    if (!component->factory_) throw EngineError("component made without a factory");
    Component* c = component.get();
    Ref<Component> ref(c);
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    // A behaviour is registered even while its object is inactive, but activated only when the
    // object is active. The hooks may destroy the component, which is why a handle taken
    // beforehand is returned and not the raw pointer.
    if (inWorld_) {
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            engine_->world().registerBehaviour(*b);
            if (activeInHierarchy()) b->activated();
        }
    }
    return ref;
}

std::vector<Ref<Component>> GameObject::components() const {
    std::vector<Ref<Component>> out;
    out.reserve(components_.size());
    for (auto& c : components_) out.emplace_back(c.get());
    return out;
}

void GameObject::removeComponent(Component& component) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](auto& c) { return c.get() == &component; });
    if (it == components_.end()) return;
    // The component leaves the list before it is destroyed, so code run by its destructor no
    // longer finds it among this object's components.
    auto owned = std::move(*it);
    components_.erase(it);
    owned.reset();
}

// Works on a snapshot of handles, so a behaviour destroyed by an earlier call is skipped. Neither
// the enabled nor the active state is checked here.
bool GameObject::SendMessage(std::string_view method, const MethodArg& arg) {
    bool found = false;
    for (auto& ref : components()) {
        auto b = ref.as<Behaviour>();
        if (b && b->hasMethod(method)) {
            found = true;
            b->callMethod(method, arg);
        }
    }
    return found;
}

// --- hierarchy -----------------------------------------------------------------------------------------------

std::unique_ptr<GameObject> GameObject::detach() {
    // A template's root has no parent and is not in the world's roots, so the search fails and
    // throws. On success the caller owns the tree; inWorld_ keeps its old value until attach sets
    // it again.
    auto& list = parent_ ? parent_->children_ : engine_->world().roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == this; });
    if (it == list.end()) throw EngineError(name() + " is a template's root; it is destroyed with its template");
    auto owned = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    return owned;
}

// Expects self to own this object and the object to be in no list. A null parent makes it a root
// of the world. No hooks run here; callers follow up with World::entered.
void GameObject::attach(std::unique_ptr<GameObject> self, GameObject* parent, size_t index) {
    parent_ = parent;
    // Being kept belongs to a root's place in the world, so each attach drops it and
    // DontDestroyOnLoad has to be called again.
    kept_ = false;
    auto& list = parent ? parent->children_ : engine_->world().roots_;
    // An index past the end appends: 5 in a list of 3 becomes 3.
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    setInWorld(parent ? parent->inWorld_ : true);
}

GameObject& GameObject::addChild(std::unique_ptr<GameObject> child) {
    if (!child || child->parent_ || child->inWorld_) throw EngineError("addChild takes a detached tree");
    GameObject* raw = child.get();
    raw->attach(std::move(child), this, children_.size());
    if (raw->inWorld_) {
        engine_->world().entered(*raw);
    }
    return *raw;
}

void GameObject::setInWorld(bool inWorld) {
    inWorld_ = inWorld;
    for (auto& c : children_) c->setInWorld(inWorld);
}

// Appends the behaviours of the whole tree, inactive ones included, and sorts only the part it
// added by instance id. Entries already in out keep their places: ids 7, 3, 9 added after two old
// entries end up as 3, 7, 9 behind them.
void GameObject::collectBehaviours(std::vector<Behaviour*>& out) const {
    size_t first = out.size();
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* g = stack.back();
        stack.pop_back();
        for (auto& c : g->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.push_back(b);
        for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
    }
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
              [](auto* a, auto* b) { return a->instanceId() < b->instanceId(); });
}

void GameObject::activateTree() {
    auto life = liveness();
    // Snapshot: hooks may add or remove components and children.
    for (auto& ref : components()) {
        // Any hook may have destroyed, removed or deactivated this object. life->alive must be
        // tested first, because the other two tests read members of this object.
        if (!life->alive || !inWorld_ || !activeInHierarchy()) return;
        if (auto b = ref.as<Behaviour>()) b->activated();
    }
    std::vector<Ref<GameObject>> kids;
    for (auto& c : children_) kids.emplace_back(c.get());
    for (auto& k : kids) {
        if (!life->alive || !activeInHierarchy()) return;
        // A hook may have destroyed the child, moved it to another parent or switched it off since
        // the snapshot.
        if (k && k->parent_ == this && k->activeSelf_) k->activateTree();
    }
}

// Unlike activateTree, this does not stop when a hook changes the active state; it ends early only
// if the object dies. Children with their own flag off were already inactive and are skipped.
void GameObject::deactivateTree() {
    auto life = liveness();
    for (auto& ref : components()) {
        if (!life->alive) return;
        if (auto b = ref.as<Behaviour>()) b->deactivated();
    }
    std::vector<Ref<GameObject>> kids;
    for (auto& c : children_) kids.emplace_back(c.get());
    for (auto& k : kids) {
        if (!life->alive) return;
        if (k && k->parent_ == this && k->activeSelf_) k->deactivateTree();
    }
}

void GameObject::beforeDestroyTree() {
    // Set before the hooks so that a destroyNow on this object from inside one of them returns at
    // once.
    destroying_ = true;
    auto life = liveness();
    for (auto& ref : components()) {
        if (!life->alive) return;
        if (auto b = ref.as<Behaviour>()) b->beforeDestroy();
    }
    std::vector<Ref<GameObject>> kids;
    for (auto& c : children_) kids.emplace_back(c.get());
    for (auto& k : kids)
        if (k) k->beforeDestroyTree();
}

// The order matters: a template root is refused before any hook runs, hooks run while the object
// still hangs in its hierarchy, and only then is it detached and freed. A child inside a template
// goes without hooks.
void GameObject::destroyNow() {
    if (destroying_) return;
    if (!parent_ && !inWorld_) throw EngineError(name() + " is a template's root; it is destroyed with its template");
    auto life = liveness();
    if (inWorld_) beforeDestroyTree();
    destroying_ = true;
    // A hook may have destroyed an ancestor and this object with it, so members must not be
    // touched from here on.
    if (!life->alive) return;
    auto owned = detach();
    owned.reset();
}

// --- finding -------------------------------------------------------------------------------------------------

Ref<GameObject> GameObject::Find(std::string_view path) {
    World& world = Engine::current().world();
    if (path.find('/') == std::string_view::npos) {
        for (auto& root : world.roots()) {
            Ref<GameObject> found;
            root->visit(false, [&](const GameObject& g) {
                if (g.name() == path) {
                    found = Ref<GameObject>(const_cast<GameObject*>(&g));
                    return false;
                }
                return true;
            });
            if (found) return found;
        }
        return {};
    }
    // The path holds at least one '/', so front() is valid. "StartCanvas/LoadScene/EnvText" has
    // its slash at 11, giving first = "StartCanvas" and rest = "LoadScene/EnvText". With "/A/B",
    // start is 1 and the parts are "A" and "B".
    size_t start = path.front() == '/' ? 1 : 0;
    size_t slash = path.find('/', start);
    std::string_view first = path.substr(start, slash - start);
    std::string_view rest = path.substr(slash + 1);
    for (auto& root : world.roots()) {
        // Roots may share a name, so a failed search below one goes on to the next.
        if (root->name() != first || !root->activeSelf_) continue;
        if (auto t = root->transform_->Find(rest)) return Ref<GameObject>(&t->gameObject());
    }
    return {};
}

// Searches one root's whole tree before the next, so a deep match under an earlier root wins over
// a later root itself.
Ref<GameObject> GameObject::FindWithTag(std::string_view tag) {
    for (auto& root : Engine::current().world().roots()) {
        Ref<GameObject> found;
        root->visit(false, [&](const GameObject& g) {
            if (g.tag_ == tag) {
                found = Ref<GameObject>(const_cast<GameObject*>(&g));
                return false;
            }
            return true;
        });
        if (found) return found;
    }
    return {};
}

// With activeOnly set, an object that is itself inactive in the hierarchy yields nothing, whatever
// lies below it.
Ref<GameObject> GameObject::findDescendant(std::string_view name, bool activeOnly) {
    Ref<GameObject> found;
    visit(!activeOnly, [&](const GameObject& g) {
        if (g.name() == name) {
            found = Ref<GameObject>(const_cast<GameObject*>(&g));
            return false;
        }
        return true;
    });
    return found;
}

// Matches are gathered in tree order, then sorted by instance id, which gives creation order.
// Transforms are never offered to match, since components() leaves them out.
std::vector<Ref<Component>> findComponents(const std::function<bool(const Component&)>& match) {
    std::vector<Component*> all;
    for (auto& root : Engine::current().world().roots()) {
        root->visit(false, [&](const GameObject& g) {
            for (auto& c : g.components())
                if (match(*c)) all.push_back(c.get());
            return true;
        });
    }
    std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->instanceId() < b->instanceId(); });
    std::vector<Ref<Component>> out;
    out.reserve(all.size());
    for (auto* c : all) out.emplace_back(c);
    return out;
}

// --- cloning -------------------------------------------------------------------------------------------------

std::unique_ptr<GameObject> GameObject::cloneTree(CloneRemap& remap,
                                                  std::vector<std::pair<const Component*, Component*>>& pairs) const {
    // First of two passes: it creates the objects and records each old-to-new pair, while field
    // values wait for cloneInto. The kept flag is not copied, and the copy starts outside the
    // world.
    auto copy = std::unique_ptr<GameObject>(new GameObject(*engine_, name()));
    copy->tag_ = tag_;
    copy->activeSelf_ = activeSelf_;
    copy->hideFlags_ = hideFlags_;
    copy->templateId_ = templateId_;
    remap.add(*this, *copy);
    remap.add(*transform_, *copy->transform_);
    pairs.emplace_back(transform_.get(), copy->transform_.get());
    for (auto& c : components_) {
        auto made = c->factory_();
        made->gameObject_ = copy.get();
        made->copyBaseState(*c);
        remap.add(*c, *made);
        pairs.emplace_back(c.get(), made.get());
        copy->components_.push_back(std::move(made));
    }
    for (auto& child : children_) {
        auto cc = child->cloneTree(remap, pairs);
        cc->parent_ = copy.get();
        copy->children_.push_back(std::move(cc));
    }
    return copy;
}

Ref<GameObject> instantiateTree(const GameObject& original, Transform* parent, bool keepWorld, const Vector3* position,
                                const Quaternion* rotation) {
    CloneRemap remap;
    std::vector<std::pair<const Component*, Component*>> pairs;
    auto copy = original.cloneTree(remap, pairs);
    // Runs after the whole tree exists, so a reference to a later sibling or child already has its
    // entry in remap. The guard keeps one component's exception from stopping the rest.
    for (auto& [from, to] : pairs) guardedCall([&, from = from, to = to] { from->cloneInto(*to, remap); });
    copy->setName(original.name() + "(Clone)");
    // cloneTree has already copied the original's templateId_. If the template has id 40 and no
    // template of its own, its copy gets 40, and a copy of that copy keeps 40.
    if (!copy->templateId_) copy->templateId_ = original.instanceId();
    GameObject* raw = copy.get();
    Ref<GameObject> ref(raw);
    GameObject* target = parent ? &parent->gameObject() : nullptr;
    raw->attach(std::move(copy), target, target ? target->children_.size() : original.engine().world().roots().size());
    // The pose is set before the copy's hooks run.
    if (parent && keepWorld) {
        // The pose is set after attach because a world pose has to be expressed relative to the
        // new parent.
        raw->transform_->setPosition(original.transform_->position());
        raw->transform_->setRotation(original.transform_->rotation());
    }
    if (position) raw->transform_->setPosition(*position);
    if (rotation) raw->transform_->setRotation(*rotation);
    if (raw->inWorld_) {
        raw->engine_->world().entered(*raw);
    }
    return ref;
}

Ref<GameObject> Instantiate(const GameObject& original, Transform* parent, bool keepWorld) {
    return instantiateTree(original, parent, keepWorld, nullptr, nullptr);
}

Ref<GameObject> Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    return instantiateTree(original, parent, false, &position, &rotation);
}

// Only queues the object with the World; an empty or dead handle is ignored.
void Destroy(const Ref<Object>& object) {
    if (!object) return;
    Engine::current().world().destroyLater(object);
}

void DestroyImmediate(const Ref<Object>& object) {
    if (Object* o = object.tryGet()) DestroyImmediate(*o);
}

void DontDestroyOnLoad(const Ref<GameObject>& object) {
    GameObject* go = object.tryGet();
    if (!go) return;
    // The flag is read from the root alone, so setting it on a child would have no effect; the
    // call warns and changes nothing.
    if (go->parent()) {
        Log::warning("DontDestroyOnLoad only applies to root objects: " + go->name());
        return;
    }
    go->kept_ = true;
}

}  // namespace engine
